/*
 * Fills a buffer of mono float samples for a sound row, either with spoken words or with one of a
 * table of timbres. synthesize sizes the buffer, picks the branch, then fades the ends and sets
 * the loudness. A timbre function reads its length, count and pitch from a Cue and mixes layers
 * into the buffer through Synth, whose callbacks get the time in seconds since their own layer
 * began. A row's random draws share one generator seeded by its path, so adding, removing or
 * reordering a draw changes those after it and with them the file's bytes.
 */
#include "synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>

#include "mix.h"
#include "rng.h"
#include "speech.h"

namespace {

constexpr float kTau = 6.2831853f;
constexpr float kRate = static_cast<float>(kSampleRate);

using Fn = std::function<float(float)>;

// RBJ biquad, band-pass (constant peak) or low-pass.
class Biquad {
public:
    static Biquad bandPass(float freq, float q) { return Biquad(freq, q, true); }
    static Biquad lowPass(float freq, float q = 0.707f) { return Biquad(freq, q, false); }
    // Computes new coefficients but carries the filter's memory over, so a sweep can retune on
    // each sample without the jump that a cleared memory would cause.
    void retune(float freq) { *this = Biquad(freq, q_, band_, z1_, z2_); }
    float operator()(float x) {
        float y = b0_ * x + z1_;
        // z1_ must be updated first: it needs the z2_ of the previous sample, which the next line
        // overwrites.
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }

private:
    Biquad(float freq, float q, bool band, float z1 = 0, float z2 = 0) : q_(q), band_(band), z1_(z1), z2_(z2) {
        // The clamp keeps the frequency above zero and below half the sample rate, where sin(w)
        // would reach zero and the filter would degenerate.
        float w = kTau * std::clamp(freq, 20.0f, kRate * 0.45f) / kRate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
        float a0 = 1 + alpha;
        b0_ = (band ? alpha : (1 - c) / 2) / a0;
        b1_ = (band ? 0 : 1 - c) / a0;
        b2_ = (band ? -alpha : (1 - c) / 2) / a0;
        a1_ = -2 * c / a0;
        a2_ = (1 - alpha) / a0;
    }
    float q_;
    bool band_;
    float z1_, z2_, b0_ = 0, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
};

// In these three shapes the phase counts whole cycles, not radians. Here 0 gives -1 and 0.75 gives
// 0.5.
float saw(float phase) { return 2 * (phase - std::floor(phase)) - 1; }
// Starts at the bottom: phase 0 gives -1, 0.25 gives 0 and 0.5 gives 1.
float tri(float phase) { return 1 - 4 * std::abs(phase - std::floor(phase) - 0.5f); }
float sine(float phase) { return std::sin(kTau * phase); }
// A straight rise to 1 over `attack` seconds, then a fall to about 0.37 after each further `decay`
// seconds. It does not reach zero by itself; the layer's length cuts it off.
float env(float t, float attack, float decay) { return t < 0 ? 0 : t < attack ? t / attack
                                                                              : std::exp(-(t - attack) / decay); }

// What the notes say about a sound beyond its timbre.
struct Cue {
    float seconds;
    int count;          // "three quick chews": 3; 0 when no number is given
    float pitch;        // "high" raises it, "low" lowers it, babies and small children speak up
    std::string words;  // the quoted words a voice says
    std::string notes;  // lower case
};

// Writes into the samples; a loop wraps what runs past its end round to the start, so the
// end runs seamlessly into the beginning.
class Synth {
public:
    Synth(std::vector<float>& out, Rng& rng, bool loop) : out_(out), rng_(rng), loop_(loop) {}

    float noise() { return rng_.uniform() * 2 - 1; }
    float uniform() { return rng_.uniform(); }
    int below(int n) { return rng_.below(n); }

