// The whole game twice by touches alone, from a first start that asks for
// consent to the photo and home, then a second pass that the statics send
// straight to the surgery's and the newborn's second visits; then later starts
// in the same data folder, which pass the consent screen after 0.2 s.
#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameDriver.h"
#include "Records.h"
#include "TwoPasses.h"
#include "app/SoundEffects.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/runtime/EngineRuntime.h"
#include "engine/storage/ImageFile.h"
#include "screens/dressup/PhotoFile.h"

namespace {

// The music of a pass, call by call: the germ hunt silences it twice, the
// treatment and the dress-up start their own; nothing restarts the launch tune.
const std::vector<std::string> kPassMusic = {
    "stop",
    "volume 1",
    "stop",
    "volume 0.7",
    "stop",
    "play sounds/kid.wav looping",
    "stop",
    "play sounds/BabyDressing.wav looping",
};

class TwoPassesTest : public ::testing::Test {
protected:
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }

    // Plays one leg and checks where it led, what it asked of the host and
    // the music it ran with.
    void playLeg(const Leg& leg) {
        SCOPED_TRACE(std::string(leg.screen) + " -> " + leg.next);
        ASSERT_EQ(g.screen(), leg.screen);
        const size_t visit = g.visits().size() - 1;
        if (leg.check) leg.check(g);
        leg.finish(g);
        ASSERT_TRUE(g.waitUntil([&] { return g.visits().size() > visit + 1; })) << "stayed on " << g.screen();
        EXPECT_EQ(g.visits().size(), visit + 2) << "more than one scene change";
        EXPECT_EQ(g.visits()[visit + 1].screen, leg.next);
        const GameDriver::Visit& played = g.visits()[visit];
        EXPECT_EQ(describe(played.hostCalls), describe(leg.hostCalls));
        EXPECT_EQ(played.music, leg.music.file);
        EXPECT_FLOAT_EQ(played.musicVolume, leg.music.volume);
    }

    void playPass(const std::vector<Leg>& legs) {
        const size_t musicBefore = musicCalls(g.audio()).size();
        for (const Leg& leg : legs) {
            playLeg(leg);
            if (HasFatalFailure()) return;
        }
        const std::vector<std::string> music = musicCalls(g.audio());
        EXPECT_EQ(std::vector<std::string>(music.begin() + static_cast<long>(musicBefore), music.end()), kPassMusic);
        // Back at the selection, which plays nothing by itself: no loop went on.
        EXPECT_EQ(loopingEffectsSounding(g.audio(), 0), std::vector<std::string>{});
    }

    // A window decodes the effects ahead and streams the music: every effect
    // played must be on the first list, every track on the second.
    void expectSoundsDecodedAheadAsPlayed() {
        const std::vector<std::string> effects = sounds::effectFiles();
        const std::vector<std::string>& music = sounds::musicTracks();
        std::set<std::string> effectsMissed, tracksMissed;
        for (const engine::SoundEvent& event : g.audio().events()) {
            const bool isMusic = event.kind == engine::SoundEvent::Kind::PlayMusic;
            if (isMusic && std::find(music.begin(), music.end(), event.file) == music.end())
                tracksMissed.insert(event.file);
            if (event.kind == engine::SoundEvent::Kind::PlayEffect &&
                std::find(effects.begin(), effects.end(), event.file) == effects.end())
                effectsMissed.insert(event.file);
        }
        EXPECT_EQ(effectsMissed, std::set<std::string>{});
        EXPECT_EQ(tracksMissed, std::set<std::string>{});
    }

    std::string dataDir = engine::makeTemporaryDirectory("stork-e2e-");
    GameDriver g;
};

// Pixels of the saved picture, to tell one pass's picture from the other's.
std::vector<uint8_t> savedPhoto() {
    std::optional<engine::Image> image = engine::decodeImageFile(photoPath());
    return image ? image->rgba : std::vector<uint8_t>{};
}

TEST_F(TwoPassesTest, TwoFullPassesByTouchesAloneThenLaterStartsPassTheConsent) {
    g.launch(dataDir, std::nullopt);
    ASSERT_EQ(g.screen(), "GDPRScene");
    EXPECT_EQ(g.state("asking"), 1);
    EXPECT_EQ(musicCalls(g.audio()), std::vector<std::string>{"play sounds/bg.mp3 looping"});

    playPass(kFirstPassLegs);
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<uint8_t> firstPhoto = savedPhoto();
    EXPECT_EQ(g.state("carouselCount"), 0) << "a fresh selection";
    playPass(kSecondPassLegs);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_NE(savedPhoto(), firstPhoto) << "the second dress-up (another hair) replaced the picture";

    std::vector<std::string> screens;
    for (const GameDriver::Visit& visit : g.visits()) screens.push_back(visit.screen);
    EXPECT_EQ(screens.size(), kFirstPassLegs.size() + kSecondPassLegs.size() + 1);
    EXPECT_EQ(g.assetFaults(), std::vector<std::string>{});
    expectSoundsDecodedAheadAsPlayed();

    // The consent was stored on the first start: later starts pass at 0.2 s.
    for (int start = 2; start <= 3; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        g.launch(dataDir, std::nullopt);
        ASSERT_EQ(g.screen(), "GDPRScene");
        EXPECT_EQ(g.state("asking"), 0);
        ASSERT_TRUE(g.waitForSceneChange(1));
        ASSERT_EQ(g.visits().size(), 2u);
        EXPECT_EQ(g.visits()[1].screen, "HelloWorld");
        EXPECT_NEAR(g.visits()[1].enteredAt - g.visits()[0].enteredAt, 0.2, 1.0 / 60 + 1e-9);
        EXPECT_EQ(describe(g.visits()[0].hostCalls), describe({kBanner}));
    }
}

}  // namespace
