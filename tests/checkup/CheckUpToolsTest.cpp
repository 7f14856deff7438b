// Stethoscope, thermometer, oxygen mask and machine, and the tissue chain.
#include "CheckupFixture.h"

using namespace engine;
using Face = CheckUpScene::Face;

// reach sets the mark just before the move that meets the target, so the times below count from
// contact: in place by 0.3 s, heartbeat over and run counted at 3.3 s, back in the tray at 3.6 s.
// The touch that takes the tool off its icon also grabs it, hence tag 1 with no second touch.
TEST_F(CheckupTest, TheStethoscopeListensToTheHeartThenComesBack) {
    openReady();
    const Vec2 icon = centre(scene->stethoscopeIcon);
    host().touchDown(icon);
    EXPECT_EQ(scene->stethoscope->getTag(), 1);
    EXPECT_TRUE(scene->marker->isVisible());
    EXPECT_NEAR(scene->marker->getPositionX(), 381.02f, 0.05);
    EXPECT_NEAR(scene->marker->getPositionY(), 506.52f, 0.05);

    reach(scene->stethoscope, icon, {380, 500});
    EXPECT_TRUE(scene->stethoscopeBusy);
    EXPECT_TRUE(scene->heartBubble->isVisible());
    EXPECT_FALSE(scene->stethoscopeBubble->isVisible());
    EXPECT_FALSE(scene->marker->isVisible());
    EXPECT_TRUE(loops("sounds/heart beat.wav"));
    host().touchUp({380, 500});  // busy: the lifted finger changes nothing
    EXPECT_TRUE(scene->stethoscope->isVisible());

    // Moments are probed kFrame before and after, so a change that comes too early or too late
    // fails one of the two.
    runTo(0.3 + kFrame);
    EXPECT_NEAR(scene->stethoscope->getPositionX(), 367.02f, 0.05);
    runTo(3.3 - kFrame);
    EXPECT_TRUE(sounding("sounds/heart beat.wav"));
    EXPECT_EQ(scene->stethoscopeDone, 0);
    runTo(3.3 + kFrame);
    EXPECT_FALSE(sounding("sounds/heart beat.wav"));
    EXPECT_EQ(scene->stethoscopeDone, 1);
    EXPECT_EQ(played("sounds/sparkle.wav"), 1);
    EXPECT_FALSE(scene->heartBubble->isVisible());
    EXPECT_TRUE(faceIs(Face::Smile));
    // The run is counted before the tool is home; the tray stays locked for the last 0.3 s.
    EXPECT_FALSE(scene->canTakeTool);
    runTo(3.6 + kFrame);
    EXPECT_TRUE(scene->canTakeTool);
    EXPECT_FALSE(scene->stethoscopeBusy);
    EXPECT_FALSE(scene->stethoscope->isVisible());
    EXPECT_TRUE(scene->stethoscopeIcon->isVisible());
}

namespace {

// One row per tool, with pointers to members rather than sprites: openReady replaces the scene for
// each row, and a member pointer can be applied to whichever scene is current.
struct Held {
    const char* name;
    Sprite* CheckUpScene::*icon;
    Sprite* CheckUpScene::*tool;
    bool CheckUpScene::*busy;
    Vec2 farPoint;
    Vec2 heldAt;  // where the tool stands with the finger at farPoint
    // Near the corner opposite farPoint, to show both ends of a tool's range: the stethoscope
    // stops at 373.02, 572.52 for the one and 81.02, 68.52 for the other, while the thermometer
    // stands exactly at the finger.
    Vec2 otherPoint;
    Vec2 otherHeldAt;
};

// Only the stethoscope and the mask keep to a rectangle.
const Held kHeld[] = {
    {"stethoscope", &CheckUpScene::stethoscopeIcon, &CheckUpScene::stethoscope, &CheckUpScene::stethoscopeBusy, {620, 940}, {373.02f, 572.52f}, {2, 2}, {81.02f, 68.52f}},
    {"oxygen mask", &CheckUpScene::oxygenIcon, &CheckUpScene::oxygenMask, &CheckUpScene::oxygenMaskBusy, {620, 940}, {501.02f, 798.52f}, {2, 2}, {61.02f, 106.52f}},
    {"thermometer", &CheckUpScene::thermometerIcon, &CheckUpScene::thermometer, &CheckUpScene::thermometerBusy, {620, 940}, {620, 940}, {2, 2}, {2, 2}},
};

}  // namespace