    // Adds f to what is already there, so layers mix. f is called once per sample in time order,
    // which the filters and running phases inside the callbacks rely on. In a one-shot, what runs
    // past the end is dropped, so a timbre may overshoot, but start must not be negative.
    void add(float start, float length, const Fn& f) {
        const long n = static_cast<long>(out_.size()), s0 = static_cast<long>(start * kRate);
        for (long i = 0; i < static_cast<long>(length * kRate); ++i) {
            long at = s0 + i;
            if (loop_)
                at = ((at % n) + n) % n;
            else if (at >= n)
                break;
            out_[static_cast<std::size_t>(at)] += f(static_cast<float>(i) / kRate);
        }
    }

    void tone(float start, float length, const Fn& pitch, float (*shape)(float), const Fn& amp) {
        float phase = 0;
        add(start, length, [&](float t) {
            // The phase is summed step by step instead of computed as pitch times t, so a gliding
            // pitch bends smoothly and sounds at the frequency asked for.
            phase += pitch(t) / kRate;
            return shape(phase) * amp(t);
        });
    }

    // A voiced sound: a buzzing source through two vowel formants and a bright one.
    void syllable(float start, float length, const Fn& pitch, float f1, float f2, float level) {
        Biquad a = Biquad::bandPass(f1, 6), b = Biquad::bandPass(f2, 8), c = Biquad::bandPass(3000, 10);
        float phase = 0;
        add(start, length, [&](float t) {
            phase += pitch(t) / kRate;
            float src = saw(phase) + 0.05f * noise();
            // Rises over 30 ms and falls over the last 60 ms, so both ends are silent. The two
            // ramps multiply, so a syllable shorter than 90 ms does not reach full level.
            float shape = std::min(1.0f, t / 0.03f) * std::min(1.0f, (length - t) / 0.06f);
            return (a(src) + b(src) * 0.6f + c(src) * 0.25f) * level * shape;
        });
    }

