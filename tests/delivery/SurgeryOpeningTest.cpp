// The first visit's end: spreaders, the zoom of the whole stage, the clamps,
// and the move to the door.
#include <vector>

#include "DeliveryFixture.h"
#include "engine/render/SpriteFrameCache.h"

using engine::Vec2;

namespace {

constexpr float kW = 640, kH = 960;

// The number n of the frame "d<n>.png" the sprite shows, or 0.
int cutFrameShown(engine::Sprite* sprite) {
    for (int n = 1; n <= 6; ++n)
        if (sprite->getSpriteFrame() ==
            engine::SpriteFrameCache::getInstance()->spriteFrameByName("d" + std::to_string(n) + ".png"))
            return n;
    return 0;
}

}  // namespace

class SurgeryOpeningTest : public DeliveryTest {
protected:
    void SetUp() override {
        DeliveryTest::SetUp();
        open("SurgeryScene");
        markTheCut();
        disinfect();
        cutTheLines();
        removeTheBlood();
    }
    engine::Node* stage() { return game->screen(); }
};

TEST_F(SurgeryOpeningTest, SpreaderButtonsSwapSidesAndShowTheirSpreaders) {
    EXPECT_EQ(position("picker2UpperButton"), Vec2(0.321667f * kW, 0.11466f * kH));
    EXPECT_EQ(position("picker2LowerButton"), Vec2(0.624792f * kW, 0.11466f * kH));
    host().tap(boxCentre("picker2LowerButton"));
    EXPECT_FALSE(sprite("picker2LowerButton")->isVisible());
    EXPECT_TRUE(sprite("picker2Lower")->isVisible());
    EXPECT_EQ(position("picker2Lower"), Vec2(0.331042f * kW, 0.224923f * kH));
    EXPECT_EQ(state("isPicker2LowerReady"), 1) << "the button's tap does not also send the spreader";
}

// The zoom waits for the second spreader, whichever it is.
TEST_F(SurgeryOpeningTest, OneSpreaderAloneDoesNothingMore) {
    host().tap(boxCentre("picker2UpperButton"));
    host().tap(boxCentre("picker2Upper"));
    host().wait(3);
    EXPECT_EQ(position("picker2Upper"), Vec2(0.524792f * kW, 0.43966f * kH));
    EXPECT_EQ(stage()->getScale(), 1.0f);
    EXPECT_EQ(sprite("tray")->getScale(), 1.0f);
}

TEST_F(SurgeryOpeningTest, BothSpreadersZoomTheStageAndOpenTheCut) {
    host().tap(boxCentre("picker2LowerButton"));
    host().tap(boxCentre("picker2Lower"));
    host().tap(boxCentre("picker2UpperButton"));
    host().tap(boxCentre("picker2Upper"));
    const int toTarget = framesUntil([&] { return position("picker2Upper") == Vec2(0.524792f * kW, 0.43966f * kH); });
    EXPECT_NEAR(toTarget, 60 - 1, 1);

    EXPECT_NEAR(framesUntil([&] { return stage()->getScale() == 2.0f; }), 120, 1);
    EXPECT_EQ(stage()->getPosition(), Vec2(0.005f * kW, 0.3f * kH));
    EXPECT_EQ(sprite("tray")->getScale(), 0.5f);
    for (Vec2 p : {Vec2(0, 0), Vec2(320, 480), Vec2(100, 700)}) {
        const Vec2 drawn = stage()->convertToWorldSpace(p);
        EXPECT_NEAR(drawn.x, 2 * p.x - 316.8f, 1e-3);
        EXPECT_NEAR(drawn.y, 2 * p.y - 192, 1e-3);
    }

    // zoom() half a second later: the cut opens over 1.8 s, frames counting up.
    engine::Sprite* cut = sprite("cutFrames");
    std::vector<int> shown;
    EXPECT_NEAR(framesUntil([&] { return !sprite("incision")->isVisible(); }), 30, 1);
    EXPECT_FALSE(sprite("cutLines[1]")->isVisible());
    EXPECT_EQ(sprite("markLineLeft")->getOpacity(), 0);
    for (int frame = 0; frame < 120; ++frame) {
        if (shown.empty() || shown.back() != cutFrameShown(cut)) shown.push_back(cutFrameShown(cut));
        host().frame();
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(position("picker2Upper"), Vec2(0.524792f * kW, 0.46341f * kH));
    EXPECT_EQ(position("picker2Lower"), Vec2(0.524792f * kW, 0.079827f * kH));
    // picker2 ran at once: the tray has brought the clamps.
    EXPECT_EQ(position("tray"), Vec2(0.484375f * kW, 0.122993f * kH));
    EXPECT_EQ(state("isPicker1AButtonActive"), 1);
    EXPECT_TRUE(sprite("picker1AButton")->isVisible());
    EXPECT_FALSE(sprite("picker1A")->isVisible());
}

// Touches are compared with the tray's box in the layer's own space, not
// with where the zoomed tray is drawn; one touch there does all four tests.
TEST_F(SurgeryOpeningTest, OneTouchOnTheTrayTakesAndPlacesBothClamps) {
    spreadTheCut();
    const engine::Rect box = sprite("tray")->getBoundingBox();
    EXPECT_NEAR(box.midX(), 310, 0.01);
    EXPECT_NEAR(box.midY(), 118.07, 0.01);
    EXPECT_NEAR(box.size.width, 320, 0.01);
    const engine::Rect drawn = sprite("tray")->getWorldBoundingBox();
    EXPECT_NEAR(drawn.midX(), 303.2, 0.01);
    EXPECT_NEAR(drawn.midY(), 44.15, 0.01);

    audio().clear();
    host().clearRecords();
    host().tap({drawn.midX(), drawn.midY()});
    EXPECT_EQ(state("isPicker1AButtonActive"), 1) << "where the tray is drawn is not where it is hit";
    EXPECT_TRUE(host().logged("p1"));
    EXPECT_TRUE(host().logged("p2"));

    clampTheWound();
    EXPECT_TRUE(host().logged("picker"));
    EXPECT_TRUE(host().logged("picker2"));
    EXPECT_EQ(audio().timesPlayed("sounds/click.mp3"), 4);
    EXPECT_EQ(state("isPicker1AButtonActive"), 0);
    EXPECT_EQ(state("isPicker1BButtonActive"), 0);
    EXPECT_EQ(state("isPicker1AReady"), 0);
    EXPECT_EQ(state("isPicker1BReady"), 0);
    EXPECT_TRUE(sprite("picker1A")->isVisible());
    EXPECT_FALSE(sprite("picker1BButton")->isVisible());

    // Both arrive in the same tick; clip() goes on once, for the later one.
    host().wait(1.0);
    EXPECT_EQ(sprite("picker1A")->getRotation(), 90);
    EXPECT_EQ(sprite("picker1B")->getRotation(), -90);
    host().wait(1.0);
    EXPECT_EQ(position("woundLeft"), Vec2(0.21722f * kW, 0.273462f * kH));
    EXPECT_EQ(position("woundRight"), Vec2(0.777917f * kW, 0.285493f * kH));
    EXPECT_EQ(audio().timesPlayed("sounds/ToolsComingGoing.mp3"), 1);

    host().clearRecords();
    const int toDoor = framesUntil([&] { return std::string(game->screenName()) == "OperationScene1"; });
    // clip() ran 58 frames into the first wait; baby() follows it by 4.5 s.
    EXPECT_NEAR(toDoor, 270 - 62, 1);
    EXPECT_TRUE(host().logged("move to OperationScene1"));
}
