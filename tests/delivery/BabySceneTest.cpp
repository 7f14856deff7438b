// The newborn: the cord on the first visit, the germ spot on the second.
#include "DeliveryFixture.h"

using engine::Vec2;

namespace {

// The stage size by which the expected marker positions are scaled: 0.718008 * 640 is about 459.5.
constexpr float kW = 640, kH = 960;

}  // namespace

TEST_F(DeliveryTest, EveryBuildMarksTheNewbornSeenAndCries) {
    open("BabyScene");
    EXPECT_EQ(BabyScene::screen, 1);
    EXPECT_TRUE(sounding("sounds/Baby Cry-1.wav"));
    // Reads the last recorded audio event, so the cry must also be the last thing the build asks
    // of the audio.
    EXPECT_TRUE(audio().events().back().loop);
    EXPECT_TRUE(sprite("m3Picture")->isVisible());
    EXPECT_FALSE(sprite("m2Picture")->isVisible());
    EXPECT_FALSE(sprite("m1Picture")->isVisible());
    EXPECT_TRUE(sprite("background")->isFlippedX());
    EXPECT_EQ(sprite("clampTwoPlaced")->getRotation(), -150);
    EXPECT_EQ(sprite("scissorsBlade")->getParent(), sprite("scissors"));
    EXPECT_EQ(host().find("germSpot"), nullptr);
    EXPECT_EQ(state("isClampOneAvailable"), 1);
}

// The eyelid shows 0.4 s, then hides for 4 s.
TEST_F(DeliveryTest, TheNewbornBlinks) {
    open("BabyScene");
    engine::Sprite* eyelid = sprite("eyelid");
    // Frames run at 60 a second: 0.4 s is 24 and 4 s is 240. The second count starts where the
    // first one stopped, so the order of these two lines matters.
    EXPECT_NEAR(framesUntil([&] { return eyelid->getOpacity() == 0; }), 24, 1);
    EXPECT_NEAR(framesUntil([&] { return eyelid->getOpacity() == 255; }), 240, 1);
}

TEST_F(DeliveryTest, ClampsAndScissorsComeInOrder) {
    open("BabyScene");
    // The second clamp and the scissors cannot be taken yet.
    host().touchDown(position("clampTwo"));
    // The drag goes right onto the cord, where a clamp that could be taken would be placed. The
    // lift after each attempt ends that touch before the next one begins.
    host().touchMove(position("cord"));
    EXPECT_EQ(state("isDraggingClampTwo"), 0);
    host().touchUp(position("cord"));
    host().touchDown(position("scissors"));
    EXPECT_EQ(state("isDraggingScissors"), 0);
    host().touchUp(position("scissors"));

    // Taken off-centre, the clamp's centre still goes to the finger; let go
    // short, it stays, no longer pulsing, and can be taken again.
    host().touchDown(position("clampOne") + Vec2(10, 30));
    EXPECT_EQ(audio().timesPlayed("sounds/click.mp3"), 1);
    host().touchMove({200, 200});
    expectNear(position("clampOne"), {200, 200});
    host().touchUp({200, 200});
    // Measured after the release and again half a second later; a pulse still running would have
    // changed the scale in between.
    const float scale = sprite("clampOne")->getScale();
    host().wait(0.5);
    EXPECT_EQ(sprite("clampOne")->getScale(), scale);
    EXPECT_EQ(state("isClampOneAvailable"), 1);

    // Any overlap with the cord places it.
    const engine::Rect cord = sprite("cord")->getBoundingBox();
    const engine::Size clamp = sprite("clampOne")->getBoundingBox().size;
    host().touchDown(position("clampOne"));
    // With its centre here, the clamp's right edge lies one unit inside the cord's left edge. For
    // a clamp 100 wide and a cord starting at 300, the centre is 251 and the edge 301.
    host().touchMove({cord.minX() - clamp.width / 2 + 1, cord.midY()});
    EXPECT_EQ(state("isClampOneAvailable"), 0);
    EXPECT_FALSE(sprite("m3Picture")->isVisible());
    EXPECT_TRUE(sprite("m2Picture")->isVisible());
    host().touchUp(position("clampOne"));
    // The clamp is placed by the move, before the finger lifts, so the one second of 60 frames
    // runs from there. The move and the lift have already used two of them.
    EXPECT_NEAR(framesUntil([&] { return state("isClampTwoAvailable") == 1; }), 60 - 2, 1);
    EXPECT_FALSE(sprite("clampOne")->isVisible());
    EXPECT_TRUE(sprite("clampOnePlaced")->isVisible());
    EXPECT_EQ(position("marker"), Vec2(0.718008f * kW, 0.359502f * kH));
    EXPECT_EQ(audio().timesPlayed("sounds/pluck.wav"), 1);
    EXPECT_EQ(state("isScissorsAvailable"), 0);

    host().touchDown(position("clampTwo"));
    host().touchMove(position("cord"));
    host().touchUp(position("cord"));
    EXPECT_NEAR(framesUntil([&] { return state("isScissorsAvailable") == 1; }), 60 - 2, 1);
    EXPECT_TRUE(sprite("clampTwoPlaced")->isVisible());
    EXPECT_EQ(position("marker"), Vec2(0.452383f * kW, 0.451169f * kH));
}