// The finger lifts before a target is met, so each tool must go home with nothing counted as done
// and the face still sad.
TEST_F(CheckupTest, HeldToolsFollowTheFingerAndALiftedFingerSendsThemBack) {
    for (const Held& h : kHeld) {
        SCOPED_TRACE(h.name);
        openReady();
        // Read only after openReady, since the sprite belongs to the scene just opened.
        Sprite* tool = scene->*h.tool;
        host().touchDown(centre(scene->*h.icon));
        host().touchMove(h.farPoint);
        EXPECT_NEAR(tool->getPositionX(), h.heldAt.x, 0.05);
        EXPECT_NEAR(tool->getPositionY(), h.heldAt.y, 0.05);
        host().touchMove(h.otherPoint);
        EXPECT_NEAR(tool->getPositionX(), h.otherHeldAt.x, 0.05);
        EXPECT_NEAR(tool->getPositionY(), h.otherHeldAt.y, 0.05);

        host().touchUp(h.otherPoint);
        // Busy covers the way back too: still true right after the lift, it is clear 0.3 s later,
        // when the tool is hidden and its icon shown.
        EXPECT_TRUE(scene->*h.busy);
        EXPECT_EQ(tool->getTag(), 0);
        EXPECT_EQ(played("sounds/ToolsComingGoing.mp3"), 1);
        host().wait(0.3);
        EXPECT_FALSE(tool->isVisible());
        EXPECT_TRUE((scene->*h.icon)->isVisible());
        EXPECT_TRUE(scene->canTakeTool);
        EXPECT_FALSE(scene->*h.busy);
        EXPECT_TRUE(faceIs(Face::Sad));
        EXPECT_EQ(scene->stethoscopeDone + scene->oxygenDone + scene->thermometerDone, 0);
    }
}

TEST_F(CheckupTest, TheThermometerTakesTheTemperatureOnItsTimeline) {
    openReady();
    const Vec2 icon = centre(scene->thermometerIcon);
    host().touchDown(icon);
    reach(scene->thermometer, icon, {300, 620});
    EXPECT_TRUE(scene->thermometerBusy);
    EXPECT_TRUE(faceIs(Face::Neutral));
    // Contact has already parted the tool from the finger, so this lift doesn't send it back as it
    // would a held one.
    host().touchUp({300, 620});

    runTo(0.5 - kFrame);
    EXPECT_NEAR(scene->thermoReading1->getPositionX(), 1183.52f, 0.05);  // waiting off the right edge
    // The tolerance is wide because the turn is still under way; it stands at exactly 170 two
    // frames later.
    EXPECT_NEAR(scene->thermometer->getRotation(), 170, 6);
    runTo(0.5 + kFrame);
    // Shows only that the slide has begun; where it ends is checked at 0.8 s.
    EXPECT_LT(scene->thermoReading1->getPositionX(), 1183);
    EXPECT_FLOAT_EQ(scene->thermometer->getRotation(), 170);
    runTo(0.8 + kFrame);
    EXPECT_NEAR(scene->thermoReading1->getPositionX(), 543.53f, 0.05);
    runTo(1.3 - kFrame);
    EXPECT_EQ(played("sounds/fever thermometer.wav"), 0);
    runTo(1.3 + kFrame);
    EXPECT_EQ(played("sounds/fever thermometer.wav"), 1);
    EXPECT_FALSE(scene->thermoReading1->isVisible());
    EXPECT_TRUE(scene->thermoReading2->isVisible());
    runTo(1.8 + kFrame);
    EXPECT_FALSE(scene->thermoReading2->isVisible());
    EXPECT_TRUE(scene->thermoReading3->isVisible());
    runTo(2.3 - kFrame);
    EXPECT_FALSE(scene->canTakeTool);
    runTo(2.3 + kFrame);
    EXPECT_TRUE(scene->canTakeTool);  // a second before the thermometer is back
    EXPECT_FALSE(sounding("sounds/fever thermometer.wav"));
    runTo(3.3 - kFrame);
    EXPECT_EQ(scene->thermometerDone, 0);
    runTo(3.3 + kFrame);
    EXPECT_EQ(scene->thermometerDone, 1);
    EXPECT_TRUE(faceIs(Face::Smile));
    EXPECT_EQ(played("sounds/sparkle.wav"), 1);
    runTo(3.6 + kFrame);
    EXPECT_FALSE(scene->thermometer->isVisible());
    EXPECT_TRUE(scene->thermometerIcon->isVisible());
    EXPECT_FALSE(scene->thermometerBusy);
    EXPECT_NEAR(scene->thermoReading3->getPositionX(), 1247.53f, 0.05);
    // The rotation is checked after the thermometer was found hidden at 3.6 s; it must be 0 again
    // for the next time the tool is taken.
    runTo(3.8 + kFrame);
    EXPECT_FLOAT_EQ(scene->thermometer->getRotation(), 0);
}

