// The surgery's second visit: the spreaders close the cut by themselves, then
// the child stitches it.
#include <vector>

#include "DeliveryFixture.h"
#include "engine/render/SpriteFrameCache.h"

using engine::Vec2;

namespace {

constexpr float kW = 640, kH = 960;

int frameShown(engine::Sprite* sprite, const char* letter, int last) {
    for (int n = 1; n <= last; ++n)
        if (sprite->getSpriteFrame() ==
            engine::SpriteFrameCache::getInstance()->spriteFrameByName(letter + std::to_string(n) + ".png"))
            return n;
    return 0;
}

}  // namespace

class SurgerySecondVisitTest : public DeliveryTest {
protected:
    void SetUp() override {
        DeliveryTest::SetUp();
        BabyScene::screen = 1;
        open("SurgeryScene");
    }
    void waitForStitching() {
        ASSERT_GT(framesUntil([&] { return state("isStitching") == 1; }), 0);
    }
};

TEST_F(SurgerySecondVisitTest, SecondLayoutFollowsTheNewborn) {
    EXPECT_EQ(SurgeryScene::game, 1);
    EXPECT_EQ(SurgeryScene::operation, 1);
    EXPECT_FALSE(sprite("babyPicture")->isVisible());
    EXPECT_EQ(sprite("babyPicture")->getTag(), 1);
    EXPECT_FALSE(sprite("incision")->isVisible());
    EXPECT_EQ(frameShown(sprite("cutFrames"), "d", 6), 6);
    EXPECT_EQ(host().find("tongs"), nullptr);
    EXPECT_EQ(host().find("markerButton"), nullptr);
    EXPECT_EQ(sprite("picker2Lower")->getLocalZOrder(), 5);
    EXPECT_TRUE(sprite("picker2Upper")->isFlippedY());
    EXPECT_EQ(sprite("needle")->getParent(), sprite("stitchingMachine"));
    EXPECT_EQ(audio().timesPlayed("sounds/ToolsComingGoing.mp3"), 0);
}

// The spreaders jump in the first tick; only the upper one's call-back finds
// both in place. The cut then closes, frames counting down, and stich() runs
// 1.5 s after the build.
TEST_F(SurgerySecondVisitTest, SpreadersCloseTheCutThenTheMachineComes) {
    host().frame();
    EXPECT_EQ(position("picker2Lower"), Vec2(0.524792f * kW, 0.068827f * kH));
    EXPECT_EQ(position("picker2Upper"), Vec2(0.524792f * kW, 0.48341f * kH));
    std::vector<int> shown;
    engine::Sprite* cut = sprite("cutFrames");
    const int toStitching = 1 + framesUntil([&] {
                                if (shown.empty() || shown.back() != frameShown(cut, "d", 6))
                                    shown.push_back(frameShown(cut, "d", 6));
                                return state("isStitching") == 1;
                            });
    EXPECT_NEAR(toStitching, 90, 1);
    EXPECT_EQ(shown, (std::vector<int>{6, 5, 4, 3}));
    EXPECT_TRUE(sprite("incision")->isVisible());
    EXPECT_TRUE(sprite("stitchingMachine")->isVisible());
    EXPECT_TRUE(sprite("stitches")->isVisible());
    EXPECT_FALSE(sprite("needle")->isVisible());
    EXPECT_EQ(audio().timesPlayed("sounds/ToolsComingGoing.mp3"), 1);
    host().wait(1.05);
    EXPECT_EQ(cut->getOpacity(), 0);
    EXPECT_EQ(position("stitchingMachine"), Vec2(0.78125f * kW, 0.229167f * kH));
    EXPECT_EQ(position("tray"), Vec2(0.5f * kW, 0.054493f * kH));
}

TEST_F(SurgerySecondVisitTest, TenStitchesInOrderThenTheNewborn) {
    waitForStitching();
    host().wait(1.05);
    host().touchDown(position("stitchingMachine"));
    // The first drag sends the tray away; the needle shows, no point is under it yet.
    host().touchMove(position("stitchingMachine") + Vec2(-1, 0));
    EXPECT_EQ(sprite("incision")->getTag(), 0);
    EXPECT_TRUE(sprite("needle")->isVisible());
    EXPECT_EQ(state("stitchCount"), 0);
    EXPECT_EQ(audio().timesPlayed("sounds/ToolsComingGoing.mp3"), 2);

    // Point 2 before point 1 counts nothing.
    host().touchMove(fingerForStitch(1));
    EXPECT_EQ(state("stitchCount"), 0);

    engine::Sprite* stitches = sprite("stitches");
    for (int i = 0; i < 9; ++i) {
        host().touchMove(fingerForStitch(i));
        EXPECT_EQ(state("stitchCount"), i + 1);
        EXPECT_EQ(frameShown(stitches, "f", 10), i + 1);
        host().wait(1.05);  // the needle's turn
    }
    EXPECT_EQ(audio().timesPlayed("sounds/stitch.wav"), 9);
    EXPECT_EQ(audio().timesPlayed("sounds/ouch.wav"), 9);
    EXPECT_EQ(audio().timesPlayed("sounds/ToolsComingGoing.mp3"), 2) << "the tray left once";

    // The ninth and tenth points are one: the next move over it makes the tenth.
    host().touchMove(fingerForStitch(9) + Vec2(0.5f, 0));
    EXPECT_EQ(state("stitchCount"), 10);
    EXPECT_EQ(frameShown(stitches, "f", 10), 10);
    EXPECT_EQ(state("isStitching"), 0);
    EXPECT_FALSE(sprite("needle")->isVisible());
    EXPECT_EQ(audio().timesPlayed("sounds/sparkle.wav"), 1);
    const Vec2 machine = position("stitchingMachine");
    host().touchMove(machine + Vec2(-5, 0));
    host().touchUp(machine);

    host().clearRecords();
    const int toNewborn = framesUntil([&] { return std::string(game->screenName()) == "BabyScene"; });
    EXPECT_NEAR(toNewborn, 120 - 2, 1);
    EXPECT_TRUE(host().logged("move to BabyScene"));
}

// The machine follows only while the finger stays inside the box it had.
TEST_F(SurgerySecondVisitTest, ADragThatSlidesOffLeavesTheMachineBehind) {
    waitForStitching();
    host().wait(1.05);
    const Vec2 rest = position("stitchingMachine");
    host().touchDown(rest);
    host().touchMove(rest + Vec2(-20, 0));
    expectNear(position("stitchingMachine"), rest + Vec2(-20, 0));
    host().touchMove({40, 900});
    expectNear(position("stitchingMachine"), rest + Vec2(-20, 0));
    host().touchMove(rest);
    expectNear(position("stitchingMachine"), rest);
}
