/*
 * Plays the feeding screen through simulated touches on a stepped game clock and checks what a
 * player would see and hear: which food reacts, which wish bubble shows, which sounds come and
 * when. A food is dragged to the mouth first, and then the clock runs on until the eating, the
 * praise and the next bubble's slide are over; later wishes are reached by chaining such feedings
 * in the wish order. Recorded sounds add up during a test, so the expected counts include the
 * foods fed on the way, unless the test clears the record first.
 */
#include <cstdlib>
#include <set>

#include <gmock/gmock.h>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteFrameCache.h"
#include "mother/MotherFixture.h"
#include "screens/mother/MommyCare.h"

using namespace engine;
using ::testing::EndsWith;

namespace {

// Places are written as fractions of this 640 by 960 screen, which puts the mouth at about (327,
// 600).
constexpr float W = 640, H = 960;
const Vec2 kMouth{0.510913f * W, 0.624658f * H};
// Where a bubble rests once it has slid in, about x = 526. The apple's and banana's start exactly
// one screen width further right, at 1.82236 W or about 1166, out of sight.
constexpr float kBubbleInX = 0.82236f * W;
constexpr const char* kPraise[] = {"sounds/delicious.wav", "sounds/Sweet.wav", "sounds/Tasty.wav", "sounds/Yummy.wav"};

// Every test starts with the screen just opened and nothing fed, so a test about a later wish must
// first feed its way there.
class FeedingTest : public MotherTest {
protected:
    void SetUp() override {
        MotherTest::SetUp();
        open("MommyCare");
    }

