// The check-up's stage: layout, build-time actions, faces, the completion
// check, and the ways out.
#include "CheckupFixture.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "screens/checkup/BabyLayer.h"

using namespace engine;

namespace {

// The expected settings of one named node. The position counts from the parent's corner, so a
// button's icon has small numbers although it may stand high on the screen. The two scales are
// kept apart because some nodes start flat, such as noseDrip with 1 and 0.
struct Row {
    const char* name;
    Vec2 at;  // in the parent's space, design points
    int z;
    Vec2 anchor;
    bool visible;
    int opacity;
    float scaleX, scaleY;
    const char* parent;
};

// The rows with settings of their own; a wrong fraction or a lost setting moves a hit area.
const Row kRows[] = {
    {"noseDrip", {316, 702}, 0, {0.5f, 0.9f}, true, 255, 1, 0, "CheckUpScene"},
    {"creamBlob", {320, 243}, 0, {0.5f, 0.5f}, true, 0, 0.2f, 0.2f, "CheckUpScene"},
    {"wound", {528, 406}, 0, {0.2f, 0.5f}, true, 255, 1, 1, "CheckUpScene"},
    {"grid", {320, -86}, 4, {0.5f, 0.5f}, true, 255, 1, 1, "CheckUpScene"},
    {"oxygenIcon", {55.02f, 60.52f}, 0, {0.5f, 0.5f}, true, 255, 1, 1, "trayButtons[4]"},
    {"injectionIcon", {55.02f, 60.52f}, 0, {0.5f, 0.5f}, true, 255, 1, 1, "trayButtons[0]"},
    {"ultrasoundIcon", {55.02f, 60.52f}, 0, {0.5f, 0.5f}, true, 255, 1, 1, "trayButtons[7]"},
    {"sprayIcon", {55.02f, 60.52f}, 0, {0.5f, 0.5f}, true, 255, 1, 1, "trayButtons[9]"},
    {"oxygenMask", {129.02f, 798.52f}, 0, {0.7f, 0.9f}, false, 255, 1, 1, "CheckUpScene"},
    {"stethoscope", {83.02f, 474.52f}, 0, {0.9f, 0.2f}, false, 255, 1, 1, "CheckUpScene"},
    {"marker", {537.02f, 406.52f}, 0, {0.5f, 0.5f}, false, 255, 0.6f, 0.6f, "CheckUpScene"},
    {"oxygenMachine", {1188.28f, 220.5f}, 3, {0.5f, 0.5f}, true, 255, 1, 1, "CheckUpScene"},
    {"machinePanel", {111.72f, 126.5f}, -3, {0.5f, 0.5f}, true, 255, 1, 1, "oxygenMachine"},
    {"machineSwitch", {35.72f, 126.5f}, 3, {0.5f, 0.5f}, true, 255, 1, 1, "oxygenMachine"},
    {"steam", {307.72f, 699.7f}, 2, {0.5f, 0.5f}, true, 0, 1.5f, 1.5f, "CheckUpScene"},
    {"plunger", {34.562668f, 65.40677f}, -1, {0.5f, 0.5f}, true, 255, 1, 1, "syringe"},
    {"syringeFill", {34.12509f, 139.72763f}, -1, {0.5f, 1}, true, 255, 1, 0, "syringe"},
    {"syringe", {87.63f, 121.51f}, 3, {0.5f, 0.5f}, false, 255, 0.8f, 0.8f, "CheckUpScene"},
    {"vialFill", {607.71875f, 676.8118f}, 3, {1, 0}, true, 0, 1, 1, "CheckUpScene"},
    {"vial", {571.72186f, 724.5042f}, 3, {0.5f, 0.5f}, true, 0, 1, 1, "CheckUpScene"},
    {"hintHand", {558.03f, 313.69f}, 12, {0.5f, 0.5f}, false, 255, 1, 1, "CheckUpScene"},
    {"nextButton", {585.02f, 802.52f}, 0, {0.5f, 0.5f}, false, 255, 1, 1, "CheckUpScene"},
    {"homeButton", {585.82f, 60.52f}, 0, {0.5f, 0.5f}, true, 255, 1.5f, 1.5f, "CheckUpScene"},
    {"heart", {93.15f, 117.11f}, 0, {0.5f, 0.5f}, true, 255, 1, 1, "heartBubble"},
    {"tissueTray", {320, -1077.91f}, 0, {0.5f, 0.5f}, true, 255, 1, 1, "CheckUpScene"},
    {"boxTissue", {102.35f, 137.91f}, 0, {0.5f, 0.5f}, true, 255, 1, 1, "tissueBox"},
    {"sprayMist", {174.35f, 207.91f}, 0, {0.5f, 0.5f}, true, 255, 1, 1, "spray"},
    {"ecgPulse", {58.35f, 149.91f}, 0, {0.5f, 0.5f}, true, 255, 1, 1, "ecgMonitor"},
    {"probe", {355.83f, 246.56f}, 0, {0.1f, 0.9f}, false, 255, 1, 1, "CheckUpScene"},
    {"sparkles", {320, 480}, 100, {0, 0}, true, 255, 0.7f, 0.7f, "CheckUpScene"},
};

}  // namespace