    void hiss(float start, float length, float freq, float level) {
        Biquad bp = Biquad::bandPass(freq, 2);
        // Half a sine wave over the length: silent at both ends, loudest in the middle.
        add(start, length, [&](float t) { return bp(noise()) * level * std::sin(3.14159f * t / length); });
    }

private:
    std::vector<float>& out_;
    Rng& rng_;
    bool loop_;
};

// How many times something repeats in a loop of `len`, near its natural period.
float period(float len, float natural) { return len / std::max(1.0f, std::round(len / natural)); }

void click(Synth& s, const Cue& c) {
    const int n = std::max(1, c.count);
    const float f = 1600 + 1000 * s.uniform();
    for (int i = 0; i < n; ++i) {
        // Clicks sit 0.12 s apart unless the sound is too short for that: three in 0.3 s are 0.1 s
        // apart.
        const float at = static_cast<float>(i) * std::min(0.12f, c.seconds / static_cast<float>(n));
        s.tone(
            at, 0.06f, [f](float t) { return f * (1 - 2 * t); }, sine, [](float t) { return env(t, 0.001f, 0.012f); });
        s.add(at, 0.01f, [&](float t) { return s.noise() * 0.4f * (1 - t / 0.01f); });
    }
}

void sparkle(Synth& s, const Cue& c) {
    const int pings = std::max(3, static_cast<int>(c.seconds * 14));
    for (int i = 0; i < pings; ++i) {
        // Rising: later pings are higher.
        const float at = c.seconds * 0.8f * static_cast<float>(i) / static_cast<float>(pings) + 0.02f * s.uniform(), f = 2200 + 2600 * (static_cast<float>(i) + s.uniform()) / static_cast<float>(pings);
        s.tone(
            at, 0.35f, [f](float) { return f; }, sine, [](float t) { return 0.5f * env(t, 0.002f, 0.08f); });
        // An overtone at 2.76 times the pitch, not a whole multiple, gives the ping a metallic
        // ring.
        s.tone(
            at, 0.35f, [f](float) { return f * 2.76f; }, sine, [](float t) { return 0.15f * env(t, 0.002f, 0.04f); });
    }
}

void slurp(Synth& s, const Cue& c) {
    Biquad bp = Biquad::bandPass(400, 5);
    const float len = c.seconds;
    // Without a number in the notes, one sip per full 0.35 s: a second gives two.
    const int sips = std::max(1, c.count ? c.count : static_cast<int>(len / 0.35f));
    s.add(0, len, [&](float t) {
        float cycle = std::fmod(t * static_cast<float>(sips) / len, 1.0f);
        // The band climbs from 300 to 1700 Hz in each sip and then drops back. The half sine below
        // is zero at that moment, which hides the jump.
        bp.retune(300 + 1400 * cycle);
        return bp(s.noise()) * 2.2f * std::sin(3.14159f * cycle);
    });
}

void heartbeat(Synth& s, const Cue& c) {
    const float beat = period(c.seconds, 0.8f);
    // The margin of 0.01 s absorbs rounding in the summed `at`; without it an extra beat could
    // start at the very end and, in a loop, double the first one.
    for (float at = 0; at < c.seconds - 0.01f; at += beat)
        for (auto [dt, f, level] : {std::tuple{0.0f, 62.0f, 1.0f}, std::tuple{0.22f, 52.0f, 0.7f}})
            s.tone(
                at + dt, 0.25f, [f = f](float t) { return f * (1.3f - t); }, sine,
                [l = level](float t) { return l * env(t, 0.005f, 0.06f); });
}

void pump(Synth& s, const Cue& c) {
    const float step = period(c.seconds, 0.6f);
    for (float at = 0; at < c.seconds - 0.01f; at += step) {
        // A new filter for each stroke, so no memory of the last one leaks into it.
        Biquad lp = Biquad::lowPass(900);
        s.add(at, step * 0.7f, [&](float t) { return lp(s.noise()) * env(t, 0.03f, 0.1f) * 0.9f; });
        s.tone(
            at, 0.12f, [](float t) { return 90 - 200 * t; }, sine, [](float t) { return 0.6f * env(t, 0.003f, 0.04f); });
    }
}

void cry(Synth& s, const Cue& c) {
    const int cries = std::max(1, c.count ? c.count : static_cast<int>(c.seconds / 0.7f));
    const float base = (420 + 100 * s.uniform()) * c.pitch, part = c.seconds / static_cast<float>(cries);
    for (int i = 0; i < cries; ++i)
        s.syllable(
            static_cast<float>(i) * part, part * 0.9f, [=](float t) {
                float x = t / (part * 0.9f);
                // The pitch arches up by a quarter towards the middle of the cry and back, with a
                // 3 percent tremble seven times a second. The cry fills 90 percent of its part;
                // the rest is a gap for breath.
                return base * (1 + 0.25f * std::sin(3.14159f * x)) * (1 + 0.03f * std::sin(kTau * 7 * t));
            },
            900, 1500, 0.9f);
}

void laugh(Synth& s, const Cue& c) {
    const float base = (300 + 80 * s.uniform()) * c.pitch;
    const int has = std::max(3, static_cast<int>(c.seconds / 0.16f));
    for (int i = 0; i < has; ++i) {
        // Each "ha" starts lower than the one before: of six, the last starts at about 0.79 of the
        // base. Within itself it bends slightly upwards.
        float f = base * (1 - 0.25f * static_cast<float>(i) / static_cast<float>(has));
        s.syllable(
            static_cast<float>(i) * c.seconds / static_cast<float>(has), c.seconds / static_cast<float>(has) * 0.7f, [f](float t) { return f * (1 + 0.3f * t); }, 800, 1250, 0.9f);
    }
}

// Speech-like: one syllable per vowel group of the words, each with its vowel's formants,
// a hiss or a tap for the consonants before it, on a cheerful rise and fall.
void voice(Synth& s, const Cue& c) {
    struct Syl {
        float f1, f2;
        char onset;
    };
    std::vector<Syl> syls;
    const std::string text = c.words.empty() ? "ya-ya" : c.words;
    char onset = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
        const bool vowel = std::string_view("aeiouy").find(ch) != std::string_view::npos;
        if (!vowel) {
            // The last consonant before a vowel wins, so "stop" opens with a t. Spaces and digits
            // do not clear it, so the end of one word can open the next: in "cat is" the second
            // syllable gets the t.
            if (std::isalpha(static_cast<unsigned char>(ch))) onset = ch;
            continue;
        }
        // Just the first vowel of a run starts a syllable and sets its formants: "you" is one
        // syllable, with those of y.
        const bool starts = i == 0 || std::string_view("aeiouy").find(static_cast<char>(std::tolower(static_cast<unsigned char>(text[i - 1])))) ==
                                          std::string_view::npos;
        if (!starts) continue;
        static const std::map<char, std::pair<float, float>> formants = {
            {'a', {800, 1250}}, {'e', {500, 1900}}, {'i', {330, 2300}}, {'y', {330, 2300}}, {'o', {500, 900}}, {'u', {380, 950}}};
        syls.push_back({formants.at(ch).first, formants.at(ch).second, onset});
        onset = 0;
    }
    const float base = (240 + 60 * s.uniform()) * c.pitch, part = c.seconds / static_cast<float>(syls.size());
    for (std::size_t i = 0; i < syls.size(); ++i) {
        const Syl& y = syls[i];
        const float at = static_cast<float>(i) * part, k = static_cast<float>(syls.size());
        // The phrase follows half a sine, read at the middle of each syllable. A lone syllable
        // sits at the peak, 1.3 times the base; two syllables both get about 1.21.
        const float f0 = base * (1 + 0.3f * std::sin(3.14159f * (static_cast<float>(i) + 0.5f) / k));
        // The last syllable falls to close the phrase; the others lift towards the next.
        const float glide = i + 1 == syls.size() ? -0.35f : 0.15f;
        // The time taken by the consonant, set inside the hiss calls below. The vowel starts that
        // much later and is that much shorter, so the syllable still ends at 90 percent of its
        // part.
        float lead = 0;
        if (y.onset && std::string_view("szfhcx").find(y.onset) != std::string_view::npos)
            s.hiss(at, lead = 0.05f, 5000, 0.5f);
        else if (y.onset && std::string_view("tkpdbgq").find(y.onset) != std::string_view::npos)
            s.hiss(at, lead = 0.015f, 2500, 0.8f);
        s.syllable(
            at + lead, part * 0.9f - lead, [=](float t) { return f0 * (1 + glide * t / part); }, y.f1 * 1.15f, y.f2 * 1.15f, 0.9f);
    }
}