    // Drags the food from where it stands towards her mouth until it is eaten
    // or drunk, then lifts the finger. Returns the game time at which the frame
    // that ate it began: its actions run from then.
    double feed(const std::string& food) {
        Sprite* button = sprite(food);
        const Vec2 from = host().centreOf(food);
        // Steps of at most 10 units, so that the food cannot jump past the mouth between two
        // frames: 205 units make 21 steps of about 9.8.
        const int steps = static_cast<int>(std::ceil((kMouth - from).length() / 10));
        host().touchDown(from);
        // Below zero means not eaten yet. If the whole drag passes without the food being eaten,
        // -1 is also what the caller gets; no failure is raised here.
        double eatenAt = -1;
        for (int i = 1; i <= steps && eatenAt < 0; ++i) {
            const double frameStart = host().gameTime();
            host().touchMove(from + (kMouth - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            // Only juice boxes ever get tag 0: when they are drunk.
            if (!button->isVisible() || button->getTag() == 0) eatenAt = frameStart;
        }
        // Lifted even when the food went before the last step, so that no finger is still down
        // when the next feeding starts.
        host().touchUp(kMouth);
        return eatenAt;
    }
    // Feeds it and waits out the eating, its call-back and the next wish's slide.
    void feedAndWait(const std::string& food) {
        feed(food);
        // The call-back comes about 2.0 s after the eating and the slide takes 0.5 s, which leaves
        // roughly 0.1 s to spare.
        host().wait(2.6);
    }
    void feedUpToStrawberries() {
        feedAndWait("appleButton");
        feedAndWait("bananaButton");
    }
    // The two strawberries share one wish, so both must be eaten before the cherries are wished.
    // Four foods are eaten by then.
    void feedUpToCherries() {
        feedUpToStrawberries();
        feedAndWait("strawberryButton1");
        feedAndWait("strawberryButton2");
    }
    // The three cherries share a wish as well. Seven foods are eaten at the end, so the first
    // juice brings the praises to 8.
    void feedUpToJuice() {
        feedUpToCherries();
        for (const char* cherry : {"cherryButton1", "cherryButton2", "cherryButton3"}) feedAndWait(cherry);
    }

    // Which praise comes is random, so the tests count them all together.
    int praises() {
        int count = 0;
        for (const char* file : kPraise) count += played(file);
        return count;
    }
    bool holdingFruit() {
        StateFields fields;
        game->screen()->describeState(fields);
        for (const StateField& field : fields)
            if (field.name == "holdingFruit") return field.value != 0;
        // A missing field must fail the test: the false returned below would otherwise satisfy
        // every check that nothing is held.
        ADD_FAILURE() << "no holdingFruit in the state";
        return false;
    }
    // Both faces must have fully changed over. A false result therefore does not prove that the
    // plain face is back; that takes a check of its own opacity.
    bool smiling() { return sprite("faceSmile")->getOpacity() == 255 && sprite("faceSimple")->getOpacity() == 0; }
    // Null when another screen is showing.
    MommyCare* screen() { return dynamic_cast<MommyCare*>(game->screen()); }
};

TEST_F(FeedingTest, EachMotherShowsHerOwnHeadAndDressInPlace) {
    // Before any choice (0) the screen shows mother 1.
    const struct {
        int chosen, shown;
        Vec2 dressAt;
    } cases[] = {{1, 1, {0.509792f * W, 0.261935f * H}}, {2, 2, {0.505792f * W, 0.253689f * H}}, {3, 3, {0.519125f * W, 0.258936f * H}}, {0, 1, {0.509792f * W, 0.261935f * H}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        open("MommyCare", c.chosen);
        const std::string n = std::to_string(c.shown);
        EXPECT_THAT(pictureOf("motherHead"), EndsWith("mommycare/body/h-" + n + ".png"));
        EXPECT_THAT(pictureOf("motherDress"), EndsWith("mommycare/character/2/b" + n + ".png"));
        EXPECT_FLOAT_EQ(position("motherDress").x, c.dressAt.x);
        EXPECT_FLOAT_EQ(position("motherDress").y, c.dressAt.y);
        // The head stands at the same x for each mother; only the dress has a place of its own.
        EXPECT_FLOAT_EQ(position("motherHead").x, 0.508871f * W);
    }
    // The log line is written during the build, before open() clears the records.
    Selection::charSelected = 3;
    Director::getInstance()->replaceScene(registry::makeScene("MommyCare"));
    host().frame();
    EXPECT_TRUE(host().logged("cloth 3"));
}

TEST_F(FeedingTest, BuildsTheTableWithBubblesParkedAndSlidIn) {
    EXPECT_TRUE(sprite("strawberryButton2")->isFlippedX());
    EXPECT_TRUE(sprite("cherryButton3")->isFlippedX());
    EXPECT_FALSE(sprite("cherryButton1")->isFlippedX());
    // On a juice box, tag 1 means still full, and drinking turns it to 0. On strawberries and
    // cherries, tag 1 means picked up and held.
    EXPECT_EQ(sprite("juiceBox1")->getTag(), 1);
    EXPECT_EQ(sprite("juiceBox2")->getTag(), 1);
    EXPECT_EQ(sprite("faceSmile")->getOpacity(), 0);
    EXPECT_FALSE(sprite("nextButton")->isVisible());
    for (const char* eating : {"appleEating", "bananaEating", "strawberryEating1", "strawberryEating2", "cherryEating1",
                               "cherryEating2", "cherryEating3"}) {
        EXPECT_EQ(sprite(eating)->getLocalZOrder(), 9) << eating;
        EXPECT_FALSE(sprite(eating)->isVisible()) << eating;
    }
    EXPECT_TRUE(sprite("cherryEating3")->isFrameDisplayed(SpriteFrameCache::getInstance()->spriteFrameByName("cherry1.png")));
    auto* sparkles = dynamic_cast<ParticleSystem*>(host().find("sparkles"));
    ASSERT_NE(sparkles, nullptr);
    EXPECT_FLOAT_EQ(sparkles->getScale(), 0.5f);
    EXPECT_FLOAT_EQ(sparkles->getLife(), 0);
    EXPECT_FALSE(sparkles->isActive());

    EXPECT_FLOAT_EQ(position("appleBubble").x, 1.82236f * W);
    // The slide lasts 0.5 s. The extra frame lets its last step run before exact positions are
    // compared.
    host().wait(0.5 + kFrame);
    EXPECT_TRUE(sprite("appleBubble")->isVisible());
    // Four of these five bubbles already stand in the resting place while hidden, so a position
    // alone does not tell that a wish is showing; visibility has to be checked too.
    for (const char* bubble : {"appleBubble", "cherryBubble", "strawberryBubble", "juice1Bubble", "juice2Bubble"})
        EXPECT_FLOAT_EQ(position(bubble).x, kBubbleInX) << bubble;
    EXPECT_FLOAT_EQ(position("bananaBubble").x, 1.82236f * W);
    for (const char* hidden : {"bananaBubble", "cherryBubble", "strawberryBubble", "juice1Bubble", "juice2Bubble"})
        EXPECT_FALSE(sprite(hidden)->isVisible()) << hidden;
}

TEST_F(FeedingTest, EyesCloseFor0_4sEvery4_4s) {
    Sprite* eyes = sprite("eyesClosed");
    // The eyes are closed from 4.4 to 4.8 s and from 8.8 to 9.2 s. The samples lie 0.05 s before
    // and after each closing, and 0.05 s after each opening.
    const struct {
        double at;
        int opacity;
    } steps[] = {{4.35, 0}, {4.45, 255}, {4.85, 0}, {8.75, 0}, {8.85, 255}, {9.25, 0}};
    double now = 0;
    for (const auto& step : steps) {
        // The times count from the start, so only the difference is waited: 0.1 s from 4.35 to
        // 4.45.
        host().wait(step.at - now);
        now = step.at;
        EXPECT_EQ(eyes->getOpacity(), step.opacity) << "at " << step.at;
    }
}

TEST_F(FeedingTest, WishesComeInTheirFixedOrderAndEndOnTheNextButton) {
    const struct {
        const char* food;
        // The bubble expected after the food. A shared wish comes back until its last piece is
        // eaten, and its pieces may be eaten in any order, which is why the second strawberry goes
        // first here.
        const char* nextWish;
    } wishes[] = {{"appleButton", "bananaBubble"}, {"bananaButton", "strawberryBubble"}, {"strawberryButton2", "strawberryBubble"}, {"strawberryButton1", "cherryBubble"}, {"cherryButton3", "cherryBubble"}, {"cherryButton1", "cherryBubble"}, {"cherryButton2", "juice1Bubble"}, {"juiceBox1", "juice2Bubble"}};
    int fulfilled = 0;
    for (const auto& wish : wishes) {
        SCOPED_TRACE(wish.food);
        feedAndWait(wish.food);
        EXPECT_EQ(praises(), ++fulfilled);
        EXPECT_TRUE(sprite(wish.nextWish)->isVisible());
        EXPECT_FLOAT_EQ(position(wish.nextWish).x, kBubbleInX);
        EXPECT_FALSE(sprite("nextButton")->isVisible());
    }
    EXPECT_FALSE(sprite("strawberryBubble")->isVisible());
    EXPECT_FALSE(sprite("cherryBubble")->isVisible());
    EXPECT_FALSE(sprite("juice1Bubble")->isVisible());
    // Apple, banana, two strawberries and three cherries make 7; the juice has a sound of its own.
    EXPECT_EQ(played("sounds/Eating.wav"), 7);
    EXPECT_EQ(played("sounds/Drink.wav"), 1);

    // Kept out of the loop because no wish follows the last juice: the next button appears
    // instead.
    feedAndWait("juiceBox2");
    EXPECT_EQ(praises(), 9);
    EXPECT_EQ(played("sounds/Drink.wav"), 2);
    EXPECT_FALSE(sprite("juice2Bubble")->isVisible());
    EXPECT_TRUE(sprite("nextButton")->isVisible());

    // Only the next button reacts now, and silently.
    host().audio().clear();
    host().tap({0.435635f * W, 0.210137f * H});
    drag({200, 400}, kMouth);
    EXPECT_FALSE(smiling());
    EXPECT_TRUE(host().audio().events().empty());
    host().tap(host().centreOf("nextButton"));
    EXPECT_STREQ(game->screenName(), "Weight");
    EXPECT_TRUE(host().logged("move Weight Scene"));
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{});
}

TEST_F(FeedingTest, TheAppleIsChewedThenTheBananaWished) {
    const double eaten = feed("appleButton");
    EXPECT_FALSE(sprite("appleButton")->isVisible());
    EXPECT_TRUE(sprite("appleEating")->isVisible());
    EXPECT_EQ(played("sounds/Eating.wav"), 1);
    EXPECT_EQ(praises(), 0);
    auto frame = [](const char* name) { return SpriteFrameCache::getInstance()->spriteFrameByName(name); };

    // The apple's wish leaves to the left and stays visible.
    host().wait(0.5 + kFrame);
    EXPECT_FLOAT_EQ(position("appleBubble").x, -1.82236f * W);
    EXPECT_TRUE(sprite("appleBubble")->isVisible());
    EXPECT_TRUE(sprite("appleEating")->isFrameDisplayed(frame("apple - 2.png")));

    // Chewing ends on the smile at 1.6 s.
    host().wait(1.7 - (host().gameTime() - eaten));
    // The wait above is measured from the eating frame, so the time already spent since then is
    // taken off.
    EXPECT_TRUE(sprite("appleEating")->isFrameDisplayed(frame("apple - 6.png")));
    EXPECT_TRUE(smiling());
    EXPECT_FALSE(sprite("bananaBubble")->isVisible());

    // Stops one frame short of 2.0 s, where no praise may have come yet. Two frames later it must
    // have, which pins down the moment of the call-back.
    host().wait(2.0 - kFrame - (host().gameTime() - eaten));
    EXPECT_EQ(praises(), 0);
    host().frames(2);
    EXPECT_EQ(praises(), 1);
    EXPECT_FALSE(smiling());
    EXPECT_EQ(sprite("faceSimple")->getOpacity(), 255);
    EXPECT_TRUE(sprite("bananaBubble")->isVisible());
    EXPECT_TRUE(dynamic_cast<ParticleSystem*>(host().find("sparkles"))->isActive());

    // The eaten piece turns to 90 degrees and leaves; the banana's wish slides in from the right.
    host().wait(0.8);
    EXPECT_FLOAT_EQ(position("appleEating").x, -1.480208f * W);
    EXPECT_FLOAT_EQ(sprite("appleEating")->getRotation(), 90);
    EXPECT_FLOAT_EQ(position("bananaBubble").x, kBubbleInX);
}

TEST_F(FeedingTest, PraiseIsPickedFromTheRandomNumberWithYummyTwice) {
    // r = integer part of (u x 100) mod 5; every r from 0 to 4 is met among these seeds.
    const char* praiseFor[] = {"sounds/delicious.wav", "sounds/Sweet.wav", "sounds/Tasty.wav", "sounds/Yummy.wav",
                               "sounds/Yummy.wav"};
    std::set<int> seen;
    for (long seed = 1; seed <= 60; ++seed) {
        srand48(seed);
        // lrand48() stays below 2 to the power 31, so u is below 1. With u = 0.374, u x 100 is cut
        // to 37, and 37 mod 5 is 2: Tasty.
        const int r = static_cast<int>(static_cast<double>(lrand48()) / 2147483648.0 * 100) % 5;
        seen.insert(r);
        // Seeded again because the line above used up the first number, and the screen has to draw
        // that same one.
        srand48(seed);
        host().audio().clear();
        screen()->createEffect();
        // Stops the test here if nothing was played, since front() on an empty list is undefined.
        ASSERT_EQ(host().audio().events().size(), 1u);
        EXPECT_EQ(host().audio().events().front().file, praiseFor[r]) << "seed " << seed;
    }
    // Without this, the loop could pass with one of the outcomes never tried.
    EXPECT_EQ(seen.size(), 5u);
}

TEST_F(FeedingTest, BananaTouchedBeforeItsWishMakesHerSmileButStays) {
    const Vec2 banana = position("bananaButton");
    host().touchDown(banana);
    EXPECT_TRUE(smiling());
    host().touchMove(banana + Vec2(5, 5));
    host().touchUp(banana + Vec2(5, 5));
    EXPECT_EQ(position("bananaButton"), banana);
}

TEST_F(FeedingTest, APickedStrawberryStaysWhereLetGoAndJumpsToTheFingerLater) {
    feedUpToStrawberries();
    host().tap(host().centreOf("strawberryButton1"));
    EXPECT_EQ(sprite("strawberryButton1")->getTag(), 1);
    // A tap is enough to pick it up, and it remains held after the finger lifts.
    EXPECT_TRUE(holdingFruit());
    EXPECT_TRUE(smiling());

    // Moved away from the mouth and let go: it stays, still held.
    drag({100, 400}, {120, 420});
    EXPECT_EQ(position("strawberryButton1"), Vec2(120, 420));
    EXPECT_EQ(sprite("strawberryButton1")->getTag(), 1);

    // While one is held, the other cannot be picked up.
    host().tap(host().centreOf("strawberryButton2"));
    EXPECT_NE(sprite("strawberryButton2")->getTag(), 1);

    // Starts far from the strawberry at (120, 420): a held fruit goes to the finger wherever the
    // drag begins.
    drag({500, 500}, kMouth);
    EXPECT_FALSE(sprite("strawberryButton1")->isVisible());
    EXPECT_FALSE(holdingFruit());
    EXPECT_EQ(played("sounds/Eating.wav"), 3);
}

TEST_F(FeedingTest, ACherryWaitsForItsWishSoTheStrawberriesCanStillBePicked) {
    // Touched too early, a cherry would be held for good and block both strawberries.
    host().tap(host().centreOf("cherryButton1"));
    EXPECT_NE(sprite("cherryButton1")->getTag(), 1);
    EXPECT_FALSE(holdingFruit());
    EXPECT_FALSE(smiling());

    // With the strawberries wished, a cherry is still too early, and touching it must not keep a
    // strawberry from being picked.
    feedUpToStrawberries();
    host().tap(host().centreOf("cherryButton2"));
    EXPECT_FALSE(holdingFruit());
    host().tap(host().centreOf("strawberryButton2"));
    EXPECT_EQ(sprite("strawberryButton2")->getTag(), 1);
    EXPECT_TRUE(holdingFruit());

    // This one is still held from the tap above, so it has to be eaten before the other can be
    // picked up.
    feedAndWait("strawberryButton2");
    feedAndWait("strawberryButton1");
    host().tap(host().centreOf("cherryButton2"));
    EXPECT_EQ(sprite("cherryButton2")->getTag(), 1);
    EXPECT_TRUE(holdingFruit());
}

TEST_F(FeedingTest, TwoCherriesCanBeEatenInQuickSuccession) {
    feedUpToCherries();
    feed("cherryButton1");
    // Far short of the first cherry's call-back at 2.0 s, so the second is eaten while that one is
    // still pending.
    host().frames(5);
    // Off screen to the left, the cherries' wish still counts until a call-back hides it.
    EXPECT_TRUE(sprite("cherryBubble")->isVisible());
    feed("cherryButton2");
    EXPECT_FALSE(sprite("cherryButton2")->isVisible());
    EXPECT_EQ(played("sounds/Eating.wav"), 6);
    host().wait(2.6);
    // Both call-backs have run by now. One cherry is left, so the bubble must be back in its place
    // and not hidden.
    EXPECT_TRUE(sprite("cherryBubble")->isVisible());
    EXPECT_FLOAT_EQ(position("cherryBubble").x, kBubbleInX);
    feedAndWait("cherryButton3");
    EXPECT_FALSE(sprite("cherryBubble")->isVisible());
    EXPECT_TRUE(sprite("juice1Bubble")->isVisible());
}

TEST_F(FeedingTest, AJuiceIsDrunkAtTheMouthThenLeavesToTheLeft) {
    feedUpToJuice();
    host().tap(host().centreOf("juiceBox1"));
    EXPECT_TRUE(smiling());
    EXPECT_EQ(position("juiceBox1"), Vec2(0.179482f * W, 0.190068f * H));
    // A drag anywhere brings the wished juice box to the finger.
    host().touchDown({200, 400});
    host().touchMove({210, 420});
    EXPECT_EQ(position("juiceBox1"), Vec2(210, 420));
    // Taken before the move that reaches the mouth, as feed() does, because the drinking is timed
    // from the start of that frame.
    const double drunk = host().gameTime();
    host().touchMove(kMouth);
    host().touchUp(kMouth);
    EXPECT_EQ(played("sounds/Drink.wav"), 1);
    EXPECT_EQ(sprite("juiceBox1")->getTag(), 0);
    EXPECT_FALSE(smiling());
    host().wait(0.5 + kFrame - (host().gameTime() - drunk));
    EXPECT_FLOAT_EQ(position("juiceBox1").x, 0.381314f * W);
    EXPECT_FLOAT_EQ(position("juiceBox1").y, 0.547902f * H);

    // The box stays by the mouth until the call-back at 2.0 s, and then leaves while the second
    // juice's bubble slides in, both within 0.5 s.
    host().wait(2.0 + kFrame - (host().gameTime() - drunk));
    EXPECT_EQ(praises(), 8);
    EXPECT_FALSE(sprite("juice1Bubble")->isVisible());
    EXPECT_TRUE(sprite("juice2Bubble")->isVisible());
    host().wait(0.5);
    EXPECT_FLOAT_EQ(position("juiceBox1").x, -2.381314f * W);
    EXPECT_FLOAT_EQ(position("juice2Bubble").x, kBubbleInX);
}

TEST_F(FeedingTest, NextButtonIgnoredUntilShownAndBackGoesToTheSelection) {
    host().tap({0.88776f * W, 0.761236f * H});
    EXPECT_STREQ(game->screenName(), "MommyCare");
    // Leaving has to work with nothing fed and the next button still hidden.
    host().back();
    EXPECT_STREQ(game->screenName(), "Selection");
}

}  // namespace
