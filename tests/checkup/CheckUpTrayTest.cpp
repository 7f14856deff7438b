// The tray: icons hit where they are drawn, the two pages, and the lock that
// lets one tool out at a time.
#include "CheckupFixture.h"

using namespace engine;

namespace {
// Resting heights of trayButtons 0 to 4 and, in kPage2, 5 to 9. A page that has left downwards
// lies 1000 below its own heights.
constexpr float kPage1[] = {164.52f, 320.53f, 486.12f, 649.32f, 812.52f};
constexpr float kPage2[] = {66.92f, 230.12f, 386.13f, 551.72f, 714.92f};
}  // namespace

// The same point is tapped with page 1 above the screen and again with it below; neither tap may
// take the stethoscope, whose place this is only while the page is in.
TEST_F(CheckupTest, IconsAreHitWhereTheirButtonsHaveTakenThem) {
    // Plain open, not openReady, because the first tap has to come before the buttons have slid
    // in.
    open();
    const Vec2 stethoscopeLanding{55, 486};
    host().tap(stethoscopeLanding);  // the buttons are still above the top edge
    EXPECT_FALSE(scene->stethoscope->isVisible());
    EXPECT_TRUE(scene->canTakeTool);

    host().wait(1.2);
    toSecondPage();
    // Height 486 also falls between page 2's buttons at 386.13 and 551.72, so nothing else is
    // taken.
    host().tap(stethoscopeLanding);  // page 1 has gone below the bottom edge
    EXPECT_FALSE(scene->stethoscope->isVisible());
    EXPECT_TRUE(scene->canTakeTool);

    host().tap({55, 386});  // the ultrasound icon of page 2
    EXPECT_TRUE(scene->probe->isVisible());
}

TEST_F(CheckupTest, ArrowsSwapThePages) {
    openReady();
    tap(scene->downArrow);
    EXPECT_EQ(played("sounds/btn_click.wav"), 1);
    EXPECT_EQ(played("sounds/ToolsComingGoing.mp3"), 1);
    EXPECT_FALSE(scene->downArrow->isVisible());
    EXPECT_TRUE(scene->upArrow->isVisible());
    host().wait(1.5);
    for (int i = 0; i < 5; ++i) {
        // Button 0, for one, ends at 164.52 - 1000 = -835.48.
        EXPECT_NEAR(scene->trayButtons[i]->getPositionY(), kPage1[i] - 1000, 0.05) << i;
        EXPECT_NEAR(scene->trayButtons[5 + i]->getPositionY(), kPage2[i], 0.05) << 5 + i;
        EXPECT_FLOAT_EQ(scene->trayButtons[5 + i]->getScaleY(), 1);
    }

    tap(scene->upArrow);
    EXPECT_TRUE(scene->downArrow->isVisible());
    EXPECT_FALSE(scene->upArrow->isVisible());
    host().wait(1.5);
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(scene->trayButtons[i]->getPositionY(), kPage1[i], 0.05) << i;
}

// A press fixes each button's goal as its height at that moment plus 1000, not as its place on the
// page, so a press in mid-slide leaves the page displaced.
TEST_F(CheckupTest, AnArrowPressedMidSlideMovesTheButtonsAPageFromWhereTheyAre) {
    openReady();
    tap(scene->downArrow);
    host().wait(0.2);
    float before[5];
    // Must be read before the second press, which takes its goals from these heights.
    for (int i = 0; i < 5; ++i) before[i] = scene->trayButtons[i]->getPositionY();
    tap(scene->upArrow);
    host().wait(2);
    // The first page's buttons set off up only after their way down has ended.
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(scene->trayButtons[i]->getPositionY(), before[i] + 1000, 0.05) << i;
    // Button 0 was caught most of the way down, so it comes back too high.
    EXPECT_GT(scene->trayButtons[0]->getPositionY(), kPage1[0] + 100);
}

namespace {

using Face = CheckUpScene::Face;

// One row per tool for the lock test; the member pointers are applied to the scene that openReady
// makes for that row.
struct Tool {
    const char* name;
    engine::Sprite* CheckUpScene::*icon;
    engine::Sprite* CheckUpScene::*tool;
    engine::Sprite* CheckUpScene::*otherIcon;  // on the same page
    bool secondPage;
    bool backAfterTap;  // the taking tap also grabs it, and the lifted finger sends it back
    // The face 0.4 s after the tap, whether the tool is back by then or still out.
    Face faceAfter;
};

const Tool kTools[] = {
    {"thermometer", &CheckUpScene::thermometerIcon, &CheckUpScene::thermometer, &CheckUpScene::stethoscopeIcon, false, true, Face::Sad},
    {"stethoscope", &CheckUpScene::stethoscopeIcon, &CheckUpScene::stethoscope, &CheckUpScene::oxygenIcon, false, true, Face::Sad},
    {"oxygen mask", &CheckUpScene::oxygenIcon, &CheckUpScene::oxygenMask, &CheckUpScene::thermometerIcon, false, true, Face::Sad},
    {"cotton", &CheckUpScene::cottonIcon, &CheckUpScene::cotton, &CheckUpScene::sprayIcon, true, true, Face::Neutral},
    {"cream tube", &CheckUpScene::creamIcon, &CheckUpScene::creamTube, &CheckUpScene::cottonIcon, true, true, Face::Sad},
    {"spray", &CheckUpScene::sprayIcon, &CheckUpScene::spray, &CheckUpScene::creamIcon, true, true, Face::Smile},
    {"probe", &CheckUpScene::ultrasoundIcon, &CheckUpScene::probe, &CheckUpScene::sprayIcon, true, false, Face::Neutral},
};

}  // namespace