void chime(Synth& s, const Cue& c) {
    static const float scale[] = {523.25f, 659.25f, 783.99f, 1046.5f, 880.0f};
    const int notes = 2 + s.below(2);
    for (int i = 0; i < notes; ++i) {
        // The steps through the scale overlap by chance: the first note is one of entries 0 and 1,
        // the second one of 2 and 3, a third entry 4 or back to 0. Dividing by one more than the
        // number of notes leaves the last one time to ring.
        const float f = scale[(i * 2 + s.below(2)) % 5], at = static_cast<float>(i) * std::min(0.15f, c.seconds / static_cast<float>(notes + 1));
        for (auto [ratio, level] : {std::pair{1.0f, 0.6f}, std::pair{2.0f, 0.2f}, std::pair{3.01f, 0.1f}})
            s.tone(
                at, c.seconds - at, [f, r = ratio](float) { return f * r; }, sine,
                [l = level, len = c.seconds](float t) { return l * env(t, 0.004f, len * 0.35f); });
    }
}

void whoosh(Synth& s, const Cue& c) {
    Biquad bp = Biquad::bandPass(300, 2);
    s.add(0, c.seconds, [&](float t) {
        float x = t / c.seconds;
        // x * (1 - x) * 2 peaks at 0.5 halfway, so the band rises from 300 to 1550 Hz and returns.
        bp.retune(300 + 2500 * x * (1 - x) * 2);
        return bp(s.noise()) * 1.6f * std::sin(3.14159f * x);
    });
}

void buzz(Synth& s, const Cue& c) {
    Biquad lp = Biquad::lowPass(1800);
    const float f = (110 + 40 * s.uniform()) * c.pitch, wobble = c.notes.find("whirr") != std::string::npos ? 30.0f : 12.0f;
    float phase = 0;
    s.add(0, c.seconds, [&](float t) {
        // The phase is kept by hand because the wave must pass through the low-pass before the
        // wobble is applied, which tone has no place for.
        phase += f * (1 + 0.05f * std::sin(kTau * 3 * t)) / kRate;
        return lp(saw(phase)) * 0.6f * (0.75f + 0.25f * std::sin(kTau * wobble * t));
    });
}

