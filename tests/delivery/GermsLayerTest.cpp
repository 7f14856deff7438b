// The germ hunt.
#include <cstdlib>

#include "DeliveryFixture.h"
#include "engine/particles/ParticleSystem.h"

using engine::Vec2;

namespace {

constexpr float kW = 640, kH = 960;
// Seeds the generator just before the screen is built and again in Draws, so a test can work out
// the same random numbers.
constexpr long kSeed = 20240611;

std::string germ(int number) { return "germs[" + std::to_string(number) + "]"; }

// lrand48 replayed from kSeed: the value as a float times 2^-31.
class Draws {
public:
    // Restarts the one generator that the screen draws from too. Take all the draws needed before
    // running another frame, or the two will mix.
    Draws() { srand48(kSeed); }
    // From 0 up to and including 1: the largest lrand48 values round up to 2^31 when cast to
    // float.
    float u() { return static_cast<float>(lrand48()) / 2147483648.0f; }
    void skip(int count) {
        for (int i = 0; i < count; ++i) u();
    }
    // Draws x before y, the order the expected points rely on. The range is 64 to 576 by 144 to
    // 864, so two draws of 0.5 give (320, 504). Here y is worked out in double and x in float; the
    // test compares with EXPECT_EQ, so keep that difference.
    Vec2 germPoint() {
        const float x = 0.1f * kW + u() * (0.9f * kW - 0.1f * kW);
        const double h = kH;
        const float y = static_cast<float>(0.15 * h + u() * (0.9 * h - 0.15 * h));
        return {x, y};
    }
};

// Adds up all seven sounds, since which of them plays is random.
int germSoundsPlayed(const engine::RecordingAudio& audio) {
    int count = 0;
    for (int n = 1; n <= 7; ++n) count += audio.timesPlayed("sounds/g" + std::to_string(n) + ".wav");
    return count;
}

}  // namespace

class GermsTest : public DeliveryTest {
protected:
    // The order matters. The cry must be playing before open, so that the build has something to
    // silence, and the seed comes last, so that the build's first draw is the seed's first.
    void SetUp() override {
        DeliveryTest::SetUp();
        SurgeryScene::game = 1;
        audio().playEffect("sounds/Baby Cry-1.wav", true);  // the newborn's loop comes along
        host().frame();
        srand48(kSeed);
        open("GermsLayer");
    }
    // Taps every germ still alive where it stands, waiting while it is out of reach.
    void killEveryGerm() {
        // The cap ends the loop even if some germ can never be hit, so callers must check germList
        // afterwards.
        for (int frame = 0; frame < 3600 && state("germList") > 0; ++frame) {
            bool tapped = false;
            // At most one tap per pass: a tap lets time run and may kill several germs, so
            // positions and opacities are read afresh. Killed germs stay as nodes, and the opacity
            // test passes them over.
            for (int n = 1; n <= 18 && !tapped; ++n) {
                engine::Sprite* g = sprite(germ(n));
                if (g->getOpacity() == 255 && sprite("touchArea")->getBoundingBox().containsPoint(g->getPosition())) {
                    host().tap(g->getPosition());
                    tapped = true;
                }
            }
            if (!tapped) host().frame();
        }
    }
};

TEST_F(GermsTest, BuildSilencesTheNewbornAndTheMusic) {
    EXPECT_FALSE(sounding("sounds/Baby Cry-1.wav"));
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(audio().getBackgroundMusicVolume(), 1.0f);
    EXPECT_EQ(audio().timesPlayed("sounds/sparkle.wav"), 1);
    EXPECT_EQ(state("germList"), 18);
    EXPECT_EQ(state("isLaserActive"), 1);
    const engine::Rect area = sprite("touchArea")->getBoundingBox();
    // Germs may wander up to y = 864 but can be shot only up to 822, which is why killEveryGerm
    // sometimes has to wait.
    EXPECT_NEAR(area.minY(), 22, 1e-3);
    EXPECT_NEAR(area.maxY(), 822, 1e-3);
    EXPECT_EQ(area.minX(), 0);
    EXPECT_EQ(area.maxX(), 640);
    EXPECT_EQ(sprite("laser")->getAnchorPoint(), Vec2(0.25f, 0.8f));
    EXPECT_EQ(sprite("laserBeam")->getOpacity(), 0);
}

// Germs 6 to 8 start at random points drawn at build; each germ's first leg
// draws its duration before its point.
TEST_F(GermsTest, RandomStartsFollowTheDrawOrder) {
    Draws draws;
    // Germs 1 to 5 have fixed starts and use three draws each for their first leg: duration, x and
    // y. Germ 6 then starts on draws 16 and 17, germ 7 on 21 and 22, and germ 8 on 26 and 27.
    draws.skip(5 * 3);
    for (int n : {6, 7, 8}) {
        EXPECT_EQ(position(germ(n)), draws.germPoint()) << n;
        draws.skip(3);
    }
    EXPECT_EQ(position(germ(1)), Vec2(0.4f * kW, 0.25f * kH));
    EXPECT_EQ(position(germ(13)), Vec2(0.7f * kW, 0.8f * kH));
    EXPECT_FLOAT_EQ(sprite(germ(14))->getScale(), 0.25f);
}