// The scissors cut on a point: the fixed cut point inside the blades' box.
TEST_F(DeliveryTest, ScissorsCutOnTheCutPointThenTheSurgeryCloses) {
    open("BabyScene");
    clampAndCutTheCord();
    // The first clamp swapped m3Picture for m2Picture; the cut swaps them back.
    EXPECT_TRUE(sprite("m3Picture")->isVisible());
    EXPECT_FALSE(sprite("m2Picture")->isVisible());
    EXPECT_EQ(state("isScissorsAvailable"), 0);
    EXPECT_TRUE(sounding("sounds/Baby Cry-1.wav"));
    // The cut happens on the helper's last move and the lift has used one frame, hence 60 - 1. The
    // crying is checked on both sides of this wait, so the checks cannot change places with it.
    EXPECT_NEAR(framesUntil([&] { return !sprite("scissors")->isVisible(); }), 60 - 1, 1);
    EXPECT_FALSE(sounding("sounds/Baby Cry-1.wav")) << "the snip ends the crying";
    EXPECT_EQ(audio().timesPlayed("sounds/scisorsound.mp3"), 1);
    EXPECT_TRUE(sprite("cutScissors")->isVisible());
    EXPECT_NEAR(framesUntil([&] { return std::string(game->screenName()) == "SurgeryScene"; }), 30, 1);
    EXPECT_EQ(SurgeryScene::game, 1) << "the surgery built its closing";
}

TEST_F(DeliveryTest, SecondLayoutWaitsForOneTapOnTheGermSpot) {
    // Must be set before open, because the build chooses its layout by it. The fixture's SetUp has
    // put it back to 0.
    SurgeryScene::game = 1;
    open("BabyScene");
    EXPECT_EQ(host().find("cord"), nullptr);
    EXPECT_EQ(sprite("germSpot")->getTag(), 1);
    EXPECT_EQ(sprite("hand")->getLocalZOrder(), 5);
    const Vec2 spot = position("germSpot");
    host().tap(spot);
    // The tag goes from 1 to 0 with the first tap, and the click count below shows that the second
    // tap found nothing to do.
    EXPECT_EQ(sprite("germSpot")->getTag(), 0);
    EXPECT_FALSE(sprite("hand")->isVisible());
    host().tap(spot);
    EXPECT_EQ(audio().timesPlayed("sounds/click.mp3"), 1) << "a second tap does nothing";
    host().wait(1.0);
    EXPECT_EQ(position("zoomInPicture"), spot);
    // 64 frames since the tap (two taps and the wait); germGame follows it by 4.5 s.
    const int toGerms = 64 + framesUntil([&] { return std::string(game->screenName()) == "GermsLayer"; });
    // 270 frames are 4.5 s. The 64 already spent are 60 for the wait and two for each tap, so
    // framesUntil should add about 206. Its -1 for a condition never met gives 63 and fails here
    // too.
    EXPECT_NEAR(toGerms, 270, 1);
    EXPECT_FALSE(sounding("sounds/Baby Cry-1.wav")) << "the germ screen stops the crying";
}