// Looks up each row's node by name and compares all its settings at build time, before any time
// has been run.
TEST_F(CheckupTest, BuildsTheRowsWithTheirSettings) {
    open();
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        Node* node = host().find(row.name);
        // Asserted, since a renamed or missing node would otherwise be read through a null
        // pointer.
        ASSERT_NE(node, nullptr);
        // The table holds rounded design points, hence the tolerance of 0.05.
        EXPECT_NEAR(node->getPositionX(), row.at.x, 0.05);
        EXPECT_NEAR(node->getPositionY(), row.at.y, 0.05);
        EXPECT_EQ(node->getLocalZOrder(), row.z);
        // Only sprites have their anchor compared; for a node of another kind the table's anchor
        // has no effect.
        if (node->kind() == std::string("Sprite")) {
            EXPECT_EQ(node->getAnchorPoint(), row.anchor);
        }
        EXPECT_EQ(node->isVisible(), row.visible);
        EXPECT_EQ(node->getOpacity(), row.opacity);
        EXPECT_FLOAT_EQ(node->getScaleX(), row.scaleX);
        EXPECT_FLOAT_EQ(node->getScaleY(), row.scaleY);
        const Node* parent = node->getParent();
        ASSERT_NE(parent, nullptr);
        // The screen itself is recognised by its pointer and written as "CheckUpScene"; any other
        // parent is compared by its node name.
        EXPECT_EQ(parent == scene ? std::string("CheckUpScene") : parent->getName(), row.parent);
    }
    // Flips and rotation have no column in the table, so the few nodes that use them are checked
    // one by one.
    EXPECT_TRUE(scene->syringe->isFlippedY());
    EXPECT_TRUE(scene->plunger->isFlippedY());
    EXPECT_TRUE(scene->downArrow->isFlippedY());
    EXPECT_FLOAT_EQ(scene->vial->getRotation(), 10);
    EXPECT_EQ(scene->background->getPosition(), Vec2(320, 480));
    // The blob starts with tag 1, waiting for its first dab, while the tools start with 0, not
    // held.
    EXPECT_EQ(scene->creamBlob->getTag(), 1);
    for (const Sprite* tool : {scene->stethoscope, scene->thermometer, scene->oxygenMask, scene->tissue, scene->probe,
                               scene->syringe, scene->creamTube, scene->cotton, scene->spray})
        EXPECT_EQ(tool->getTag(), 0) << tool->getName();
    EXPECT_FALSE(scene->babyView->isVisible());
    // The emitter is part of the screen from the start but must stay still until a task sets it
    // off.
    EXPECT_FLOAT_EQ(scene->sparkles->getLife(), 0);
    EXPECT_FLOAT_EQ(scene->sparkles->getDuration(), 0.5f);
    EXPECT_FALSE(scene->sparkles->isActive());
}

// The starting state that the tool tests build on: the tray is free, the single injection and the
// single spray burst are still to be had, and no tool is busy.
TEST_F(CheckupTest, StartsWithTheFlagsOfTheTable) {
    open();
    EXPECT_TRUE(scene->canTakeTool);
    EXPECT_TRUE(scene->probeArmed);
    EXPECT_TRUE(scene->injectionAvailable);
    EXPECT_TRUE(scene->sprayBurstPending);
    // Joined with "or", so one flag that is set fails the check, though the message does not say
    // which.
    EXPECT_FALSE(scene->switchArmed || scene->tissueBoxUnlocked || scene->tissueTrayShown || scene->syringeFillable ||
                 scene->syringeGrabbable || scene->stethoscopeBusy || scene->thermometerBusy || scene->oxygenMaskBusy);
    EXPECT_EQ(scene->injectionsTaken + scene->fillStep, 0);
    EXPECT_TRUE(faceIs(CheckUpScene::Face::Neutral));
}

