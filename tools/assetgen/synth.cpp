#include "synth.h"

#include "rng.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace {

constexpr float kTau = 6.2831853f;
constexpr float kRate = static_cast<float>(kSampleRate);

using Samples = std::vector<float>;

// RBJ biquad, band-pass (constant peak) or low-pass.
class Biquad {
public:
    static Biquad bandPass(float freq, float q) { return Biquad(freq, q, true); }
    static Biquad lowPass(float freq, float q = 0.707f) { return Biquad(freq, q, false); }
    void retune(float freq) { *this = Biquad(freq, q_, band_, z1_, z2_); }
    float operator()(float x) {
        float y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }

private:
    Biquad(float freq, float q, bool band, float z1 = 0, float z2 = 0) : q_(q), band_(band), z1_(z1), z2_(z2) {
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

float noise(Rng& rng) { return rng.uniform() * 2 - 1; }
float saw(float phase) { return 2 * (phase - std::floor(phase)) - 1; }
float tri(float phase) { return 1 - 4 * std::abs(phase - std::floor(phase) - 0.5f); }
float env(float t, float attack, float decay) { return t < 0 ? 0 : t < attack ? t / attack : std::exp(-(t - attack) / decay); }

// Adds f(t) for t from `start` for `length` seconds; with `wrap`, what runs past the end
// comes in again at the start, so a loop has no seam.
void add(Samples& out, float start, float length, const std::function<float(float)>& f, bool wrap = false) {
    const long n = static_cast<long>(out.size()), s0 = static_cast<long>(start * kRate);
    for (long i = 0; i < static_cast<long>(length * kRate); ++i) {
        long at = s0 + i;
        if (wrap) at %= n;
        else if (at >= n) break;
        out[static_cast<std::size_t>(at)] += f(i / kRate);
    }
}

// A pitched tone: `pitch(t)` in Hz, `shape` over the phase, `amp(t)` envelope.
void tone(Samples& out, float start, float length, std::function<float(float)> pitch, float (*shape)(float),
          std::function<float(float)> amp, bool wrap = false) {
    float phase = 0;
    add(out, start, length, [&](float t) {
        phase += pitch(t) / kRate;
        return shape(phase) * amp(t);
    }, wrap);
}

float sine(float phase) { return std::sin(kTau * phase); }

// A voiced syllable: a buzzing source through three vowel formants.
void syllable(Samples& out, float start, float length, std::function<float(float)> pitch, float f1, float f2, float level,
              Rng& rng) {
    Biquad a = Biquad::bandPass(f1, 6), b = Biquad::bandPass(f2, 8), c = Biquad::bandPass(3000, 10);
    float phase = 0;
    add(out, start, length, [&](float t) {
        phase += pitch(t) / kRate;
        float src = saw(phase) + 0.05f * noise(rng);
        float shape = std::min(1.0f, t / 0.03f) * std::min(1.0f, (length - t) / 0.06f);
        return (a(src) * 1.0f + b(src) * 0.6f + c(src) * 0.25f) * level * shape;
    });
}

struct Vowel { float f1, f2; };
constexpr Vowel kVowels[] = {{850, 1400}, {500, 2100}, {350, 2500}, {550, 1000}, {400, 900}, {700, 1800}};

void click(Samples& s, float, Rng& rng) {
    const float f = rng.range(1600, 2600);
    tone(s, 0, 0.06f, [f](float t) { return f * (1 - 2 * t); }, sine, [](float t) { return env(t, 0.001f, 0.012f); });
    add(s, 0, 0.01f, [&](float t) { return noise(rng) * 0.4f * (1 - t / 0.01f); });
}

void sparkle(Samples& s, float len, Rng& rng) {
    const int pings = std::max(3, static_cast<int>(len * 14));
    for (int i = 0; i < pings; ++i) {
        float at = len * 0.8f * i / pings + rng.range(0, 0.02f), f = rng.range(2200, 4800);
        auto amp = [](float t) { return 0.5f * env(t, 0.002f, 0.08f); };
        tone(s, at, 0.35f, [f](float) { return f; }, sine, amp);
        tone(s, at, 0.35f, [f](float) { return f * 2.76f; }, sine, [](float t) { return 0.15f * env(t, 0.002f, 0.04f); });
    }
}

void slurp(Samples& s, float len, Rng& rng) {
    Biquad bp = Biquad::bandPass(400, 5);
    const int sips = std::max(1, static_cast<int>(len / 0.35f));
    add(s, 0, len, [&](float t) {
        float cycle = std::fmod(t * sips / len, 1.0f);
        bp.retune(300 + 1400 * cycle);
        return bp(noise(rng)) * 2.2f * std::sin(3.1415926f * cycle);
    });
}

void heartbeat(Samples& s, float len, Rng&) {
    for (float beat = 0; beat < len; beat += 0.8f)
        for (auto [dt, f, a] : {std::tuple{0.0f, 62.0f, 1.0f}, std::tuple{0.22f, 52.0f, 0.7f}})
            tone(s, beat + dt, 0.25f, [f = f](float t) { return f * (1.3f - t); }, sine,
                 [a = a](float t) { return a * env(t, 0.005f, 0.06f); });
}

void pump(Samples& s, float len, Rng& rng) {
    Biquad lp = Biquad::lowPass(900);
    for (float at = 0; at < len; at += 0.5f) {
        add(s, at, 0.3f, [&](float t) { return lp(noise(rng)) * env(t, 0.03f, 0.08f) * 0.9f; });
        tone(s, at, 0.12f, [](float t) { return 90 - 200 * t; }, sine, [](float t) { return 0.6f * env(t, 0.003f, 0.04f); });
    }
}

void cry(Samples& s, float len, Rng& rng) {
    const int cries = std::max(1, static_cast<int>(len / 0.7f));
    const float base = rng.range(420, 520), part = len / cries;
    for (int i = 0; i < cries; ++i)
        syllable(s, i * part, part * 0.9f, [=](float t) {
            float x = t / (part * 0.9f);
            return base * (1 + 0.25f * std::sin(3.14159f * x)) * (1 + 0.03f * std::sin(kTau * 7 * t));
        }, 900, 1500, 0.9f, rng);
}

void laugh(Samples& s, float len, Rng& rng) {
    const float base = rng.range(300, 380);
    const int has = std::max(3, static_cast<int>(len / 0.16f));
    for (int i = 0; i < has; ++i) {
        float f = base * (1 - 0.25f * i / has);
        syllable(s, i * len / has, len / has * 0.7f, [f](float t) { return f * (1 + 0.3f * t); }, 800, 1250, 0.9f, rng);
    }
}

// A praise: two to four syllables on a tune of their own.
void voice(Samples& s, float len, Rng& rng) {
    const int count = 2 + rng.below(3);
    const float base = rng.range(230, 330);
    for (int i = 0; i < count; ++i) {
        const Vowel v = kVowels[rng.below(6)];
        const float rise = rng.range(-0.3f, 0.5f), at = len * i / count;
        const float f0 = base * (1 + 0.25f * std::sin(3.14159f * (i + 0.5f) / count));
        syllable(s, at, len / count * 0.92f, [=](float t) { return f0 * (1 + rise * t * 2); }, v.f1 * 1.15f, v.f2 * 1.15f,
                 0.9f, rng);
    }
}

void chime(Samples& s, float len, Rng& rng) {
    static const float scale[] = {523.25f, 659.25f, 783.99f, 1046.5f, 880.0f};
    const int notes = 2 + rng.below(2);
    for (int i = 0; i < notes; ++i) {
        float f = scale[(i * 2 + rng.below(2)) % 5], at = i * std::min(0.15f, len / (notes + 1));
        for (auto [ratio, a] : {std::pair{1.0f, 0.6f}, std::pair{2.0f, 0.2f}, std::pair{3.01f, 0.1f}})
            tone(s, at, len - at, [f = f, r = ratio](float) { return f * r; }, sine,
                 [a = a, len](float t) { return a * env(t, 0.004f, len * 0.35f); });
    }
}

void whoosh(Samples& s, float len, Rng& rng) {
    Biquad bp = Biquad::bandPass(300, 2);
    add(s, 0, len, [&](float t) {
        float x = t / len;
        bp.retune(300 + 2500 * x * (1 - x) * 4 * 0.5f);
        return bp(noise(rng)) * 1.6f * std::sin(3.14159f * x);
    });
}

void buzz(Samples& s, float len, Rng& rng) {
    Biquad lp = Biquad::lowPass(1800);
    const float f = rng.range(110, 150);
    float phase = 0;
    add(s, 0, len, [&](float t) {
        phase += f / kRate;
        return lp(saw(phase)) * 0.6f * (0.75f + 0.25f * std::sin(kTau * 12 * t));
    });
}

void beep(Samples& s, float len, Rng& rng) {
    const float f = rng.range(880, 1320), step = std::max(0.25f, len / 3);
    for (float at = 0; at + 0.05f < len; at += step)
        tone(s, at, std::min(0.12f, len - at), [f](float) { return f; }, sine,
             [](float t) { return 0.6f * std::min(1.0f, t / 0.005f) * std::min(1.0f, (0.12f - t) / 0.01f); });
}

void zap(Samples& s, float len, Rng&) {
    tone(s, 0, len, [len](float t) { return 2200 * std::exp(-4 * t / len) + 150; },
         [](float p) { return sine(p) * 0.7f + saw(p) * 0.3f; }, [len](float t) { return 0.7f * (1 - t / len); });
}

void pop(Samples& s, float, Rng& rng) {
    const float f = rng.range(280, 380);
    tone(s, 0, 0.09f, [f](float t) { return f * (1 + 18 * t); }, sine, [](float t) { return env(t, 0.002f, 0.025f); });
}

// Four bars of I-V-vi-IV in a key from the path, tempo fitted to the length: bass, chords and
// a pentatonic tune, all wrapped so the end runs into the start.
void musicLoop(Samples& s, float len, Rng& rng) {
    const float root = 220.0f * std::pow(2.0f, rng.below(5) / 12.0f);
    const int chords[4][3] = {{0, 4, 7}, {7, 11, 14}, {9, 12, 16}, {5, 9, 12}};
    const int penta[] = {0, 2, 4, 7, 9, 12, 14, 16};
    const float bar = len / 4, beat = bar / 4;
    auto hz = [root](int semis) { return root * std::pow(2.0f, semis / 12.0f); };
    for (int b = 0; b < 4; ++b) {
        tone(s, b * bar, bar, [=](float) { return hz(chords[b][0] - 12); }, tri,
             [=](float t) { return 0.35f * env(std::fmod(t, beat * 2), 0.01f, beat); }, true);
        for (int n : chords[b])
            tone(s, b * bar, bar, [=](float) { return hz(n); }, tri, [=](float t) { return 0.07f * env(t, 0.05f, bar); }, true);
        for (int k = 0; k < 8; ++k) {
            if (rng.below(5) == 0) continue;
            int note = penta[rng.below(8)];
            tone(s, b * bar + k * beat / 2, beat * 0.9f, [=](float) { return hz(note + 12); }, tri,
                 [=](float t) { return 0.18f * env(t, 0.01f, beat * 0.5f); }, true);
        }
        for (int k = 0; k < 4; ++k)
            add(s, b * bar + k * beat, 0.05f, [&](float t) { return noise(rng) * 0.08f * env(t, 0.001f, 0.01f); }, true);
    }
}

// A steady background effect whose every cycle divides the length, so it loops cleanly.
void effectLoop(Samples& s, float len, Rng& rng) {
    const int cycles = std::max(1, static_cast<int>(std::round(len / 0.5f)));
    const float hum = std::round(len * rng.range(90, 140)) / len;
    Biquad bp = Biquad::bandPass(rng.range(500, 1500), 1.5f);
    add(s, 0, len, [&](float t) {
        float swell = 0.5f + 0.5f * std::sin(kTau * cycles * t / len);
        return 0.25f * std::sin(kTau * hum * t) + bp(noise(rng)) * 0.5f * swell;
    });
}

void normalise(Samples& s, bool loop) {
    float peak = 1e-6f;
    for (float v : s) peak = std::max(peak, std::abs(v));
    const float gain = 0.7f / peak;
    const std::size_t fade = loop ? 0 : std::min<std::size_t>(s.size() / 4, kSampleRate / 200);
    for (std::size_t i = 0; i < s.size(); ++i) {
        float k = gain;
        if (i < fade) k *= static_cast<float>(i) / fade;
        if (s.size() - 1 - i < fade) k *= static_cast<float>(s.size() - 1 - i) / fade;
        s[i] = std::clamp(s[i] * k, -1.0f, 1.0f);
    }
}

}  // namespace

std::vector<float> synthesize(const Row& row) {
    static const std::map<std::string, void (*)(Samples&, float, Rng&)> timbres = {
        {"click", click}, {"sparkle", sparkle}, {"slurp", slurp}, {"heartbeat", heartbeat}, {"pump", pump},
        {"cry", cry}, {"laugh", laugh}, {"voice", voice}, {"chime", chime}, {"whoosh", whoosh}, {"buzz", buzz},
        {"beep", beep}, {"zap", zap}, {"pop", pop}, {"music-loop", musicLoop}, {"effect-loop", effectLoop}};
    Samples s(static_cast<std::size_t>(std::max(1.0f, row.seconds * kRate)), 0.0f);
    Rng rng(row.path);
    timbres.at(row.timbre)(s, row.seconds, rng);
    normalise(s, row.timbre.ends_with("loop"));
    return s;
}
