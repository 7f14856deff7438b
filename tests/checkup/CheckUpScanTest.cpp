// The ultrasound with its clipped baby picture, and the ECG.
#include "CheckupFixture.h"
#include "screens/checkup/BabyLayer.h"

using namespace engine;
using Face = CheckUpScene::Face;

// The clip is 300 points wide and 190 high, from (354, 603) to (654, 793), and is already in place
// when the screen has been built.
TEST_F(CheckupTest, TheBabyPictureIsClippedToTheMonitorsScreen) {
    open();
    const auto& clip = scene->babyView->getScissorRect();
    // The rectangle is optional, so it is asserted before the lines below read it.
    ASSERT_TRUE(clip.has_value());
    EXPECT_NEAR(clip->minX(), 354, 0.01);
    EXPECT_NEAR(clip->minY(), 603, 0.01);
    EXPECT_NEAR(clip->maxX(), 654, 0.01);
    EXPECT_NEAR(clip->maxY(), 793, 0.01);
    ASSERT_NE(BabyLayer::baby, nullptr);
    // The same point at which the monitor comes to rest in the next test, so the picture lines up
    // with it.
    EXPECT_NEAR(BabyLayer::baby->getPositionX(), 494, 0.01);
    EXPECT_NEAR(BabyLayer::baby->getPositionY(), 683, 0.01);
    EXPECT_FLOAT_EQ(BabyLayer::baby->getScaleX(), 2.5f);
    EXPECT_FLOAT_EQ(BabyLayer::baby->getScaleY(), 2.0f);
}

// Tapping the icon only brings the probe; the first touch on the probe starts the scan. The
// finger's movement is then added to the probe and taken from the picture.
TEST_F(CheckupTest, TheProbePansTheBabyPictureTheOtherWay) {
    openReady();
    toSecondPage();
    tap(scene->ultrasoundIcon);
    clearRecords();
    audio().clear();

    const Vec2 onProbe = centre(scene->probe);
    mark();
    host().touchDown(onProbe);
    // The records were cleared just before, so both clicks belong to this one touch.
    EXPECT_EQ(played("sounds/click.mp3"), 2);
    EXPECT_EQ(scene->probe->getTag(), 1);
    // Disarmed while it is in use, and armed again once the probe has been put away.
    EXPECT_FALSE(scene->probeArmed);
    EXPECT_TRUE(faceIs(Face::Sad));
    runTo(0.3 - kFrame);
    // The picture waits until the monitor has slid in. Its clip rectangle stands at the final
    // place and does not travel, so an earlier picture would hang there without its monitor.
    EXPECT_FALSE(scene->babyView->isVisible());
    runTo(0.3 + kFrame);
    EXPECT_TRUE(scene->babyView->isVisible());
    EXPECT_NEAR(scene->monitor->getPositionX(), 494, 0.01);
    EXPECT_NEAR(scene->monitor->getPositionY(), 683, 0.01);

    // Kept as the reference, because the picture is checked by how far it moved and not by fixed
    // points.
    const Vec2 start = BabyLayer::baby->getPosition();
    host().touchMove(onProbe + Vec2(50, 0));
    EXPECT_NEAR(scene->probe->getPositionX(), onProbe.x + 50, 0.01);
    EXPECT_NEAR(BabyLayer::baby->getPositionX(), start.x - 50, 0.01);
    // Held at the edge of its rectangle, while the picture keeps moving.
    host().touchMove(onProbe + Vec2(150, 30));
    // The probe stops at x 483 although the finger went 150 points to the right. The picture
    // follows the finger's whole path and not the held probe, so it still moves by the full 150.
    EXPECT_NEAR(scene->probe->getPositionX(), 483.0f, 0.01);
    EXPECT_NEAR(BabyLayer::baby->getPositionX(), start.x - 150, 0.01);
    EXPECT_NEAR(BabyLayer::baby->getPositionY(), start.y - 30, 0.01);

    mark();
    host().touchUp(onProbe + Vec2(150, 30));
    EXPECT_TRUE(faceIs(Face::Neutral));
    EXPECT_EQ(scene->probe->getTag(), 0);
    EXPECT_EQ(played("sounds/ToolsComingGoing.mp3"), 1);
    runTo(0.3 - kFrame);
    EXPECT_EQ(scene->ultrasoundDone, 0);
    runTo(0.3 + kFrame);
    // Three things finish apart: the lift ends the scan, the task counts after 0.3 seconds when
    // the probe is away, and the monitor is off screen after 0.4.
    EXPECT_EQ(scene->ultrasoundDone, 1);
    EXPECT_TRUE(scene->canTakeTool);
    EXPECT_TRUE(scene->probeArmed);
    EXPECT_FALSE(scene->babyView->isVisible());
    EXPECT_FALSE(scene->probe->isVisible());
    EXPECT_NEAR(scene->probe->getPositionX(), 355.83f, 0.01);
    EXPECT_TRUE(scene->ultrasoundIcon->isVisible());
    runTo(0.4 + kFrame);
    EXPECT_NEAR(scene->monitor->getPositionX(), 1160, 0.01);

    // The next scan starts where this one left the picture.
    EXPECT_NEAR(BabyLayer::baby->getPositionX(), start.x - 150, 0.01);
}

