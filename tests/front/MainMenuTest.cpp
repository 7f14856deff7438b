/*
 * Checks the main menu: its layout, its running animations, the pages its buttons open and the
 * quit confirmation. launchToMenu brings up a new menu by way of the short consent pass-through,
 * after which taps and the back key are fed in and the results read from node states, bridge
 * calls, sounds and log lines. Back shows the popup through scales 1.1, 0.9 and 1.0 in steps of
 * 0.1 s, and several tests count frames to catch one of those moments. The frames that back,
 * touches and taps run themselves belong to that count.
 */
#include <bit>
#include <cstdint>
#include <string>

#include "FrontGame.h"
#include "app/Config.h"
#include "app/Registry.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

using MainMenu = FrontGame;

TEST_F(MainMenu, LayoutStandsWhereTheTableSays) {
    launchToMenu();
    struct Row {
        const char* name;
        Vec2 at;
        float scale;
    };
    // The positions are those each node reports itself, so the no and yes rows are relative to the
    // popup: with its corner at (30, 280) at full scale, yes at (169, 88) appears at (199, 368) on
    // the screen.
    const Row rows[] = {
        {"background", {320, 480}, 1},
        {"title", {0.474822f * 640, 0.864367f * 960 - 40}, 1},
        {"playButton", {0.305781f * 640, 0.717187f * 960 - 70}, 1},
        {"rateButton", {0.698906f * 640, 0.74f * 960 - 70}, 1},
        {"moreGamesButton", {0.818906f * 640, 0.74f * 960 - 70}, 0.62f},
        {"quitPopup", {320, 480}, 0},
        {"noButton", {410, 88.00009f}, 1},
        {"yesButton", {169, 88.00009f}, 1},
        {"privacyButton", {0.92f * 640, 0.05f * 960}, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Node* n = node(row.name);
        ASSERT_NE(n, nullptr);
        EXPECT_FLOAT_EQ(n->getPositionX(), row.at.x);
        EXPECT_FLOAT_EQ(n->getPositionY(), row.at.y);
        EXPECT_NEAR(n->getScale(), row.scale, 0.01f) << "the title has begun to pulse";
    }
    // The float comparison above tolerates 4 units in the last place, this one none. Near 88 such
    // a unit is 2^-17, and the expected bits lie 12 units above 88, which gives about 88.00009.
    EXPECT_EQ(std::bit_cast<uint32_t>(node("yesButton")->getPositionY()), 0x42B0000Cu) << "not 88";
    EXPECT_EQ(std::bit_cast<uint32_t>(node("noButton")->getPositionY()), 0x42B0000Cu);
    EXPECT_EQ(node("quitPopup")->getLocalZOrder(), 100);
    EXPECT_EQ(node("privacyButton")->getTag(), 1);
    EXPECT_EQ(node("title")->getParent(), game->screen());
}

TEST_F(MainMenu, TitlePulsesAndPlayButtonSpinsAfterAPause) {
    launchToMenu();
    Node* title = node("title");
    Node* play = node("playButton");
    // The title goes from 1 to 0.8 in one second and back in the next. The button rests for a
    // second and then turns 180 degrees per second, or 3 per frame, so the tolerance of 360 / 120
    // is one frame of turning.
    host().frames(framesFor(1));
    EXPECT_NEAR(title->getScale(), 0.8f, 0.01f);
    EXPECT_NEAR(play->getRotation(), 0, 360.0f / 120) << "still for 1 s";
    host().frames(framesFor(1));
    EXPECT_NEAR(title->getScale(), 1.0f, 0.01f);
    EXPECT_NEAR(play->getRotation(), 180, 360.0f / 120);
    host().frames(framesFor(1));
    EXPECT_NEAR(title->getScale(), 0.8f, 0.01f) << "and again";
    EXPECT_NEAR(play->getRotation(), 360, 360.0f / 120);
}

TEST_F(MainMenu, EachButtonPlaysItsClickAndOpensItsPage) {
    struct Case {
        const char* button;
        std::string address;
        const char* line;
        int clicks;
    };
    const Case cases[] = {
        {"rateButton", config::kStorePage, "rate us button tapped......", 1},
        {"moreGamesButton", config::kDeveloperPage, "more fun button tapped............", 1},
        {"privacyButton", config::kPrivacyPages[0], nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        launchToMenu();
        // The start itself makes bridge calls, such as the one for the banner, which would spoil
        // the total of one call expected below.
        bridge().clear();
        host().clearRecords();
        host().tap(centre(c.button));
        EXPECT_EQ(bridge().count("openURL", c.address), 1);
        EXPECT_EQ(bridge().calls().size(), 1u);
        EXPECT_EQ(audio().timesPlayed("sounds/click.mp3"), c.clicks);
        if (c.line) {
            EXPECT_TRUE(host().logged(c.line));
        }
        EXPECT_STREQ(game->screenName(), "HelloWorld");
    }
}

TEST_F(MainMenu, PlayClicksAndOpensAFreshCharacterSelection) {
    launchToMenu();
    host().tap(centre("playButton"));
    EXPECT_EQ(audio().timesPlayed("sounds/click.mp3"), 1);
    EXPECT_STREQ(game->screenName(), "Selection");
}

TEST_F(MainMenu, BackPopsTheQuitConfirmationInAndAsksForTheQuitInterstitialEachTime) {
    launchToMenu();
    Node* popup = node("quitPopup");
    host().back();  // its frame takes the first step
    EXPECT_STREQ(game->screenName(), "HelloWorld") << "no scene change";
    EXPECT_EQ(bridge().count("showChartBoostInterstital", "quit"), 1);
    // 0.1 s is 6 frames and back() has already run the first, so 5 more reach the peak of 1.1.
    host().frames(framesFor(0.1) - 1);
    EXPECT_FLOAT_EQ(popup->getScale(), 1.1f);
    host().frames(framesFor(0.1));
    EXPECT_FLOAT_EQ(popup->getScale(), 0.9f);
    host().frames(framesFor(0.1));
    EXPECT_EQ(popup->getScale(), 1.0f) << "ends exactly on 1";
    EXPECT_EQ(state("quitPopupShown"), 1);

    host().back();
    EXPECT_EQ(bridge().count("showChartBoostInterstital", "quit"), 2);
    // Waits out a whole show animation, 18 frames and one spare, so a second back must leave the
    // popup at rest on 1 whether or not it animates again.
    host().frames(framesFor(0.3) + 1);
    EXPECT_EQ(popup->getScale(), 1.0f);
}

TEST_F(MainMenu, NoSwellsAndHidesThePopupAndTheMenuWorksAsBefore) {
    launchToMenu();
    Node* popup = node("quitPopup");
    host().back();
    host().frames(framesFor(0.3) + 1);
    host().tap(centre("noButton"));
    EXPECT_FALSE(Director::getInstance()->isEnded());
    // The tap has used two frames of the swell, so 4 more bring it to about its sixth and the
    // scale close to 1.2. The tolerance of 0.05 covers a frame of difference.
    host().frames(framesFor(0.1) - 2);
    EXPECT_NEAR(popup->getScale(), 1.2f, 0.05f);
    host().frames(framesFor(0.1) + 1);
    EXPECT_EQ(popup->getScale(), 0.0f);
    EXPECT_EQ(state("quitPopupShown"), 0);

    host().tap(centre("yesButton"));  // where it would be: the hidden popup ignores it
    EXPECT_FALSE(Director::getInstance()->isEnded());
    host().tap(centre("rateButton"));
    EXPECT_EQ(bridge().count("openURL", config::kStorePage), 1);
}

// The yes button counts exactly while the popup's scale is 1.0 or more at the touch.
TEST_F(MainMenu, YesEndsTheGameOnlyWhenThePopupScaleIsAtLeastOne) {
    const Vec2 yes(30 + 169, 280 + 88);  // the button's centre once the popup stands at scale 1
    int ended = 0, ignored = 0;
    // Tries every frame of the 0.3 s animation and one beyond. Each needs a launch of its own,
    // because a yes that counts ends the game.
    for (int frames = 0; frames <= framesFor(0.3) + 1; ++frames) {
        launchToMenu();
        host().back();
        host().frames(frames);
        // Read before the touch, whose own frame moves the animation on: the scale that decides is
        // the one the player saw when the finger came down.
        const float scale = node("quitPopup")->getScale();
        // The yes box at this scale must hold the point, or the test says nothing.
        if (!node("yesButton")->getWorldBoundingBox().containsPoint(yes)) continue;
        host().touchDown(yes);
        SCOPED_TRACE(testing::Message() << "scale " << scale << " after " << frames << " frames");
        EXPECT_EQ(Director::getInstance()->isEnded(), scale >= 1.0f);
        ++(scale >= 1.0f ? ended : ignored);
    }
    // Rounds whose point lies outside the button are skipped, so both counters must show that each
    // outcome was really met; otherwise the loop could pass without testing anything.
    EXPECT_GT(ended, 0);
    EXPECT_GT(ignored, 0) << "some moments below 1.0 with the finger on yes";
}

TEST_F(MainMenu, YesInTheFirstTenthOfASecondDoesNothing) {
    launchToMenu();
    host().back();
    // back() and these 4 frames make five steps, about 0.92 at an even pace. The touch down runs
    // the sixth, so the release comes at a scale near 1.1 and must still not end the game: the
    // moment of the touch down decides.
    host().frames(framesFor(0.1) - 2);
    ASSERT_LT(node("quitPopup")->getScale(), 1.0f) << "five of the six steps to 1.1";
    const Vec2 yes = centre("yesButton");
    host().touchDown(yes);
    host().touchUp(yes);
    EXPECT_FALSE(Director::getInstance()->isEnded());
    EXPECT_STREQ(game->screenName(), "HelloWorld");
}

TEST_F(MainMenu, TouchesOffTheButtonsWriteTheirDebugLines) {
    launchToMenu();
    host().touchDown({320, 200});
    host().touchMove({330, 210});
    host().touchUp({330, 210});
    EXPECT_TRUE(host().logged("Touchesbegan....."));
    EXPECT_TRUE(host().logged("TouchesMoved....."));
}

}  // namespace
