/*
 * Checks the character selection, a carousel of three pictures of which the one at scale 1 can be
 * chosen. Touches go through the host; a release either chooses the front picture, turns the
 * carousel by one place in 0.25 s or does nothing. Turns are counted up and down in carouselCount,
 * which fixes who stands where, while a choice is left in the static Selection::charSelected. The
 * helpers find the front picture by its scale, so a turn must be finished before the next drag
 * starts.
 */
#include <string>
#include <vector>

#include "FrontGame.h"
#include "app/Registry.h"
#include "screens/front/Selection.h"

using namespace engine;

namespace {

class CharacterSelection : public FrontGame {
protected:
    // charSelected is static and outlives a game, so it is set back by hand. The records are
    // cleared after the launch, because the tap on play has already sounded a click. Tests also
    // call this themselves to begin again within one body.
    void SetUp() override {
        Selection::charSelected = 0;
        launchToSelection();
        host().clearRecords();
        bridge().clear();
    }
    Sprite* mother(int index) { return sprite("characters[" + std::to_string(index) + "]"); }
    // Finds the picture whose scale is exactly 1, which holds for one at rest in front. During a
    // turn none may match and the result is -1, which names no picture.
    int frontIndex() {
        for (int i = 0; i < 3; ++i)
            if (mother(i)->getScale() == 1.0f) return i;
        return -1;
    }
    // Drags the front mother sideways to x and lets go; waits out the turn.
    void dragFrontTo(float x) {
        const Vec2 from = centre("characters[" + std::to_string(frontIndex()) + "]");
        host().touchDown(from);
        host().touchMove({x, from.y});
        host().touchUp({x, from.y});
        // A turn takes 15 frames; one more makes sure that frontIndex finds the new front picture
        // on the next call.
        host().frames(framesFor(0.25) + 1);
    }
    // Which picture stands where, with the z-order and flip each place gives.
    void expectArrangement(int front, int left, int right) {
        struct Place {
            int index;
            float x, scale;
            int z;
            bool flipped;
        };
        // Heights are not compared, because the front place keeps its history: y is 300 until the
        // front mother is first dragged and 288 from then on.
        for (const Place& p : {Place{front, 320, 1.0f, 1, false}, Place{left, 130, 0.7f, 0, true},
                               Place{right, 500, 0.7f, 0, false}}) {
            SCOPED_TRACE(testing::Message() << "picture " << p.index + 1);
            Sprite* m = mother(p.index);
            EXPECT_FLOAT_EQ(m->getPositionX(), p.x);
            EXPECT_FLOAT_EQ(m->getScale(), p.scale);
            EXPECT_EQ(m->getLocalZOrder(), p.z);
            EXPECT_EQ(m->isFlippedX(), p.flipped);
        }
    }
    void expectMovedToFeeding() { EXPECT_STREQ(game->screenName(), "MommyCare"); }
};

TEST_F(CharacterSelection, StartsWithPictureTwoInFrontAndAsksForTheMainInterstitial) {
    launchToSelection();  // afresh, to time the interstitial from the build
    const double builtAt = host().gameTime();
    // The opening arrangement differs from the one turns lead to: the front picture starts at x =
    // 340 instead of 320, and the z-orders are 1, 3, 2 instead of 1 in front and 0 behind.
    const Vec2 start[] = {{130, 460}, {340, 300}, {500, 460}};
    const float scales[] = {0.7f, 1.0f, 0.7f};
    const int zs[] = {1, 3, 2};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(mother(i)->getPosition(), start[i]);
        EXPECT_EQ(mother(i)->getScale(), scales[i]);
        EXPECT_EQ(mother(i)->getLocalZOrder(), zs[i]);
        EXPECT_EQ(mother(i)->isFlippedX(), i == 0);
    }
    EXPECT_EQ(state("carouselCount"), 0);
    EXPECT_EQ(node("background")->getPosition(), Vec2(320, 480));
    host().frames(framesFor(0.2) + 1);
    ASSERT_EQ(bridge().count("showChartBoostInterstital", "main"), 1);
    EXPECT_NEAR(bridge().calls().back().time - builtAt, 0.2, 1.5 / 60);
}

TEST_F(CharacterSelection, TapOnTheFrontMotherChoosesHerAndMovesOn) {
    host().tap(centre("characters[1]"));
    // The choice is stored as a picture number counted from 1, so characters[1] gives 2, and 0
    // means nobody has been chosen.
    EXPECT_EQ(Selection::charSelected, 2);
    EXPECT_TRUE(host().logged("charSelected : 2"));
    EXPECT_TRUE(host().logged("move MommyCare Scene"));
    EXPECT_EQ(audio().timesPlayed("sounds/click.mp3"), 1);
    expectMovedToFeeding();
}

TEST_F(CharacterSelection, TapsOnTheMothersBehindDoNothing) {
    for (int index : {0, 2}) {
        host().tap(centre("characters[" + std::to_string(index) + "]"));
        EXPECT_EQ(Selection::charSelected, 0);
    }
    EXPECT_EQ(audio().timesPlayed("sounds/click.mp3"), 0);
    EXPECT_STREQ(game->screenName(), "Selection");
    EXPECT_EQ(state("carouselCount"), 0);
    EXPECT_TRUE(host().logged("fdfd"));
}

TEST_F(CharacterSelection, AVerticalDragEndingOnTheFrontMotherIsATap) {
    // The finger travels 300 upwards but only 5 sideways, from 340 to 345. Distance alone must not
    // make a turn; a sideways movement this small still counts as a tap.
    host().touchDown({340, 150});
    host().touchMove({343, 300});
    EXPECT_EQ(mother(1)->getPosition(), Vec2(343, 288)) << "follows sideways only, y = 0.3 h";
    host().touchUp({345, 450});
    EXPECT_EQ(Selection::charSelected, 2) << "a tap, not a turn";
    expectMovedToFeeding();
}