TEST_F(CheckupTest, TheProbeOnTheBellyWaitsForItsOwnTouch) {
    openReady();
    toSecondPage();
    tap(scene->ultrasoundIcon);
    // A tap on the belly beside the probe must neither start the scan nor put the probe away, so
    // the tray stays locked.
    host().tap({250, 600});
    EXPECT_TRUE(scene->probe->isVisible());
    EXPECT_TRUE(scene->probeArmed);
    EXPECT_FALSE(scene->canTakeTool);
    // A tap ends the scan at once; it still counts.
    tap(scene->probe);
    host().wait(0.4);
    EXPECT_EQ(scene->ultrasoundDone, 1);
}

// The run has three steps: wire and monitor slide in within half a second, sound and task end at
// five seconds, and the tray is free when both are off screen again at 5.5.
TEST_F(CheckupTest, TheEcgRunsFiveSecondsAndFreesTheTrayHalfASecondLater) {
    openReady();
    toSecondPage();
    audio().clear();
    mark();
    tap(scene->ecgIcon);
    EXPECT_TRUE(loops("sounds/ecgsound.mp3"));
    EXPECT_EQ(played("sounds/ToolsComingGoing.mp3"), 1);

    runTo(0.5 + kFrame);
    EXPECT_NEAR(scene->ecgWire->getPositionY(), 339.91f, 0.01);
    EXPECT_NEAR(scene->ecgMonitor->getPositionX(), 494.35f, 0.01);
    runTo(5 - kFrame);
    EXPECT_TRUE(sounding("sounds/ecgsound.mp3"));
    EXPECT_EQ(scene->ecgDone, 0);
    runTo(5 + kFrame);
    EXPECT_FALSE(sounding("sounds/ecgsound.mp3"));
    EXPECT_EQ(scene->ecgDone, 1);
    EXPECT_EQ(played("sounds/sparkle.wav"), 1);
    EXPECT_EQ(played("sounds/ToolsComingGoing.mp3"), 2);
    // The task already counts here, but monitor and wire are still on their way out, so no other
    // tool may be taken yet.
    EXPECT_FALSE(scene->canTakeTool);
    runTo(5.5 + kFrame);
    EXPECT_TRUE(scene->canTakeTool);
    EXPECT_NEAR(scene->ecgMonitor->getPositionX(), 1134.35f, 0.01);
    EXPECT_NEAR(scene->ecgWire->getPositionY(), -1299.91f, 0.01);

    // The pulse runs on off screen; a second run adds a second one.
    EXPECT_EQ(scene->ecgPulse->getNumberOfRunningActions(), 1u);
    tap(scene->ecgIcon);
    EXPECT_EQ(scene->ecgPulse->getNumberOfRunningActions(), 2u);
}
