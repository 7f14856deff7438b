/*
 * Drives the weighing screen without a display: touches and frames go in through host(), and
 * positions, tags, pictures, sounds and the current screen are read back. The fixture opens the
 * screen afresh for mother 2 before every test, so no test depends on another. The tests of the
 * weighing itself start with carryOntoScale, and the one that checks its timing counts from the
 * moment that helper returns. The guide hand's tag tells the tests that she has landed.
 */
#include <gmock/gmock.h>

#include "engine/particles/ParticleSystem.h"
#include "mother/MotherFixture.h"

using namespace engine;
using ::testing::EndsWith;

namespace {

// Positions are written as fractions of a 640 by 960 screen; kOnScale, for example, is about
// (413.7, 517.0).
constexpr float W = 640, H = 960;
const Vec2 kMotherStart{0.157683f * W, 0.539571f * H};
const Vec2 kOnScale{0.646381f * W, 0.538585f * H};
const Vec2 kHandStart{0.416659f * W, 0.680797f * H};

class WeighingTest : public MotherTest {
protected:
    void SetUp() override {
        MotherTest::SetUp();
        open("Weight");
    }
    // Picks her up and carries her right until she stands on the scale.
    // Returns the game time at which the frame that landed her began.
    double carryOntoScale() {
        host().touchDown(kMotherStart);
        Vec2 p = kMotherStart;
        double landed = -1;
        // The limit on p.x ends the loop when she never lands: from x 100.9 that is 54 moves, and
        // the caller then gets -1. Steps of 10 points keep the finger on her, since a jump off her
        // box would leave her behind.
        while (landed < 0 && p.x < W) {
            p = p + Vec2(10, 0);
            // Read before the move, because the move itself takes a frame and the clock would
            // already be past the landing.
            const double frameStart = host().gameTime();
            host().touchMove(p);
            if (sprite("guideHand")->getTag() == 1) landed = frameStart;
        }
        host().touchUp(p);
        return landed;
    }
};

TEST_F(WeighingTest, EachMotherHasHerOwnPicture) {
    for (int mother : {1, 2, 3}) {
        // SetUp has already opened the screen for mother 2, so each pass opens a new one with its
        // own choice.
        open("Weight", mother);
        EXPECT_THAT(pictureOf("mother"), EndsWith("mommycare/character/1/" + std::to_string(mother) + ".png"));
    }
}

TEST_F(WeighingTest, BuildsTheDialOffScreenWithItsNeedle) {
    Sprite* needle = sprite("needle");
    EXPECT_EQ(needle->getParent(), host().find("meter"));
    EXPECT_FLOAT_EQ(needle->getRotation(), -45);
    EXPECT_FLOAT_EQ(needle->getScale(), 0.9f);
    EXPECT_EQ(needle->getAnchorPoint(), Vec2(0.55f, 0.07f));
    // The needle is a child of the meter, so this place is in the meter's space and goes with it
    // as it slides.
    EXPECT_EQ(position("needle"), Vec2(0.276536f * W, 0.106626f * H));
    // About x 1141.7, well to the right of the 640-point screen.
    EXPECT_EQ(position("meter"), Vec2(1.783833f * W, 0.5f * H));
    EXPECT_FLOAT_EQ(sprite("mother")->getScale(), 0.8f);
    EXPECT_EQ(sprite("mother")->getTag(), 0);
    EXPECT_EQ(sprite("guideHand")->getTag(), 5);
    EXPECT_FALSE(sprite("nextButton")->isVisible());
    auto* sparkles = dynamic_cast<ParticleSystem*>(host().find("sparkles"));
    ASSERT_NE(sparkles, nullptr);
    EXPECT_FLOAT_EQ(sparkles->getScale(), 0.8f);
    EXPECT_FALSE(sparkles->isActive());
}

TEST_F(WeighingTest, GuideHandTurnsOnceAndRunsItsCurveEverySecond) {
    Sprite* hand = sprite("guideHand");
    const Vec2 control2{0.657039f * W, 0.512309f * H};
    const Vec2 end{0.791323f * W, 0.39175f * H};
    // The cubic curve from the start, whose first control point is the start itself.
    auto curve = [&](float t) {
        const float s = 1 - t;
        // The first two cubic weights share the start point. At t = 0.5 the start counts 0.5,
        // control2 0.375 and the end 0.125, which gives about (354.3, 558.2).
        return kHandStart * (s * s * s + 3 * s * s * t) + control2 * (3 * s * t * t) + end * (t * t * t);
    };
    const struct {
        int frame;
        float t;
    } steps[] = {{30, 0.5f}, {59, 59 / 60.0f}, {60, 0}, {90, 0.5f}, {120, 0}};
    int now = 0;
    for (const auto& step : steps) {
        // Frames add up over the loop, so only the difference is run, such as 29 from frame 30 to
        // 59.
        host().frames(step.frame - now);
        now = step.frame;
        SCOPED_TRACE(step.frame);
        EXPECT_NEAR(hand->getPositionX(), curve(step.t).x, 0.5);
        EXPECT_NEAR(hand->getPositionY(), curve(step.t).y, 0.5);
        // The turn belongs to the first run only: 45 degrees at frame 30, then held at 90, where
        // the formula alone would give 135 at frame 90.
        EXPECT_NEAR(hand->getRotation(), std::min(90.0f, static_cast<float>(90 * step.frame) / 60.0f), 0.5);
    }
}

TEST_F(WeighingTest, OnlyAFingerThatStartsOnHerCarriesHerAndOnlyWhileOnHer) {
    // Down beside her, then over her: she stays.
    host().touchDown({400, 800});
    host().touchMove(kMotherStart);
    host().touchMove(kMotherStart + Vec2(5, 0));
    host().touchUp(kMotherStart + Vec2(5, 0));
    EXPECT_EQ(position("mother"), kMotherStart);
    EXPECT_TRUE(sprite("guideHand")->isVisible());

    host().touchDown(kMotherStart);
    EXPECT_EQ(sprite("mother")->getTag(), 1);
    EXPECT_FALSE(sprite("guideHand")->isVisible());
    host().touchMove({150, 500});
    EXPECT_EQ(position("mother"), Vec2(150, 500));
    // A jump off her box leaves her behind until the finger comes back.
    host().touchMove({150, 900});
    EXPECT_EQ(position("mother"), Vec2(150, 500));
    host().touchMove({160, 510});
    EXPECT_EQ(position("mother"), Vec2(160, 510));
    host().touchUp({160, 510});
    // Let go short of the scale: she stays, still carried at the next touch.
    host().touchDown({600, 900});
    host().touchUp({600, 900});
    host().touchDown({160, 510});
    host().touchMove({170, 510});
    EXPECT_EQ(position("mother"), Vec2(170, 510));
    host().touchUp({170, 510});
    // The first touch on her hid the hand, and letting her go short of the scale does not bring it
    // back.
    EXPECT_FALSE(sprite("guideHand")->isVisible());
}

TEST_F(WeighingTest, OnTheScaleTheDialSlidesInTheNeedleSwingsAndTheWeighingEnds) {
    const double landed = carryOntoScale();
    auto since = [&] { return host().gameTime() - landed; };
    EXPECT_EQ(position("mother"), kOnScale);
    EXPECT_EQ(sprite("mother")->getTag(), 0);
    EXPECT_EQ(sprite("guideHand")->getTag(), 1);

    // Subtracting since() makes the wait end at a fixed time after the landing, however many
    // frames the carrying and earlier waits took.
    host().wait(1.5 + kFrame - since());
    EXPECT_EQ(position("meter"), Vec2(0.383833f * W, 0.5f * H));
    // The swing covers 105 degrees, from -45 to 60, so halfway is 7.5.
    EXPECT_NEAR(sprite("needle")->getRotation(), -45 + 105 * 0.5, 1);
    host().wait(3 + kFrame - since());
    EXPECT_FLOAT_EQ(sprite("needle")->getRotation(), 60);

    // Stops one frame short of 3.3 s to show that nothing has ended yet; the two frames below then
    // cross that moment.
    host().wait(3.3 - kFrame - since());
    EXPECT_EQ(played("sounds/metal drop.wav"), 0);
    EXPECT_FALSE(sprite("nextButton")->isVisible());
    host().frames(2);
    EXPECT_EQ(played("sounds/metal drop.wav"), 1);
    EXPECT_TRUE(sprite("nextButton")->isVisible());
    EXPECT_TRUE(dynamic_cast<ParticleSystem*>(host().find("sparkles"))->isActive());
    host().wait(0.5);
    // The dial leaves to the right, to about x 1781.7, and not back to its starting place at
    // 1141.7.
    EXPECT_EQ(position("meter"), Vec2(2.783833f * W, 0.5f * H));

    // She can no longer be picked up.
    drag(kOnScale, kOnScale + Vec2(-50, 0));
    EXPECT_EQ(position("mother"), kOnScale);

    // Drops the sounds of the weighing, so that the empty list below speaks for the tap on the
    // button alone.
    host().audio().clear();
    host().tap(host().centreOf("nextButton"));
    EXPECT_STREQ(game->screenName(), "CheckUpScene");
    // The log text spells the name with UP and the screen name with Up; each is checked as it
    // stands.
    EXPECT_TRUE(host().logged("move to CheckUPScene"));
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{});
}

TEST_F(WeighingTest, NextButtonIgnoredBeforeTheWeighingEnds) {
    const Vec2 next{0.88776f * W, 0.758306f * H};
    host().tap(next);
    carryOntoScale();
    // Three seconds is still short of the 3.3 s at which the button appears, so the second tap
    // also meets a hidden button.
    host().wait(3);
    host().tap(next);
    EXPECT_STREQ(game->screenName(), "Weight");
}

TEST_F(WeighingTest, BackInTheMiddleOfTheWeighingReturnsToAFreshFeeding) {
    carryOntoScale();
    host().wait(1);
    host().back();
    EXPECT_STREQ(game->screenName(), "MommyCare");
    EXPECT_TRUE(sprite("appleButton")->isVisible());
    // One second before Back and three after it pass the 3.3 s mark, so a weighing still running
    // would have sounded by now.
    host().wait(3);
    EXPECT_EQ(played("sounds/metal drop.wav"), 0);
}

}  // namespace