TEST_F(CharacterSelection, DraggingKeepsTheFrontMotherBetweenFourAndSixTenthsOfTheWidth) {
    // The limits are 0.4 * 640 = 256 and 0.6 * 640 = 384, so 420 is held at 384 and 250 at 256.
    // The height becomes 0.3 * 960 = 288.
    host().touchDown({340, 300});
    host().touchMove({380, 300});
    host().touchMove({420, 300});
    EXPECT_EQ(mother(1)->getPosition(), Vec2(384, 288));
    host().touchMove({300, 300});
    host().touchMove({250, 300});
    EXPECT_EQ(mother(1)->getPosition(), Vec2(256, 288));
}

TEST_F(CharacterSelection, TurnSequencesGiveTheArrangementOfTheCountModThree) {
    struct Case {
        std::vector<float> drags;  // where the front mother is let go
        int count, front, left, right;
    };
    // The front index is (1 - count) mod 3, taken as 0 to 2, with the next index on the right and
    // the one after that on the left. Count 2 gives -1, hence picture index 2 in front, 0 on the
    // right and 1 on the left. Counts 1 and -2 therefore give the same arrangement.
    const Case cases[] = {
        {{380}, 1, 0, 2, 1},
        {{380, 380}, 2, 2, 1, 0},
        {{380, 380, 380}, 3, 1, 0, 2},
        {{280}, -1, 2, 1, 0},
        {{280, 280}, -2, 0, 2, 1},
        {{280, 280, 280}, -3, 1, 0, 2},
        {{380, 280}, 0, 1, 0, 2},
        {{380, 380, 280}, 1, 0, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "count " << c.count);
        // Each case needs a new screen, since the count and the places carry over from one drag to
        // the next.
        SetUp();
        for (float x : c.drags) dragFrontTo(x);
        EXPECT_EQ(state("carouselCount"), c.count);
        expectArrangement(c.front, c.left, c.right);
        EXPECT_EQ(mother(c.front)->getPositionY(), 288) << "the front place once dragged";
    }
}

TEST_F(CharacterSelection, ATurnMovesAllThreeInAQuarterSecondAndLogsIt) {
    host().touchDown({340, 300});
    host().touchMove({280, 300});
    host().touchUp({280, 300});
    EXPECT_TRUE(host().logged("nextcount : -1"));
    EXPECT_TRUE(host().logged("decreasing"));
    // The release's frame took the first step; 11 more, then the tap's two frames.
    host().frames(framesFor(0.25) - 4);
    EXPECT_NE(mother(2)->getScale(), 1.0f) << "still on the way";
    host().tap(centre("characters[2]"));
    EXPECT_EQ(Selection::charSelected, 0) << "a tap during the turn finds nobody at scale 1";
    // This is the last step: 1 from the release, 11 waited, 2 from the tap and this one make the
    // 15 frames of 0.25 s.
    host().frame();
    EXPECT_EQ(mother(2)->getScale(), 1.0f) << "15 steps of 1/60 s";
    EXPECT_EQ(mother(2)->getPosition(), Vec2(320, 288));
    EXPECT_EQ(mother(1)->getPosition(), Vec2(130, 460));
    EXPECT_EQ(mother(0)->getPosition(), Vec2(500, 460));
}

TEST_F(CharacterSelection, AfterAForwardTurnATapChoosesPictureOne) {
    dragFrontTo(380);
    EXPECT_TRUE(host().logged("nextcount : 1"));
    EXPECT_FALSE(host().logged("decreasing"));
    host().tap(centre("characters[0]"));
    EXPECT_EQ(Selection::charSelected, 1);
    expectMovedToFeeding();
}

// The side of the centre line x = 320 on which the front mother stands sets the direction. Here
// the finger moves left, yet the count goes up because she stands at 340. After that turn she
// stands on 320 itself, so even a swipe of 200 to the right turns nothing.
TEST_F(CharacterSelection, TheTurnFollowsWhereTheFrontMotherStandsNotTheFinger) {
    // A swipe that misses her turns forward while she stands at 340 ...
    host().touchDown({100, 850});
    host().touchMove({60, 850});
    host().touchUp({20, 850});
    host().frames(framesFor(0.25) + 1);
    EXPECT_EQ(state("carouselCount"), 1);
    expectArrangement(0, 2, 1);
    EXPECT_EQ(mother(0)->getPositionY(), 300) << "never dragged";
    // ... and does nothing once she stands at 320.
    host().touchDown({100, 850});
    host().touchUp({300, 850});
    EXPECT_EQ(state("carouselCount"), 1);
}

TEST_F(CharacterSelection, BackBuildsAFreshMenuAndPlayAFreshSelection) {
    // One turn first, so that the count and the places differ from their starting values; a screen
    // kept and shown again would be found out below.
    dragFrontTo(380);
    host().back();
    EXPECT_STREQ(game->screenName(), "HelloWorld");
    EXPECT_EQ(node("quitPopup")->getScale(), 0) << "built anew";
    host().tap(centre("playButton"));
    EXPECT_STREQ(game->screenName(), "Selection");
    EXPECT_EQ(state("carouselCount"), 0);
    EXPECT_EQ(mother(1)->getPosition(), Vec2(340, 300)) << "picture 2 in front, where she starts";
    EXPECT_EQ(mother(1)->getScale(), 1.0f);
}

}  // namespace