// The choice sets both the picture and its place, since each hair picture has its own position.
// Choice 0 must behave like mother 1.
TEST_F(CheckupTest, EachMotherHasHerOwnHair) {
    const struct {
        int mother;
        const char* file;
        Vec2 at;
    } cases[] = {
        {1, "checkup scene/characters/hair-1.png", {324.02f, 782.46f}},
        {2, "checkup scene/characters/hair-2.png", {319.02f, 769.34f}},
        {3, "checkup scene/characters/hair-3.png", {314.02f, 755.28f}},
        {0, "checkup scene/characters/hair-1.png", {324.02f, 782.46f}},  // no choice yet: the first one's
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mother);
        open(c.mother);
        ASSERT_NE(scene->hair->getTexture(), nullptr);
        // Searched for inside the source path, so the test does not depend on the folder in front
        // of the file name.
        EXPECT_NE(scene->hair->getTexture()->sourcePath().find(c.file), std::string::npos);
        EXPECT_NEAR(scene->hair->getPositionX(), c.at.x, 0.05);
        EXPECT_NEAR(scene->hair->getPositionY(), c.at.y, 0.05);
        // The body does not depend on the choice: it stands at 0.46638 of the 960 points of
        // height, about 447.7, for every mother.
        EXPECT_EQ(scene->body->getPosition(), Vec2(320, 0.46638f * 960));
    }
}

// The ten tray buttons form two pages of five. The down arrow may appear only when the first page
// has arrived, at 1.1 seconds.
TEST_F(CheckupTest, FirstPageSlidesInAndThenTheDownArrowShows) {
    open();
    const float page1[] = {164.52f, 320.53f, 486.12f, 649.32f, 812.52f};
    runTo(1.1 - kFrame);
    EXPECT_FALSE(scene->downArrow->isVisible());
    runTo(1.1 + kFrame);
    EXPECT_TRUE(scene->downArrow->isVisible());
    EXPECT_FALSE(scene->upArrow->isVisible());
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(scene->trayButtons[i]->getPositionY(), page1[i], 0.05) << i;
        EXPECT_FLOAT_EQ(scene->trayButtons[i]->getScaleY(), 1);
    }
    // The second page waits above the screen: even the lower edge of each button lies over the 960
    // points of height.
    for (int i = 5; i < 10; ++i) EXPECT_GT(scene->trayButtons[i]->getWorldBoundingBox().minY(), 960) << i;
}

// The request must not go out before the 0.2 seconds are over, and it must go out exactly once.
TEST_F(CheckupTest, AsksForTheMidInterstitialAfterAFifthOfASecond) {
    open();
    runTo(0.2 - kFrame);
    EXPECT_EQ(game->bridge().count(host::kInterstitialMethod, "mid"), 0);
    runTo(0.2 + kFrame);
    EXPECT_EQ(game->bridge().count(host::kInterstitialMethod, "mid"), 1);
}

TEST_F(CheckupTest, EyesCloseForAFifthOfASecondEveryFourSeconds) {
    open();
    const struct {
        double at;
        int opacity;
    } timeline[] = {{0.1, 255}, {0.25, 0}, {4.1, 0}, {4.25, 255}, {4.5, 0}};
    // The times must rise from row to row, as the clock only runs forward.
    for (const auto& point : timeline) {
        runTo(point.at);
        EXPECT_EQ(scene->eyesClosed->getOpacity(), point.opacity) << point.at;
    }
}

