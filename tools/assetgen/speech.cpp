#include "speech.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <regex>
#include <stdexcept>

#include <espeak-ng/speak_lib.h>
#include <sys/wait.h>
#include <unistd.h>

#include "synth.h"

namespace {

std::string noteValue(const std::string& notes, const std::string& key) {
    const std::regex re("\\b" + key + R"(\s*=\s*([A-Za-z0-9]+))");
    std::smatch m;
    return std::regex_search(notes, m, re) ? std::string(m[1]) : std::string();
}

int number(const Row& row, const std::string& key, int fallback, int lo, int hi) {
    const std::string text = noteValue(row.notes, key);
    if (text.empty()) return fallback;
    const bool digits = std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
    const int value = digits && text.size() < 5 ? std::stoi(text) : -1;
    if (value < lo || value > hi)
        throw std::runtime_error("manifest line " + std::to_string(row.line) + ": " + key + "=" + text + " is not in " +
                                 std::to_string(lo) + ".." + std::to_string(hi));
    return value;
}

int childOutput = -1;

int toPipe(short* wave, int count, espeak_EVENT*) {
    if (!wave || count <= 0) return 0;
    const char* bytes = reinterpret_cast<const char*>(wave);
    std::size_t left = static_cast<std::size_t>(count) * sizeof(short);
    while (left > 0) {
        const ssize_t written = write(childOutput, bytes, left);
        if (written <= 0) return 1;
        bytes += written;
        left -= static_cast<std::size_t>(written);
    }
    return 0;
}

// eSpeak NG takes an unknown variant for its default voice without a word.
bool isVariant(const std::string& name) {
    espeak_VOICE variants{};
    variants.languages = "variant";
    const std::string identifier = "!v/" + name;
    for (const espeak_VOICE** v = espeak_ListVoices(&variants); v && *v; ++v)
        if (identifier == (*v)->identifier) return true;
    return false;
}

[[noreturn]] void sayInThisProcess(int output, const Voice& voice, const std::string& words) {
    childOutput = output;
    if (espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT) != kSampleRate) _exit(2);
    espeak_SetSynthCallback(toPipe);
    const std::string name = "en-us+" + voice.variant;
    if (!isVariant(voice.variant) || espeak_SetVoiceByName(name.c_str()) != EE_OK) _exit(3);
    espeak_SetParameter(espeakRATE, voice.speed, 0);
    espeak_SetParameter(espeakPITCH, voice.pitch, 0);
    espeak_SetParameter(espeakRANGE, 80, 0);  // a lively tune, not a monotone
    if (espeak_Synth(words.c_str(), words.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr) != EE_OK)
        _exit(4);
    _exit(espeak_Synchronize() == EE_OK ? 0 : 5);
}

// Pipes and forks one at a time, so that no other line's child inherits this pipe's
// writing end and holds its reader waiting.
std::mutex forking;

std::string sayInAChild(const Voice& voice, const std::string& words) {
    int ends[2];
    pid_t child;
    {
        std::lock_guard lock(forking);
        if (pipe(ends) != 0) throw std::runtime_error("no pipe for eSpeak NG");
        child = fork();
        if (child == 0) {
            close(ends[0]);
            sayInThisProcess(ends[1], voice, words);
        }
        close(ends[1]);
    }
    std::string pcm;
    char chunk[8192];
    for (ssize_t got; child > 0 && (got = read(ends[0], chunk, sizeof chunk)) != 0;)
        if (got > 0) pcm.append(chunk, static_cast<std::size_t>(got));
    close(ends[0]);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("eSpeak NG could not say \"" + words + "\" in voice " + voice.variant + " (status " +
                                 std::to_string(status) + ")");
    return pcm;
}

}  // namespace

std::optional<Voice> voiceOf(const Row& row) {
    Voice voice;
    voice.variant = noteValue(row.notes, "voice");
    if (voice.variant.empty()) return std::nullopt;
    if (quotedText(row.notes).empty())
        throw std::runtime_error("manifest line " + std::to_string(row.line) + ": a voice needs the words it says in quotes");
    voice.pitch = number(row, "pitch", voice.pitch, 0, 99);
    voice.speed = number(row, "speed", voice.speed, 80, 450);
    voice.formants = number(row, "formants", voice.formants, 80, 150);
    return voice;
}

std::vector<float> speak(const Voice& voice, const std::string& words) {
    const std::string pcm = sayInAChild(voice, words);
    std::vector<float> samples(pcm.size() / sizeof(short));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        short s;
        std::memcpy(&s, pcm.data() + i * sizeof(short), sizeof s);
        samples[i] = static_cast<float>(s) / 32768.0f;
    }
    auto heard = [](float v) { return std::abs(v) > 0.01f; };
    const auto first = std::find_if(samples.begin(), samples.end(), heard);
    const auto last = std::find_if(samples.rbegin(), samples.rend(), heard).base();
    return first < last ? std::vector<float>(first, last) : std::vector<float>{};
}
