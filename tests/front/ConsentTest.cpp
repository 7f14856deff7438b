/*
 * Runs whole game starts against the consent screen and checks what is shown, what reaches the
 * platform bridge and what is stored. Without a stored consent a popup slides in and waits;
 * pressing agree stores UserConsent, asks for the banner and hands over the menu scene held in
 * sceneName. With a stored consent the same step follows by itself after 0.2 s. Time advances by
 * the host's frames, so durations are counted in frames of 1/60 s. Tests about a second start or a
 * failed write pass launch a data directory of their own.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "FrontGame.h"
#include "app/Config.h"
#include "engine/platform/headless/HeadlessView.h"
#include "engine/runtime/EngineRuntime.h"
#include "engine/storage/UserDefault.h"
#include "screens/front/GDPRScene.h"

using namespace engine;

namespace {

using Consent = FrontGame;

// Shared by the checks for one call and for none: a misspelt name would let a count of 0 pass
// without proving anything.
constexpr const char* kBanner = "setAdmobBannerVisibility";

TEST_F(Consent, FirstStartSlidesThePopupFromAboveWithAnOvershootAtBothEnds) {
    launch(std::nullopt);
    Node* popup = node("consentPopup");
    EXPECT_EQ(popup->getPosition(), Vec2(320, 1440)) << "above the top edge";
    EXPECT_EQ(node("backdrop")->getContentSize(), Size(640, 960));
    EXPECT_EQ(node("privacyButton")->getTag(), 1);

    // Both extremes start at the popup's own starting height, so the highest exceeds 1440 only if
    // the popup really rises first. The slide takes 42 frames and the loop runs 43, leaving room
    // to land one frame late; if it never lands, landed stays -1 and fails the check against 42.
    float highest = 1440, lowest = 1440;
    int landed = -1;
    for (int frame = 1; frame <= framesFor(0.7) + 1; ++frame) {
        host().frame();
        const float y = popup->getPositionY();
        highest = std::max(highest, y);
        lowest = std::min(lowest, y);
        // The comparison is exact because the popup passes the centre on its way to the overshoot,
        // and that passage must not be taken for the landing.
        if (landed < 0 && popup->getPosition() == Vec2(320, 480)) landed = frame;
    }
    EXPECT_GT(highest, 1440) << "back-in: it first rises";
    EXPECT_LT(lowest, 480) << "back-out: it overshoots the centre";
    EXPECT_NEAR(landed, framesFor(0.7), 1) << "lands on the centre after 0.7 s";
    EXPECT_TRUE(bridge().calls().empty()) << "nothing happens until agree";
    EXPECT_STREQ(game->screenName(), "GDPRScene");
}

TEST_F(Consent, AgreeStoresConsentAsksForTheBannerAndShowsTheMenuAtOnceEvenMidSlide) {
    // 0.4 s falls inside the 0.7 s slide and 0.8 s after it, so agree is pressed once on a moving
    // popup and once on a resting one.
    for (double when : {0.4, 0.8}) {
        SCOPED_TRACE(when);
        launch(std::nullopt);
        host().wait(when);
        const Vec2 agree = centre("agreeButton");
        ASSERT_LT(agree.y, 960) << "on screen";
        host().touchDown(agree);
        // The popup may slide on under the finger; release where the button is now.
        host().touchUp(centre("agreeButton"));
        EXPECT_TRUE(UserDefault::getInstance().getBoolForKey("UserConsent"));
        EXPECT_EQ(bridge().count(kBanner, "true"), 1);
        EXPECT_STREQ(game->screenName(), "HelloWorld") << "in the frame of the release";
    }
}

TEST_F(Consent, LaterStartIsBlankForPointTwoSecondsThenBannerAndMenu) {
    launch(true);
    const double enteredAt = host().gameTime();
    EXPECT_EQ(host().find("consentPopup"), nullptr) << "never built";
    EXPECT_EQ(host().find("backdrop"), nullptr);
    EXPECT_EQ(state("asking"), 0);
    // 0.2 s is 12 frames: after 11 the screen must still be there, and two more make 13, one frame
    // of slack.
    host().frames(framesFor(0.2) - 1);
    EXPECT_STREQ(game->screenName(), "GDPRScene");
    EXPECT_EQ(bridge().count(kBanner, "true"), 0);
    host().frames(2);
    EXPECT_STREQ(game->screenName(), "HelloWorld");
    ASSERT_EQ(bridge().count(kBanner, "true"), 1);
    EXPECT_NEAR(bridge().calls().back().time - enteredAt, 0.2, 1.5 / 60);
}

TEST_F(Consent, ConsentGivenOnceIsRememberedByTheNextStart) {
    const std::string data = makeTemporaryDirectory("front-consent-");
    launch(std::nullopt, 640, 960, data);
    host().wait(0.8);
    host().tap(centre("agreeButton"));
    ASSERT_STREQ(game->screenName(), "HelloWorld");
    game.reset();

    // Nothing is stored beforehand here either, so the consent must come from the file the first
    // game left in the shared directory.
    launch(std::nullopt, 640, 960, data);
    EXPECT_EQ(host().find("consentPopup"), nullptr) << "no question on the second start";
    host().wait(0.2);
    host().frame();
    EXPECT_STREQ(game->screenName(), "HelloWorld");
}

TEST_F(Consent, BackDoesNothingAndPrivacyOpensTheFirstAddressAndKeepsAsking) {
    launch(std::nullopt);
    host().wait(0.8);
    host().back();
    EXPECT_STREQ(game->screenName(), "GDPRScene");
    EXPECT_TRUE(bridge().calls().empty());

    host().tap(centre("privacyButton"));
    ASSERT_EQ(bridge().calls().size(), 1u);
    EXPECT_EQ(bridge().calls()[0].method, "openURL");
    EXPECT_EQ(bridge().calls()[0].argument, config::kPrivacyPages[0]);
    EXPECT_STREQ(game->screenName(), "GDPRScene");
    EXPECT_EQ(state("asking"), 1);
    EXPECT_FALSE(UserDefault::getInstance().getBoolForKey("UserConsent"));
}

TEST_F(Consent, TwoAgreePressesInOneFrameHandTheHeldSceneOverOnce) {
    launch(std::nullopt);
    host().wait(0.8);
    const Vec2 agree = host().view().designToView(centre("agreeButton"));
    Director* director = Director::getInstance();
    // Queued straight on the director, both presses arrive in one frame. Taps through the host run
    // frames of their own, and the screen would have changed before the second press, which here
    // must find sceneName already given away.
    for (int press = 0; press < 2; ++press) {
        director->queueTouchBegan(0, agree);
        director->queueTouchEnded(0, agree);
    }
    host().frame();
    EXPECT_EQ(bridge().count(kBanner, "true"), 1);
    EXPECT_STREQ(game->screenName(), "HelloWorld");
    EXPECT_EQ(sceneName, nullptr);
    host().frames(5);  // the menu scene is alive and runs
    EXPECT_NE(host().find("playButton"), nullptr);
}

// Saved off the frame, as the window saves: the consent is on disk once the
// game goes to the background, or ends, though its first write failed.
TEST_F(Consent, ConsentSavedOffTheFrameIsOnDiskWhenTheGamePausesOrEnds) {
    for (const bool ends : {false, true}) {
        SCOPED_TRACE(ends ? "ends" : "pauses");
        const std::string data = makeTemporaryDirectory("front-consent-");
        launch(std::nullopt, 640, 960, data);
        UserDefault::getInstance().setWritesInBackground(true);
        host().wait(0.8);
        // With the directory gone the first write fails. It is created again only after that
        // failure is logged, so a file found later comes from a write made after it.
        std::filesystem::remove_all(data);
        host().tap(centre("agreeButton"));
        ASSERT_STREQ(game->screenName(), "HelloWorld");
        // The worker goes at its own pace (a loaded machine's disk); a frame tells what it did.
        for (int frame = 0; frame < 5000 && !host().logged("cannot write"); ++frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            host().frame();
        }
        ASSERT_TRUE(host().logged("cannot write " + data + UserDefault::kFileName));
        std::filesystem::create_directories(data);

        if (ends)
            game.reset();
        else
            host().background();
        std::ifstream file(data + UserDefault::kFileName);
        const std::string stored((std::istreambuf_iterator<char>(file)), {});
        EXPECT_NE(stored.find("key=\"UserConsent\" value=\"true\""), std::string::npos) << stored;
        game.reset();
        std::filesystem::remove_all(data);
    }
}

}  // namespace