TEST_F(GermsTest, GermsWanderInsideTheirAreaWithNewSizes) {
    for (int frame = 0; frame < 600; ++frame) {
        host().frame();
        for (int n = 1; n <= 18; ++n) {
            const Vec2 p = position(germ(n));
            // The same limits as in germPoint: 0.1 and 0.9 of the width, 0.15 and 0.9 of the
            // height.
            ASSERT_TRUE(p.x >= 64 && p.x <= 576 && p.y >= 144 && p.y <= 864) << n << " at frame " << frame;
        }
    }
    int resized = 0;
    for (int n = 1; n <= 18; ++n) {
        const float scale = sprite(germ(n))->getScale();
        EXPECT_TRUE(scale >= 0.25f && scale <= 1.0f) << n;
        // Adds one for a germ whose scale is none of the six listed values. Exact comparison is
        // enough, as a scale in the middle of a change hardly ever lands on one of them.
        resized +=
            scale != 0.75f && scale != 0.65f && scale != 0.55f && scale != 1.0f && scale != 0.25f && scale != 0.5f;
    }
    EXPECT_EQ(resized, 18) << "every germ has run several legs";
}

// All germs under the tip die on one tap: eight of them start on one point.
TEST_F(GermsTest, OneTapKillsEveryGermUnderTheTip) {
    // The point is (0.7 * 640, 0.8 * 960), where eight germs stand at the start. The touch must
    // therefore come before any waiting, or they will have wandered off. It leaves 18 - 8 = 10,
    // and the log counts down from 17 to 10.
    host().touchDown({448, 768});
    EXPECT_EQ(state("germList"), 10);
    EXPECT_TRUE(host().logged("Array count = 17"));
    EXPECT_TRUE(host().logged("Array count = 10"));
    EXPECT_EQ(audio().timesPlayed("sounds/killing white blood cells.wav"), 8);
    EXPECT_EQ(host().find("smoke")->getPosition(), Vec2(448, 768));
    // The laser's own position is about (633.6, 643.2), away from the finger, so that its tip lies
    // on the touched point.
    expectNear(position("laser"), Vec2(448 + 0.29f * kW, 768 - 0.13f * kH));
    expectNear(position("laserTip"), Vec2(448, 768));
    EXPECT_EQ(sprite("laser")->getTag(), 1);
    // Just below 255 is enough here, because the fade has only begun; the check after the 0.6 s
    // wait sees it finished.
    for (int n : {2, 3, 4, 5, 10, 11, 12, 13}) EXPECT_LT(sprite(germ(n))->getOpacity(), 255) << n;
    EXPECT_EQ(sprite(germ(1))->getOpacity(), 255);

    host().touchUp({448, 768});
    EXPECT_EQ(sprite("laser")->getTag(), 0);
    EXPECT_EQ(state("isLaserActive"), 1) << "germs are left";
    host().wait(0.6);
    EXPECT_EQ(sprite(germ(2))->getOpacity(), 0);
    EXPECT_EQ(sprite(germ(2))->getParent(), game->screen()) << "a killed germ stays, invisible";
}

// The laser does not follow the finger, and fires only inside the play area.
TEST_F(GermsTest, TapsOutsideTheAreaAndDragsDoNothing) {
    const Vec2 laser = position("laser");
    // The play area runs from y = 22 to 822, so 900 lies above it and 10 below.
    host().tap({320, 900});
    host().tap({320, 10});
    EXPECT_EQ(position("laser"), laser);
    EXPECT_EQ(state("germList"), 18);
    // This touch starts inside the area, away from the germs, and is dragged over the point where
    // eight of them began.
    host().touchDown({100, 500});
    host().touchMove({448, 768});
    EXPECT_EQ(state("germList"), 18);
    host().touchUp({448, 768});
}

TEST_F(GermsTest, GermSoundEveryThreeSecondsWhileGermsAreLeft) {
    // Checks either side of the first turn: nothing at 2.9 s, one sound at 3.1 s. At 9.1 s the
    // turns at 3, 6 and 9 s make three.
    host().wait(2.9);
    EXPECT_EQ(germSoundsPlayed(audio()), 0);
    host().wait(0.2);
    EXPECT_EQ(germSoundsPlayed(audio()), 1);
    EXPECT_TRUE(host().logged("playing random sound here..."));
    host().wait(6.0);
    EXPECT_EQ(germSoundsPlayed(audio()), 3);
}

TEST_F(GermsTest, LastLiftSendsTheLaserAwayAndMovesOn) {
    killEveryGerm();
    ASSERT_EQ(state("germList"), 0);
    EXPECT_EQ(state("isLaserActive"), 0) << "the lift of the last kill";
    EXPECT_TRUE(host().logged("lazer goingoutofscreen..."));
    EXPECT_EQ(audio().timesPlayed("sounds/sparkle.wav"), 2);
    // Slightly more than a second, so that the laser's exit has ended before its exact resting
    // place is compared.
    host().wait(1.05);
    EXPECT_EQ(position("laser").x, -sprite("laser")->getContentSize().width);
    EXPECT_EQ(sprite("laser")->getOpacity(), 0);
    host().tap({320, 400});
    EXPECT_EQ(sprite("laser")->getTag(), 0) << "the laser has gone";

    // Counted before the screen changes. One more sound is allowed below, because the repeating
    // sound stops only when its next turn comes.
    const int sounds = germSoundsPlayed(audio());
    host().wait(0.5);
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(audio().getBackgroundMusicVolume(), 0.7f);
    EXPECT_STREQ(game->screenName(), "BabyStichScene");
    host().wait(6);
    EXPECT_LE(germSoundsPlayed(audio()), sounds + 1) << "the germ sound stops at its next turn";
}
