// The mix of the sound files: no sample clips, every effect about as loud as the others,
// the music loops well behind them, and every loop joins without a click. Pointed at
// another tree (STORK_MIX_TREE=folder), it judges replacement sounds the same way.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "manifest.h"
#include "mix.h"

namespace {

// Full scale, a sample of 1.0, is 0 dB, so -1 dB allows peaks up to about 0.89.
constexpr float kLoudestPeakDb = -1.0f;
// Allowed distance from the effects' median loudness, both upwards and downwards.
constexpr float kEffectSpreadDb = 3.0f;
// How far music must lie under that median: with effects at -18 dB, a loop passes between -28 and
// -24 dB.
constexpr float kMusicBelowMinDb = 6.0f, kMusicBelowMaxDb = 10.0f;

// A sound as the checks see it. Music also has loops set, and empty samples mean that the file did
// not decode.
struct Sound {
    std::string path;
    bool music = false, loops = false;
    std::vector<float> samples;
};

// Decodes through SDL_mixer as the game does, as 16-bit mono at the generator's rate.
class Decoder {
public:
    Decoder() {
        // The dummy driver lets the mixer open without a sound card. The last argument, 0, keeps a
        // driver that the environment already names.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        open_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(22050, AUDIO_S16SYS, 1, 1024) == 0;
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        // The mixer may open with other settings than those asked for, and samples() reads the
        // bytes as 16-bit mono. So the decoder counts as open only if format and channels came out
        // as requested; the frequency is not compared.
        open_ = open_ && Mix_QuerySpec(&frequency, &format, &channels) && format == AUDIO_S16SYS && channels == 1;
    }
    ~Decoder() {
        // The mixer is closed before the audio subsystem it runs on.
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;
    bool isOpen() const { return open_; }

    // Empty when the file does not decode.
    std::vector<float> samples(const std::filesystem::path& file) const {
        // SDL_mixer converts the file to the format the device was opened with, which is why the
        // byte length divided by two is the number of samples.
        Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
        if (!chunk) return {};
        std::vector<float> out(chunk->alen / sizeof(std::int16_t));
        for (std::size_t i = 0; i < out.size(); ++i) {
            std::int16_t v;
            // Copied rather than read through a cast pointer, since the chunk is a buffer of plain
            // bytes.
            std::memcpy(&v, chunk->abuf + i * sizeof v, sizeof v);
            // Scales to the range from -1 to just under 1: 16384 becomes 0.5 and -32768 becomes
            // -1.
            out[i] = static_cast<float>(v) / 32768.0f;
        }
        Mix_FreeChunk(chunk);
        return out;
    }

private:
    bool open_ = false;
};

// Loads the manifest's sounds from the given tree. A file that fails to decode stays in the list
// with empty samples, so that faultsOf can name it instead of losing it.
std::vector<Sound> soundsOf(const std::filesystem::path& tree, const Decoder& decoder) {
    std::vector<Sound> sounds;
    for (const Row& row : readManifest(STORK_ASSET_MANIFEST)) {
        if (row.family != Family::Sound) continue;
        const bool music = row.timbre == "music-loop";
        sounds.push_back({row.path, music, music || row.timbre == "effect-loop", decoder.samples(tree / row.path)});
    }
    return sounds;
}

// Takes its own copy because it sorts. For an even count it returns the upper of the two middle
// values, so {-18, -17} gives -17; an empty list gives 0.
float median(std::vector<float> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// One decimal place; the texts expected in the planted-fault test depend on this form.
std::string dB(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f dB", static_cast<double>(value));
    return text;
}

// One line for every fault: the file and what is wrong with it.
std::vector<std::string> faultsOf(const std::vector<Sound>& sounds) {
    // Works in two passes, because the median of all effects must be known before a single sound
    // can be judged. Faults come out in the order of the sounds, and one sound can add several.
    std::vector<std::string> faults;
    std::vector<float> effects;
    for (const Sound& s : sounds)
        if (!s.music && !s.samples.empty()) effects.push_back(loudnessDb(s.samples));
    const float effectLoudness = median(effects);
    for (const Sound& s : sounds) {
        if (s.samples.empty()) {
            faults.push_back(s.path + ": does not decode");
            continue;
        }
        if (const float peak = peakDb(s.samples); peak > kLoudestPeakDb)
            faults.push_back(s.path + ": peaks at " + dB(peak) + ", over " + dB(kLoudestPeakDb));
        // Positive when the sound is quieter than the effects: music at -26 dB against a median of
        // -18 gives 8, which lies within 6 to 10.
        const float below = effectLoudness - loudnessDb(s.samples);
        if (s.music && (below < kMusicBelowMinDb || below > kMusicBelowMaxDb))
            faults.push_back(s.path + ": music " + dB(below) + " under the effects, not 6 to 10");
        // The limit holds both ways, and the message turns the sign round: an effect at -8 dB
        // against -18 has below = -10 and is reported as 10.0 dB.
        if (!s.music && std::abs(below) > kEffectSpreadDb)
            faults.push_back(s.path + ": " + dB(-below) + " from the effects' loudness " + dB(effectLoudness));
        // The limit is the sound's own largest step and not a fixed number, so each loop is
        // measured against itself.
        if (s.loops && joinStep(s.samples) > largestStep(s.samples))
            faults.push_back(s.path + ": clicks where the loop starts again");
    }
    return faults;
}

std::filesystem::path treeToJudge() {
    // A variable that is set but empty counts as not set, and the game's own assets are judged.
    const char* other = std::getenv("STORK_MIX_TREE");
    return other && *other ? std::filesystem::path(other) : std::filesystem::path(STORK_ASSET_DIR);
}

class Mix : public ::testing::Test {
protected:
    // The decoder is a member and therefore already constructed here. A failed assertion in SetUp
    // keeps the test body from running with a closed mixer.
    void SetUp() override { ASSERT_TRUE(decoder.isOpen()) << Mix_GetError(); }
    Decoder decoder;
};

TEST_F(Mix, EverySoundOfTheTreeIsLevelledAndEveryLoopJoins) {
    const std::vector<Sound> sounds = soundsOf(treeToJudge(), decoder);
    // Too short a list means that the manifest or its filter went wrong, and an empty one would
    // show no faults at all.
    ASSERT_GT(sounds.size(), 40u);
    EXPECT_THAT(faultsOf(sounds), ::testing::ElementsAre()) << "in " << treeToJudge();
}

// A 441 Hz tone of that loudness; a second of it loops over whole periods.
std::vector<float> tone(float db, std::size_t length = 22050) {
    std::vector<float> s(length);
    // The RMS of a sine is its amplitude divided by the square root of 2, so that factor makes the
    // RMS equal db. For -18 dB the amplitude is about 0.178.
    const float a = std::pow(10.0f, db / 20.0f) * std::sqrt(2.0f);
    // A period is 50 samples, and 22050 samples hold exactly 441 of them. Taking i % 50 before the
    // sine gives every period identical values.
    for (std::size_t i = 0; i < length; ++i) s[i] = a * std::sin(6.2831853f * static_cast<float>(i % 50) / 50.0f);
    return s;
}

// First a list that must pass, then three planted faults. In the first list the median of the two
// effects is the upper one, -17 dB, so the music lies 9 dB under it and the other effect 1 dB.
TEST_F(Mix, APlantedClipLoudSoundOrClickingLoopIsNamed) {
    std::vector<Sound> sounds = {{"fine.wav", false, false, tone(kEffectLoudnessDb)},
                                 {"also fine.wav", false, true, tone(kEffectLoudnessDb + 1)},
                                 {"music.mp3", true, true, tone(kEffectLoudnessDb - 8)}};
    EXPECT_THAT(faultsOf(sounds), ::testing::ElementsAre());

    std::vector<float> clipped = tone(kEffectLoudnessDb);
    // A single full-scale sample lifts the peak to 0 dB but hardly moves the loudness, so only the
    // peak is reported.
    clipped[100] = 1.0f;
    // 22013 is 440 periods and 13 samples. The last sample is at 12/50 of a period, about 0.998 of
    // the amplitude, and the loop would start again at 0.
    std::vector<float> clicking = tone(kEffectLoudnessDb, 22013);  // stops at a crest
    sounds.push_back({"clipped.wav", false, false, clipped});
    // At -8 dB the tone peaks near -5 dB, still under the limit, so loudness is its only fault.
    sounds.push_back({"loud.wav", false, false, tone(kEffectLoudnessDb + 10)});
    sounds.push_back({"clicking.wav", false, true, clicking});
    EXPECT_THAT(faultsOf(sounds), ::testing::ElementsAre("clipped.wav: peaks at 0.0 dB, over -1.0 dB",
                                                         "loud.wav: 10.0 dB from the effects' loudness -18.0 dB",
                                                         "clicking.wav: clicks where the loop starts again"));
}

}  // namespace
