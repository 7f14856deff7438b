// Rows with a voice say their quoted words through eSpeak NG, levelled like every other
// effect, the same on every run; a voice that cannot be said stops the run naming its line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "manifest.h"
#include "mix.h"
#include "synth.h"

namespace {

Row rowOf(const std::string& line) { return parseManifest(line + "\n", "t").at(0); }

const std::string kYummy = "sounds/Yummy.wav\t0.7s\tsound\t-\ttimbre=voice; cheerful \"Yummy!\"";

TEST(Speech, QuotedWordsAreSpokenLevelledAndTheSameEveryTime) {
    const Row spoken = rowOf(kYummy + "; voice=f4 pitch=72 speed=160");
    const std::vector<float> once = synthesize(spoken);
    EXPECT_EQ(synthesize(spoken), once);
    EXPECT_NE(synthesize(rowOf(kYummy)), once);
    EXPECT_EQ(once.size(), static_cast<std::size_t>(0.7 * kSampleRate + 0.5));
    EXPECT_NEAR(loudnessDb(once), kEffectLoudnessDb, 0.5f);
    EXPECT_LE(peakDb(once), kCeilingDb);
    // Said from the start, with the silence after the words.
    EXPECT_GT(peakDb({once.begin(), once.begin() + kSampleRate / 10}), kEffectLoudnessDb - 12);
    EXPECT_LT(peakDb({once.end() - kSampleRate / 20, once.end()}), -60.0f);
    // A younger throat changes the sound, not only the pitch.
    EXPECT_NE(synthesize(rowOf(kYummy + "; voice=f4 pitch=72 speed=160 formants=120")), once);
}

TEST(Speech, AVoiceThatCannotBeSaidNamesItsLine) {
    const struct {
        std::string line, says;
    } cases[] = {
        {kYummy + "; voice=f4 pitch=120", "pitch=120 is not in 0..99"},
        {kYummy + "; voice=f4 speed=20", "speed=20 is not in 80..450"},
        {kYummy + "; voice=f4 formants=1x", "formants=1x is not in 80..150"},
        {"sounds/a.wav\t0.7s\tsound\t-\ttimbre=voice; cheerful; voice=f4", "needs the words it says in quotes"},
        {kYummy + "; voice=nosuchvoice", "could not say \"Yummy!\" in voice nosuchvoice"},
        {"sounds/a.wav\t0.2s\tsound\t-\ttimbre=voice; \"that's amazing!\"; voice=f3", "longer than the sound"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        try {
            synthesize(rowOf(c.line));
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr(c.says));
        }
    }
}

}  // namespace