// Each squash takes 0.2 seconds, down to 0.8 after a tenth and back to 1 after another. The low at
// 0.7 is the fourth, and at 0.8 the wince is over.
TEST_F(CheckupTest, WinceSquashesTheSadFaceFourTimes) {
    openReady();
    mark();
    host().touchDown(centre(scene->stethoscopeIcon));  // the same touch grabs the stethoscope
    EXPECT_TRUE(faceIs(CheckUpScene::Face::Sad));
    runTo(0.1);
    EXPECT_NEAR(scene->sadFace->getScaleY(), 0.8f, 0.01);
    runTo(0.2);
    EXPECT_NEAR(scene->sadFace->getScaleY(), 1, 0.01);
    runTo(0.7);
    EXPECT_NEAR(scene->sadFace->getScaleY(), 0.8f, 0.01);
    runTo(0.8 + kFrame);
    // Exact rather than near: the face must not keep a small remainder of the squash.
    EXPECT_FLOAT_EQ(scene->sadFace->getScaleY(), 1);
}

TEST_F(CheckupTest, CompletionPassesOnceAndShowsTheNextButton) {
    openReady();
    // Leaves the ECG as the one open task, so that its end completes the set.
    setAllDoneBut(&CheckUpScene::ecgDone);
    toSecondPage();
    tap(scene->ecgIcon);
    audio().clear();
    // Just over the 5.5 seconds that the ECG needs until the tray is free again.
    host().wait(5.6);
    EXPECT_EQ(scene->ecgDone, 1);
    // The injection's own count would be 1, as in the test with nine tasks below. The jump to 9
    // shows that completion has passed, and it keeps the completion from passing again.
    EXPECT_EQ(scene->injectionDone, 9);
    EXPECT_TRUE(scene->nextButton->isVisible());
    EXPECT_EQ(played("sounds/sparkle.wav"), 2);  // the ECG's own and the completion's

    // Starts the count afresh, so that a second completion would show up as a second sparkle.
    audio().clear();
    tap(scene->ecgIcon);
    host().wait(5.6);
    EXPECT_EQ(played("sounds/sparkle.wav"), 1);
    EXPECT_EQ(scene->injectionDone, 9);
}

TEST_F(CheckupTest, NineTasksAreNotEnough) {
    openReady();
    setAllDoneBut(&CheckUpScene::sprayDone);
    // The helper has marked the ECG as done, so it is reopened here. Running it brings the count
    // to nine of ten, with the spray still missing.
    scene->ecgDone = 0;
    toSecondPage();
    tap(scene->ecgIcon);
    host().wait(5.6);
    EXPECT_FALSE(scene->nextButton->isVisible());
    // Still 1 and not 9, so the completion did not run.
    EXPECT_EQ(scene->injectionDone, 1);
}

TEST_F(CheckupTest, NextLeadsToTheSurgeryOnceShown) {
    openReady();
    // The button has its place from the start but is hidden, and a touch there must have no
    // effect.
    tap(scene->nextButton);
    EXPECT_EQ(played("sounds/btn_click.wav"), 0);
    EXPECT_STREQ(game->screenName(), "CheckUpScene");

    // Shown directly, which spares the test the ten tasks.
    scene->nextButton->setVisible(true);
    // The press alone must be enough; the finger is not lifted before the sound is checked.
    host().touchDown(centre(scene->nextButton));
    EXPECT_EQ(played("sounds/btn_click.wav"), 1);
    expectMovedTo("SurgeryScene");
}

TEST_F(CheckupTest, HomeLeadsToTheCharacterSelection) {
    openReady();
    // As with the next button, the screen reacts to the press and not to the lift.
    host().touchDown(centre(scene->homeButton));
    EXPECT_EQ(played("sounds/btn_click.wav"), 1);
    expectMovedTo("Selection");
}

TEST_F(CheckupTest, BackGoesToTheWeighingAtOnce) {
    openReady();
    host().back();
    // Goes through every recorded event, so any sound at all fails the test, not just a button's
    // click.
    for (const engine::SoundEvent& event : audio().events()) EXPECT_FALSE(event.isPlay()) << event.line();
    expectMovedTo("Weight");
}

// BabyLayer::baby is a static pointer and outlives the screen, so it must be reset when the screen
// goes. Otherwise it would point at a destroyed sprite.
TEST_F(CheckupTest, TheBabyPictureGoesWithItsScreen) {
    open();
    ASSERT_NE(BabyLayer::baby, nullptr);
    EXPECT_EQ(BabyLayer::baby->getParent(), scene->babyView);
    Director::getInstance()->replaceScene(Scene::create());
    // Runs one frame so that the change of scene takes effect and the old screen is released
    // before the pointer is checked.
    host().frame();
    EXPECT_EQ(BabyLayer::baby, nullptr);
}
