// assetgen_say VARIANT PITCH SPEED WORDS: says the words through eSpeak NG and writes the
// samples (16-bit, native order, kSampleRate) to standard output. The generator runs it once
// per line: the synthesiser keeps state from one line to the next, and a process started
// fresh by exec is the only safe child of a generator that runs threads.
#include <cstdlib>
#include <string>

#include <espeak-ng/speak_lib.h>
#include <unistd.h>

#include "synth.h"

namespace {

int toStandardOutput(short* wave, int count, espeak_EVENT*) {
    if (!wave || count <= 0) return 0;
    const char* bytes = reinterpret_cast<const char*>(wave);
    std::size_t left = static_cast<std::size_t>(count) * sizeof(short);
    while (left > 0) {
        const ssize_t written = write(STDOUT_FILENO, bytes, left);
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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) return 6;
    const std::string variant = argv[1], words = argv[4];
    if (espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT) != kSampleRate) return 2;
    espeak_SetSynthCallback(toStandardOutput);
    const std::string name = "en-us+" + variant;
    if (!isVariant(variant) || espeak_SetVoiceByName(name.c_str()) != EE_OK) return 3;
    espeak_SetParameter(espeakRATE, std::atoi(argv[3]), 0);
    espeak_SetParameter(espeakPITCH, std::atoi(argv[2]), 0);
    espeak_SetParameter(espeakRANGE, 80, 0);  // a lively tune, not a monotone
    if (espeak_Synth(words.c_str(), words.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr) != EE_OK)
        return 4;
    return espeak_Synchronize() == EE_OK ? 0 : 5;
}
