// Every move of the chain that can leave a screen while one of its loops
// sounds: the loop stops with the screen, the click that moved on plays out,
// the music is the chain's, and the target's own loops still play.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameDriver.h"
#include "PlayScreens.h"
#include "Records.h"
#include "Route.h"
#include "engine/audio/RecordingAudio.h"

using engine::SoundEvent;

namespace {

struct LoopCase {
    const char* from;
    Route route;
    std::function<void(GameDriver&)> startLoop;
    const char* loop;
    std::function<void(GameDriver&)> moveOn;
    const char* to;
    const char* music;  // the chain's music on the target
};

void tapHome(GameDriver& g) { g.tap("homeButton"); }
void tapNext(GameDriver& g) { g.tap("nextButton"); }

const std::vector<LoopCase> kCases = {
    {"CheckUpScene", kFirstPass, play::listenToHeart, "sounds/heart beat.wav", tapHome, "Selection", "sounds/bg.mp3"},
    {"CheckUpScene", kFirstPass, play::takeEcg, "sounds/ecgsound.mp3", tapHome, "Selection", "sounds/bg.mp3"},
    {"CheckUpScene", kFirstPass, play::startOxygenPump, "sounds/pump.wav", tapHome, "Selection", "sounds/bg.mp3"},
    {"CheckUpScene", kFirstPass, [](GameDriver& g) {
         play::finishAllTenTasks(g);
         ASSERT_TRUE(g.waitUntil([&] { return g.state("canTakeTool") == 1; }));
         play::takeEcg(g); },
     "sounds/ecgsound.mp3", tapNext, "SurgeryScene", "sounds/bg.mp3"},
    // The crying starts with the screen and lasts until the germs' screen opens.
    {"BabyScene", kSecondVisits, [](GameDriver&) {}, "sounds/Baby Cry-1.wav", play::tapGermSpot, "GermsLayer", ""},
};

// The id of the last play of file among the recorded events from `from` on.
int lastPlay(const engine::RecordingAudio& audio, const std::string& file, size_t from) {
    int id = 0;
    for (size_t i = from; i < audio.events().size(); ++i)
        if (audio.events()[i].kind == SoundEvent::Kind::PlayEffect && audio.events()[i].file == file)
            id = audio.events()[i].id;
    return id;
}

class LoopsEndWithTheirScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        g.launch({}, true);
        g.wait(0.2);
        ASSERT_EQ(g.screen(), "HelloWorld");
    }

    GameDriver g;
};

TEST_F(LoopsEndWithTheirScreenTest, EveryMoveFromARunningLoopStopsItBeforeTheTargetIsBuilt) {
    for (const LoopCase& c : kCases) {
        SCOPED_TRACE(std::string(c.from) + " with " + c.loop + " -> " + c.to);
        const size_t opened = g.audio().events().size();
        openOnRoute(g, c.from, c.route);
        ASSERT_EQ(g.screen(), c.from);
        c.startLoop(g);
        g.wait(0.5);
        ASSERT_EQ(loopingEffectsSounding(g.audio(), opened), std::vector<std::string>{c.loop});

        const size_t beforeMove = g.audio().events().size();
        c.moveOn(g);
        ASSERT_TRUE(g.screen() == c.to || g.waitForSceneChange(6)) << "still on " << g.screen();
        ASSERT_EQ(g.screen(), c.to);
        EXPECT_EQ(loopingEffectsSounding(g.audio(), opened, beforeMove), std::vector<std::string>{});
        EXPECT_EQ(g.visits().back().music, c.music);

        g.wait(3);
        EXPECT_EQ(loopingEffectsSounding(g.audio(), opened, beforeMove), std::vector<std::string>{});
        EXPECT_EQ(g.screen(), c.to);
    }
    EXPECT_EQ(g.assetFaults(), std::vector<std::string>{});
}

TEST_F(LoopsEndWithTheirScreenTest, TheClickThatMovesOnPlaysOut) {
    openOnRoute(g, "CheckUpScene");
    play::listenToHeart(g);
    const size_t beforeMove = g.audio().events().size();
    g.down(g.centre("homeButton"));
    ASSERT_EQ(g.screen(), "Selection");
    const int click = lastPlay(g.audio(), "sounds/btn_click.wav", beforeMove);
    ASSERT_GT(click, 0);
    EXPECT_TRUE(g.audio().isEffectPlaying(click));
}

// Screens whose build starts a loop, entered by a move of the chain.
TEST_F(LoopsEndWithTheirScreenTest, TheTargetsOwnLoopsPlay) {
    struct Entry {
        const char* from;
        Route route;
        std::function<void(GameDriver&)> moveOn;
        const char* to;
    };
    const Entry entries[] = {
        {"OperationScene1", kBeforeDoor, play::openTheDoor, "BabyScene"},
        {"BabyStichScene", kSecondVisits, play::tapeTheWound, "BabyBathScene2"},
    };
    for (const Entry& e : entries) {
        SCOPED_TRACE(std::string(e.from) + " -> " + e.to);
        openOnRoute(g, e.from, e.route);
        const size_t beforeMove = g.audio().events().size();
        e.moveOn(g);
        ASSERT_TRUE(g.screen() == e.to || g.waitForSceneChange(10));
        ASSERT_EQ(g.screen(), e.to);
        EXPECT_EQ(loopingEffectsSounding(g.audio(), beforeMove), std::vector<std::string>{"sounds/Baby Cry-1.wav"});
    }
}

}  // namespace
