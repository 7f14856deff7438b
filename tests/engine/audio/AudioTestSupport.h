// Helpers for the audio tests: a folder of sound files put on the asset search
// path for the length of a test, a synthesized WAV, and the log lines written
// meanwhile.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/storage/FailureMemo.h"
#include "engine/storage/FileUtils.h"
#include "support/LogCapture.h"

namespace audiotest {

// A 16-bit mono PCM WAV of a quiet 440 Hz tone.
inline std::string toneWav(double seconds) {
    const uint32_t rate = 11025;
    const auto samples = static_cast<uint32_t>(seconds * rate);
    std::string wav;
    auto put = [&wav](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) wav.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    wav += "RIFF";
    put(36 + samples * 2, 4);
    wav += "WAVEfmt ";
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(rate, 4);
    put(rate * 2, 4);
    put(2, 2);
    put(16, 2);
    wav += "data";
    put(samples * 2, 4);
    for (uint32_t i = 0; i < samples; ++i) {
        const auto sample = static_cast<int16_t>(2000 * std::sin(2 * std::numbers::pi * 440 * i / rate));
        put(static_cast<uint16_t>(sample), 2);
    }
    return wav;
}

// An MPEG-1 layer III stream of silent frames (128 kbit/s, 44.1 kHz, mono):
// each frame is a header followed by zero side information and zero data.
inline std::string silentMp3(int frames) {
    const std::string header = "\xFF\xFB\x90\xC4";
    const size_t frameBytes = 417;
    std::string mp3;
    for (int i = 0; i < frames; ++i) mp3 += header + std::string(frameBytes - header.size(), '\0');
    return mp3;
}

// A fresh folder that is the only asset search path while the object lives:
// what an earlier test found missing or broken is forgotten, as at a run's start.
class SoundFolder {
public:
    explicit SoundFolder(const std::string& name)
        : dir_(uniqueFolder(name)), savedPaths_(engine::FileUtils::getInstance().getSearchPaths()) {
        std::filesystem::create_directories(dir_ / "sounds");
        engine::FileUtils::getInstance().setSearchPaths({dir_.string()});
        engine::loadFailures().clear();
    }
    ~SoundFolder() {
        engine::FileUtils::getInstance().setSearchPaths(savedPaths_);
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    SoundFolder(const SoundFolder&) = delete;
    SoundFolder& operator=(const SoundFolder&) = delete;

    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }

private:
    // Tests run as parallel processes: each gets a folder of its own.
    static std::filesystem::path uniqueFolder(const std::string& name) {
        std::string pattern = (std::filesystem::path(STORK_TEST_BINARY_DIR) / (name + "-XXXXXX")).string();
        return mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path(STORK_TEST_BINARY_DIR) / name;
    }

    std::filesystem::path dir_;
    std::vector<std::string> savedPaths_;
};

}  // namespace audiotest