// Each tool is tapped on its icon, then a neighbour on the same page is tapped while the first is
// out or on its way back. The neighbour has to stay in the tray.
TEST_F(CheckupTest, TakingAToolLocksTheTrayUntilItIsBack) {
    for (const Tool& t : kTools) {
        SCOPED_TRACE(t.name);
        openReady();
        if (t.secondPage) toSecondPage();
        Sprite* icon = scene->*t.icon;
        Sprite* tool = scene->*t.tool;
        tap(icon);
        EXPECT_EQ(played("sounds/click.mp3"), t.backAfterTap ? 2 : 1);  // taking, and grabbing in the same touch
        EXPECT_FALSE(scene->canTakeTool);
        EXPECT_FALSE(icon->isVisible());
        EXPECT_TRUE(tool->isVisible());

        tap(scene->*t.otherIcon);
        EXPECT_TRUE((scene->*t.otherIcon)->isVisible());

        host().wait(0.4);
        // One flag decides all three: a returned tool frees the tray, shows its icon and hides
        // itself, while the probe stays out and keeps the tray locked.
        EXPECT_EQ(scene->canTakeTool, t.backAfterTap);
        EXPECT_EQ(icon->isVisible(), t.backAfterTap);
        EXPECT_EQ(tool->isVisible(), !t.backAfterTap);
        EXPECT_TRUE(faceIs(t.faceAfter));
    }
}

// The probe's tag stays 0 after the tap, so it isn't following the finger and the lift can't send
// it back.
TEST_F(CheckupTest, TheProbeIsShownOnTheBellyWithoutBeingGrabbed) {
    openReady();
    toSecondPage();
    tap(scene->ultrasoundIcon);
    EXPECT_TRUE(scene->probe->isVisible());
    EXPECT_EQ(scene->probe->getTag(), 0);
    EXPECT_TRUE(scene->probeArmed);
    EXPECT_NEAR(scene->probe->getPositionX(), 355.83f, 0.05);
}

// The lock holds back the icons but not the arrows, and changing the page doesn't release it.
TEST_F(CheckupTest, ArrowsStillWorkWhileAToolIsOut) {
    openReady();
    toSecondPage();
    tap(scene->ultrasoundIcon);
    tap(scene->upArrow);
    EXPECT_TRUE(scene->downArrow->isVisible());
    EXPECT_FALSE(scene->canTakeTool);
}

// Locked, the box gives no sign at all: no click, no tray, no pulse. The pulse starts when an
// oxygen run unlocks it.
TEST_F(CheckupTest, TheTissueBoxIconWaitsForTheFirstOxygenRun) {
    openReady();
    tap(scene->tissueBoxIcon);
    EXPECT_TRUE(scene->canTakeTool);
    EXPECT_FALSE(scene->tissueTrayShown);
    EXPECT_EQ(played("sounds/click.mp3"), 0);
    EXPECT_EQ(scene->tissueBoxIcon->getNumberOfRunningActions(), 0u);
}

// The icon isn't hidden during a run, so canTakeTool alone keeps a second tap from starting the
// sound again.
TEST_F(CheckupTest, TheEcgIconStaysAndCanRunAgainOnceTheTrayIsFree) {
    openReady();
    toSecondPage();
    tap(scene->ecgIcon);
    EXPECT_TRUE(scene->ecgIcon->isVisible());
    EXPECT_FALSE(scene->canTakeTool);
    EXPECT_EQ(played("sounds/click.mp3"), 0);
    EXPECT_TRUE(faceIs(CheckUpScene::Face::Smile));
    tap(scene->ecgIcon);
    EXPECT_EQ(played("sounds/ecgsound.mp3"), 1);  // locked during the run

    // Long enough for the run to end and free the tray.
    host().wait(5.6);
    tap(scene->ecgIcon);
    EXPECT_EQ(played("sounds/ecgsound.mp3"), 2);
}