void beep(Synth& s, const Cue& c) {
    const float f = (880 + 440 * s.uniform()) * c.pitch;
    const int n = c.count ? c.count : std::max(1, static_cast<int>(std::round(c.seconds / 0.5f)));
    // A beep takes at most 60 percent of its step, so a pause remains: ten in a second last 0.06 s
    // each, while two last the full 0.12 s.
    const float step = c.seconds / static_cast<float>(n), on = std::min(0.12f, step * 0.6f);
    for (int i = 0; i < n; ++i)
        s.tone(
            static_cast<float>(i) * step, on, [f](float) { return f; }, sine,
            [on](float t) { return 0.6f * std::min(1.0f, t / 0.005f) * std::min(1.0f, (on - t) / 0.01f); });
}

void zap(Synth& s, const Cue& c) {
    const float len = c.seconds;
    // The pitch dives from 2350 Hz to about 190 Hz, whatever the length, because the decay is
    // scaled by len. The shape captures nothing, as it must to convert to the plain function
    // pointer that tone takes.
    s.tone(
        0, len, [len](float t) { return 2200 * std::exp(-4 * t / len) + 150; },
        [](float p) { return sine(p) * 0.7f + saw(p) * 0.3f; }, [len](float t) { return 0.7f * (1 - t / len); });
    s.hiss(len * 0.6f, len * 0.4f, 4000, 0.3f);
}

void pop(Synth& s, const Cue& c) {
    const int n = c.count ? c.count : std::max(1, static_cast<int>(std::round(c.seconds / 0.35f)));
    for (int i = 0; i < n; ++i) {
        const float f = (280 + 100 * s.uniform()) * c.pitch;
        // The pitch shoots up to about 2.6 times its start within the 0.09 s, which makes the pop.
        s.tone(
            static_cast<float>(i) * c.seconds / static_cast<float>(n), 0.09f, [f](float t) { return f * (1 + 18 * t); }, sine, [](float t) { return env(t, 0.002f, 0.025f); });
    }
}

// Bars of about two seconds on I-V-vi-IV in a key from the path: bass, soft chords and a
// pentatonic tune that repeats every four bars, a light tick on every beat.
void musicLoop(Synth& s, const Cue& c) {
    // One of five keys, from 220 Hz up to four semitones higher.
    const float root = 220.0f * std::pow(2.0f, static_cast<float>(s.below(5)) / 12.0f);
    const int chords[4][3] = {{0, 4, 7}, {7, 11, 14}, {9, 12, 16}, {5, 9, 12}};
    const int penta[] = {0, 2, 4, 7, 9, 12, 14, 16};
    // The bar length is stretched to fit a whole number of bars, so the loop ends on a bar line:
    // 15 s gives 8 bars of 1.875 s.
    const int bars = std::max(1, static_cast<int>(std::round(c.seconds / 2.0f)));
    const float bar = c.seconds / static_cast<float>(bars), beat = bar / 4;
    auto hz = [root](int semis) { return root * std::pow(2.0f, static_cast<float>(semis) / 12.0f); };
    int tune[4][8];
    for (auto& b : tune)
        for (int& n : b) n = s.below(5) == 0 ? -1 : penta[s.below(8)];
    for (int b = 0; b < bars; ++b) {
        const int* chord = chords[b % 4];
        // The bass holds the chord's lowest note an octave down. The fmod restarts its envelope
        // every two beats, so it is struck twice a bar.
        s.tone(
            static_cast<float>(b) * bar, bar, [=](float) { return hz(chord[0] - 12); }, tri,
            [=](float t) { return 0.35f * env(std::fmod(t, beat * 2), 0.01f, beat); });
        for (int k = 0; k < 3; ++k)
            s.tone(
                static_cast<float>(b) * bar, bar, [=](float) { return hz(chord[k]); }, tri, [=](float t) { return 0.07f * env(t, 0.05f, bar); });
        for (int k = 0; k < 8; ++k) {
            const int note = tune[b % 4][k];
            if (note < 0) continue;
            // Notes start half a beat apart but last 0.9 of a beat, so neighbours overlap. The
            // last one runs past the end and wraps round to the start of the loop.
            s.tone(
                static_cast<float>(b) * bar + static_cast<float>(k) * beat / 2, beat * 0.9f, [=](float) { return hz(note + 12); }, tri,
                [=](float t) { return 0.18f * env(t, 0.01f, beat * 0.5f); });
        }
        for (int k = 0; k < 4; ++k) s.add(static_cast<float>(b) * bar + static_cast<float>(k) * beat, 0.05f, [&](float t) { return s.noise() * 0.08f * env(t, 0.001f, 0.01f); });
    }
}

