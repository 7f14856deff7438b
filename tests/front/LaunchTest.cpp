
/*
 * Checks the game around its screens: what a start builds, how pausing and resuming treat time and
 * sound, and what a new or differently shaped surface changes. The menu scene is built at launch
 * and waits in sceneName until the consent screen hands it to the director. Several checks
 * therefore compare scene and screen pointers, since a rebuilt screen would carry the same name
 * and pass a check by name.
 */
#include "FrontGame.h"
#include "engine/base/Notifications.h"
#include "engine/scene/Scene.h"
#include "screens/front/GDPRScene.h"
#include "screens/front/HelloWorld.h"

using namespace engine;

namespace {

using Launch = FrontGame;

// Looks through the scene's direct children and returns the first that is a HelloWorld. A null
// scene gives null, so the caller's assertion reports a missing menu instead of the test crashing.
HelloWorld* menuIn(Scene* scene) {
    if (!scene) return nullptr;
    for (Node* child : scene->getChildren())
        if (auto* menu = dynamic_cast<HelloWorld*>(child)) return menu;
    return nullptr;
}

TEST_F(Launch, MenuIsBuiltCompletelyBeforeTheConsentScreenAndIsTheOneShownAfterIt) {
    launch(std::nullopt);
    EXPECT_STREQ(game->screenName(), "GDPRScene");
    EXPECT_EQ(currentAccountTag, 1);
    // The raw pointer is taken now because the handover empties sceneName; it later proves that
    // the running scene is this same object.
    Scene* held = sceneName.get();
    HelloWorld* menu = menuIn(held);
    ASSERT_NE(menu, nullptr) << "the consent screen holds the menu scene built at launch";
    EXPECT_NE(menu->findNodeByName("title"), nullptr) << "its layer is laid out before it is shown";
    EXPECT_NE(menu->findNodeByName("privacyButton"), nullptr) << "down to the last row";
    EXPECT_FALSE(held->isRunning());
    EXPECT_EQ(audio().backgroundMusicFile(), "sounds/bg.mp3");
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());

    host().wait(0.8);
    host().tap(centre("agreeButton"));
    EXPECT_EQ(Director::getInstance()->getRunningScene(), held) << "not a second menu";
    EXPECT_EQ(game->screen(), menu);
    EXPECT_EQ(sceneName, nullptr);
}

TEST_F(Launch, BackgroundPausesMusicAndEffectsAndStopsTimeForegroundResumesThem) {
    launchToMenu();
    host().tap(centre("rateButton"));
    ASSERT_EQ(audio().timesPlayed("sounds/click.mp3"), 1);
    // The effect is followed by the id of its play event. The assertion above guarantees one
    // matching event, so click does not stay 0.
    int click = 0;
    for (const SoundEvent& event : audio().events())
        if (event.file == "sounds/click.mp3") click = event.id;
    ASSERT_TRUE(audio().isEffectPlaying(click)) << "a one-shot still sounding";

    host().background();
    EXPECT_FALSE(Director::getInstance()->isAnimating());
    EXPECT_TRUE(audio().isBackgroundMusicPaused());
    EXPECT_TRUE(audio().isEffectPaused(click)) << "paused, not stopped";
    const double pausedAt = host().gameTime();
    // The title pulses without end while the menu runs, so a scale unchanged after 30 frames shows
    // that actions stand still, not merely the clock.
    const float titleScale = node("title")->getScale();
    host().frames(30);
    EXPECT_EQ(host().gameTime(), pausedAt);
    EXPECT_EQ(node("title")->getScale(), titleScale) << "the screen stands still";

    host().foreground();
    EXPECT_TRUE(Director::getInstance()->isAnimating());
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    EXPECT_TRUE(audio().isEffectPlaying(click));
    EXPECT_STREQ(game->screenName(), "HelloWorld");
}

TEST_F(Launch, SecondSurfaceRecoversGraphicsOnlyAndTheScreenGoesOn) {
    launch(std::nullopt);
    // 0.3 s is inside the 0.7 s slide, so the popup still has a way to go and its next position
    // can tell a continued slide from a halted one.
    host().wait(0.3);
    ScreenLayer* consent = game->screen();
    const Vec2 popupAt = node("consentPopup")->getPosition();
    int comeBacks = 0;
    addNotificationObserver(this, "event_come_to_foreground", [&](void*) { ++comeBacks; });

    game->surface(640, 960);
    host().frame();
    // The observer holds a reference to the local comeBacks, so it is removed before that variable
    // goes out of scope.
    removeNotificationObserver(this);
    EXPECT_EQ(comeBacks, 1);
    EXPECT_EQ(game->screen(), consent) << "no new consent screen";
    EXPECT_NE(node("consentPopup")->getPosition(), popupAt) << "its slide goes on";
    EXPECT_EQ(audio().timesPlayed("sounds/bg.mp3"), 1) << "the music is not restarted";
    EXPECT_TRUE(host().screenshot(host().writablePath() + "after-new-surface.png")) << "textures reloaded, it draws";
}

TEST_F(Launch, AFrameOfAnotherShapeStillShowsTheWholeDesignSpace) {
    // 1080 / 640 is 1.6875 while 1920 / 960 is 2, so the two axes are scaled differently and a tap
    // converted with a single factor would land off its target.
    launch(std::nullopt, 1080, 1920);
    EXPECT_EQ(Director::getInstance()->getWinSize(), Size(640, 960));
    host().wait(0.8);
    // Design points go through the stretched frame's pixels and back.
    host().tap(centre("agreeButton"));
    EXPECT_STREQ(game->screenName(), "HelloWorld");
    EXPECT_EQ(node("background")->getPosition(), Vec2(320, 480));
}

}  // namespace