// Brings a ready screen to the point where the machine is running. It returns as the switch is
// pressed, so callers must still wait out the 3 s run before they look at its results.
class CheckupOxygenTest : public CheckupTest {
protected:
    // The mask onto the mouth, then the machine's switch once it has slid in.
    void giveOxygen() {
        const Vec2 icon = centre(scene->oxygenIcon);
        host().touchDown(icon);
        reach(scene->oxygenMask, icon, {330, 700});
        host().touchUp({330, 700});
        // The machine is in place 1 s after contact, so 1.1 s leaves a margin. The switch moves
        // with it, so its centre has to be read after this wait.
        host().wait(1.1);
        host().tap(centre(scene->machineSwitch));
    }
};

// Two timelines: the first counts from the mask's contact and brings the machine in, the second
// from the press of the switch and covers the run.
TEST_F(CheckupTest, TheOxygenMachineRunsOnceItsSwitchIsPressed) {
    openReady();
    const Vec2 icon = centre(scene->oxygenIcon);
    host().touchDown(icon);
    reach(scene->oxygenMask, icon, {330, 700});
    // Contact arms the switch and the press disarms it, so one mask on the mouth gives one run.
    EXPECT_TRUE(scene->switchArmed);
    EXPECT_TRUE(scene->oxygenMaskBusy);
    EXPECT_FALSE(scene->oxygenBubble->isVisible());
    host().touchUp({330, 700});
    runTo(1.0 + kFrame);
    EXPECT_NEAR(scene->oxygenMachine->getPositionX(), 548.28f, 0.05);
    EXPECT_NEAR(scene->oxygenMask->getPositionX(), 399.02f, 0.05);

    // Hit in the machine's own space.
    const Vec2 switchAt = centre(scene->machineSwitch);
    EXPECT_NEAR(switchAt.x, 494, 0.5);
    // Starts the second timeline; the 3, 4.6 and 5 s below count from the press.
    mark();
    host().touchDown(switchAt);
    host().touchUp(switchAt);
    EXPECT_FALSE(scene->switchArmed);
    EXPECT_EQ(played("sounds/click.mp3"), 3);  // take, grab, switch
    EXPECT_TRUE(loops("sounds/pump.wav"));
    EXPECT_TRUE(sounding("sounds/pump.wav"));
    EXPECT_FALSE(scene->canTakeTool);

    runTo(3 - kFrame);
    EXPECT_EQ(scene->oxygenDone, 0);
    EXPECT_EQ(scene->steam->getOpacity(), 255);
    runTo(3 + kFrame);
    EXPECT_EQ(scene->oxygenDone, 1);
    EXPECT_FALSE(sounding("sounds/pump.wav"));
    EXPECT_TRUE(scene->tissueBoxUnlocked);
    EXPECT_GT(scene->tissueBoxIcon->getNumberOfRunningActions(), 0u);  // it pulses
    EXPECT_TRUE(faceIs(Face::Neutral));
    EXPECT_EQ(scene->machinePump->getNumberOfRunningActions(), 0u);
    runTo(4.6);
    EXPECT_TRUE(scene->canTakeTool);
    EXPECT_FALSE(scene->oxygenMask->isVisible());
    EXPECT_TRUE(scene->oxygenIcon->isVisible());
    EXPECT_FLOAT_EQ(scene->oxygenMachine->getPositionX(), 1111);
    EXPECT_FLOAT_EQ(scene->noseDrip->getScaleY(), 1);
    EXPECT_GT(scene->steam->getOpacity(), 0);  // the steam outlasts the run by 2 s
    runTo(5 + kFrame);
    EXPECT_EQ(scene->steam->getOpacity(), 0);
}