// A looping effect, made of whatever the notes say it is.
void effectLoop(Synth& s, const Cue& c) {
    const std::string& n = c.notes;
    // Looks for plain substrings, so "scrap" also finds "scraping". The tests below run in order
    // and the first hit decides: notes with both "beep" and "pump" give beeps.
    auto says = [&](std::initializer_list<const char*> words) {
        return std::any_of(words.begin(), words.end(), [&](const char* w) { return n.find(w) != std::string::npos; });
    };
    if (says({"lub-dub", "heartbeat"})) return heartbeat(s, c);
    // The count is worked out from the length here, so a number word in the notes does not change
    // the rate of the loop.
    if (says({"beep"})) return beep(s, Cue{c.seconds, static_cast<int>(std::round(c.seconds / 0.5f)), c.pitch, "", n});
    if (says({"pump", "hiss"})) return pump(s, c);
    if (says({"cry", "wail"})) return cry(s, Cue{c.seconds, std::max(1, static_cast<int>(std::round(c.seconds / 0.7f))), 1.2f, "", n});
    // A whole number of swells, so the loudness at the end meets that at the start: 3.1 s at half
    // a second each gives 6.
    const float cycles = std::round(c.seconds / (says({"rub", "scrap"}) ? 0.25f : 0.5f));
    Biquad bp = Biquad::bandPass(says({"scrap", "cut"}) ? 3500 : 900 + 600 * s.uniform(), 1.5f);
    // The hum is likewise nudged to whole cycles per loop: 100.4 Hz over 1.5 s is 150.6 cycles,
    // made 151, so about 100.7 Hz. Rubbing and scraping have no hum, as sin(0) is 0.
    const float hum = says({"rub", "scrap"}) ? 0 : std::round(c.seconds * (90 + 50 * s.uniform())) / c.seconds;
    s.add(0, c.seconds, [&](float t) {
        const float swell = 0.5f + 0.5f * std::sin(kTau * cycles * t / c.seconds);
        return 0.25f * std::sin(kTau * hum * t) + bp(s.noise()) * 0.6f * swell;
    });
}

// Expects lower case. The order of the table decides, not the order in the notes: "two short, one
// long" gives 1.
int countIn(const std::string& notes) {
    static const std::pair<const char*, int> numbers[] = {{"single", 1}, {"one ", 1}, {"two ", 2}, {"double", 2}, {"three ", 3}, {"four ", 4}, {"five ", 5}, {"six ", 6}};
    for (auto [word, n] : numbers)
        if (notes.find(word) != std::string::npos) return n;
    return 0;
}