// The drip starts at opacity 255 and loses 3 for each move over it, so 255 / 3 = 85 moves wipe it
// away.
TEST_F(CheckupOxygenTest, TheTissueFromTheTrayWipesTheNoseIn85Moves) {
    openReady();
    giveOxygen();
    host().wait(3.5);
    // The finished run is what unlocks the tissue box, so without it the steps below would mean
    // nothing.
    ASSERT_EQ(scene->oxygenDone, 1);

    tap(scene->tissueBoxIcon);
    EXPECT_TRUE(scene->tissueTrayShown);
    EXPECT_FALSE(scene->tissueBoxUnlocked);
    EXPECT_FALSE(scene->canTakeTool);
    EXPECT_EQ(scene->tissueBoxIcon->getNumberOfRunningActions(), 0u);
    host().wait(1.1);
    EXPECT_NEAR(scene->tissueTray->getPositionY(), 117.91f, 0.05);

    // Where the tissue overlaps the box: the same touch takes it out and grabs it.
    const Vec2 onBoth{360, 225};
    host().touchDown(onBoth);
    EXPECT_FALSE(scene->tissueTrayShown);
    EXPECT_TRUE(scene->tissue->isVisible());
    EXPECT_FALSE(scene->boxTissue->isVisible());
    EXPECT_EQ(scene->tissue->getTag(), 1);
    host().touchUp(onBoth);  // no release: it keeps following
    EXPECT_EQ(scene->tissue->getTag(), 1);

    // A move that misses the drip must not wipe it: the opacity is still 255 afterwards.
    host().touchDown({316, 600});  // just below the drip
    host().touchMove({316, 600});
    EXPECT_EQ(scene->noseDrip->getOpacity(), 255);
    // 84 moves leave 255 - 84 * 3 = 3, one move short of done.
    for (int i = 0; i < 84; ++i) host().touchMove({i % 2 ? 316.0f : 318.0f, 680});
    EXPECT_EQ(scene->noseDrip->getOpacity(), 3);
    EXPECT_EQ(scene->tissueDone, 0);
    // The 85th move repeats the last point of the loop and still counts: it is the number of moves
    // that wipes, not the distance.
    host().touchMove({316, 680});
    EXPECT_EQ(scene->tissueDone, 1);
    EXPECT_TRUE(scene->canTakeTool);
    EXPECT_TRUE(faceIs(Face::Smile));
    EXPECT_EQ(scene->tissue->getTag(), 0);
    // The wiped drip is gone by its height, while its opacity is already back at 255; a later run
    // need only restore the scale to start a full wipe again.
    EXPECT_FLOAT_EQ(scene->noseDrip->getScaleY(), 0);
    EXPECT_EQ(scene->noseDrip->getOpacity(), 255);
    host().touchUp({316, 680});
    host().wait(0.6);
    // The tissue is parked at x 1111 but left visible, unlike the tools that hide when they are
    // back.
    EXPECT_FLOAT_EQ(scene->tissue->getPositionX(), 1111);
    EXPECT_TRUE(scene->tissue->isVisible());

    // A second oxygen run brings the tissue back where it can be grabbed at once.
    giveOxygen();
    host().wait(3.5);
    EXPECT_TRUE(scene->tissueBoxUnlocked);
    EXPECT_TRUE(scene->tissue->isVisible());
    EXPECT_NEAR(scene->tissue->getPositionX(), 368, 0.05);
    // No tap on the box this time: the tissue is already out, so the first touch on it grabs it.
    host().touchDown(centre(scene->tissue));
    EXPECT_EQ(scene->tissue->getTag(), 1);
}