// A millisecond in and ten out, so that no sound starts or stops with a click; short
// enough in front to keep a click's own attack. A loop keeps both ends: they join.
void fade(std::vector<float>& s, bool loop) {
    if (loop) return;
    // The fade-out takes at most a quarter of the samples, so a very short sound is not swallowed
    // by it.
    const std::size_t in = kSampleRate / 1000, out = std::min<std::size_t>(s.size() / 4, kSampleRate / 100);
    for (std::size_t i = 0; i < in && i < s.size(); ++i) s[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (std::size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

// Spoken words at the start of the sound: through a shorter throat when the voice is
// young (played faster, so the formants rise with the pitch), then a little brighter.
void sayWords(std::vector<float>& out, const Row& row, const Voice& voice) {
    const std::vector<float> said = speak(voice, quotedText(row.notes));
    // The step through the spoken samples: formants=120 gives 1.2, so 12000 samples become 10000
    // and pitch and formants both rise by a fifth.
    const double step = voice.formants / 100.0;
    const std::size_t length = static_cast<std::size_t>(static_cast<double>(said.size()) / step);
    // Words that do not fit raise an error instead of being cut off; so does speech in which
    // nothing was audible.
    if (said.empty() || length > out.size())
        throw std::runtime_error("manifest line " + std::to_string(row.line) + ": the words last " +
                                 std::to_string(static_cast<double>(length) / kSampleRate) + " s, longer than the sound");
    float smooth = 0;
    const float bright = 0.35f, pole = std::exp(-kTau * 2500.0f / kRate);
    for (std::size_t i = 0; i < length; ++i) {
        const double at = static_cast<double>(i) * step;
        // The two limits keep both indices inside the speech, so the end holds the last sample
        // instead of reading past it.
        const std::size_t k = std::min(said.size() - 1, static_cast<std::size_t>(at));
        const float frac = static_cast<float>(at - static_cast<double>(k));
        const float v = said[k] + (said[std::min(said.size() - 1, k + 1)] - said[k]) * frac;
        // A one-pole low-pass at 2500 Hz. What it removes, v - smooth, is added again at 35
        // percent to brighten the voice.
        smooth = v + (smooth - v) * pole;
        out[i] = v + bright * (v - smooth);
    }
}

}  // namespace

std::vector<float> synthesize(const Row& row) {
    static const std::map<std::string, void (*)(Synth&, const Cue&)> timbres = {
        {"click", click}, {"sparkle", sparkle}, {"slurp", slurp}, {"heartbeat", heartbeat}, {"pump", pump}, {"cry", cry}, {"laugh", laugh}, {"voice", voice}, {"chime", chime}, {"whoosh", whoosh}, {"buzz", buzz}, {"beep", beep}, {"zap", zap}, {"pop", pop}, {"music-loop", musicLoop}, {"effect-loop", effectLoop}};
    std::string notes = row.notes;
    std::transform(notes.begin(), notes.end(), notes.begin(), [](unsigned char ch) { return std::tolower(ch); });
    const bool loop = row.timbre.ends_with("loop");
    // Finds whole words, with letters as the only thing that extends one: "low" is not found in
    // "slow" or "lower", but is in "low-pitched".
    auto word = [&](std::string_view w) {
        for (auto at = notes.find(w); at != std::string::npos; at = notes.find(w, at + 1))
            if ((at == 0 || !std::isalpha(static_cast<unsigned char>(notes[at - 1]))) &&
                (at + w.size() == notes.size() || !std::isalpha(static_cast<unsigned char>(notes[at + w.size()]))))
                return true;
        return false;
    };
    // The first match wins, so "a low baby voice" gets 0.75 and not 1.3.
    const float pitch = word("high") ? 1.4f : word("low")                 ? 0.75f
                                          : word("baby") || word("small") ? 1.3f
                                                                          : 1.0f;
    // At least one sample, so that the remainder by the buffer size in Synth::add does not divide
    // by zero.
    std::vector<float> samples(static_cast<std::size_t>(std::max(1L, std::lround(row.seconds * kRate))), 0.0f);
    if (const std::optional<Voice> voice = voiceOf(row)) {
        sayWords(samples, row, *voice);
    } else {
        Rng rng(row.path);
        Synth synth(samples, rng, loop);
        // The quoted words come from the notes as written, while the timbres search the lower-case
        // copy. An unknown timbre makes at() throw; a row with a voice does not get this far.
        timbres.at(row.timbre)(synth, Cue{row.seconds, countIn(notes), pitch, quotedText(row.notes), notes});
    }
    // Fading comes first, so the loudness is set on the samples as they will be heard.
    fade(samples, loop);
    level(samples, row.timbre == "music-loop" ? kEffectLoudnessDb - kMusicBelowEffectsDb : kEffectLoudnessDb);
    return samples;
}
