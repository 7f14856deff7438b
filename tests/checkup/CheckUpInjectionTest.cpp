// The injection: the syringe out, filled from the vial, carried to the arm.
#include <algorithm>

#include "CheckupFixture.h"

using namespace engine;
using Face = CheckUpScene::Face;

// Helpers for the two halves of the injection. They must run in order on an opened screen:
// fillSyringe first, then carryToArm, because the syringe cannot be grabbed until it is filled.
class CheckupInjectionTest : public CheckupTest {
protected:
    // Where the syringe comes to rest after its way out, and so the point to touch for filling and
    // for grabbing it.
    static constexpr Vec2 kSyringeOut{553.69495f, 570.45526f};

    // Takes the icon, waits for the vial, fills the syringe and waits for it.
    void fillSyringe() {
        tap(scene->injectionIcon);
        // Just over the 1.7 seconds after which the syringe accepts the filling tap; an earlier
        // tap would be ignored. The 1.1 seconds further down likewise outlast the one-second
        // filling.
        host().wait(1.8);
        host().tap(kSyringeOut);
        host().wait(1.1);
    }
    // Down on the filled syringe and in small steps onto the arm.
    void carryToArm() {
        // The finger stays down after the last step, so a test that needs the lift must do it
        // itself.
        host().touchDown(kSyringeOut);
        reach(scene->syringe, kSyringeOut, {540, 420}, 12);
    }
    // Index of the first play of file among the recorded events, or -1.
    int playIndex(const std::string& file) {
        // The index counts all recorded events, stops included, so it can be compared with the
        // position of a stop event in the same list.
        const auto& events = audio().events();
        for (size_t i = 0; i < events.size(); ++i)
            if (events[i].isPlay() && events[i].file == file) return static_cast<int>(i);
        return -1;
    }
};

// Follows the syringe through its waits. fillStep goes from 0 to 1 when the vial is ready and to 2
// when the filling is over, and a tap counts only in between, while syringeFillable is set.
TEST_F(CheckupInjectionTest, TheSyringeComesOutAndFillsOnlyWhenReady) {
    openReady();
    mark();
    tap(scene->injectionIcon);
    EXPECT_FALSE(scene->canTakeTool);
    EXPECT_EQ(scene->injectionsTaken, 1);
    EXPECT_TRUE(scene->injectionBubble->isVisible());
    EXPECT_TRUE(scene->syringe->isVisible());
    EXPECT_TRUE(scene->injectionIcon->isVisible());
    EXPECT_EQ(played("sounds/click.mp3"), 1);

    // Too early: the syringe is still on its way.
    runTo(1.5 + kFrame);
    EXPECT_EQ(scene->syringe->getPosition(), kSyringeOut);
    // The syringe has arrived after 1.5 seconds but may be filled only from 1.7, so this tap falls
    // into the gap and must do nothing.
    host().tap(kSyringeOut);
    EXPECT_EQ(played("sounds/inj_push.wav"), 0);
    runTo(1.7 - kFrame);
    EXPECT_EQ(scene->fillStep, 0);
    EXPECT_FALSE(scene->syringeFillable);
    runTo(1.7 + kFrame);
    EXPECT_EQ(scene->fillStep, 1);
    EXPECT_TRUE(scene->syringeFillable);
    EXPECT_EQ(scene->vial->getOpacity(), 255);

    mark();
    host().tap(kSyringeOut);
    EXPECT_EQ(played("sounds/inj_push.wav"), 1);
    EXPECT_FALSE(scene->syringeFillable);
    EXPECT_TRUE(scene->marker->isVisible());
    // The marker now lies on the arm. It is the same sprite that shows the place for the cream,
    // there at x 325.02.
    EXPECT_NEAR(scene->marker->getPositionX(), 537.02f, 0.01);
    host().tap(kSyringeOut);  // while it fills: nothing
    EXPECT_EQ(played("sounds/inj_push.wav"), 1);
    // No second click is recorded either: the one counted is still that of the icon.
    EXPECT_EQ(played("sounds/click.mp3"), 1);
    runTo(1 - kFrame);
    // The filled syringe may be grabbed only when the second of filling is over, checked one frame
    // to either side.
    EXPECT_FALSE(scene->syringeGrabbable);
    runTo(1 + kFrame);
    EXPECT_TRUE(scene->syringeGrabbable);
    EXPECT_EQ(scene->fillStep, 2);
    EXPECT_FALSE(scene->vialFill->isVisible());
    EXPECT_FLOAT_EQ(scene->syringeFill->getScaleY(), 1);
    EXPECT_NEAR(scene->plunger->getPositionY(), -46.073883f, 0.01);
}

// One hand sprite serves both hints: first turned by -90 degrees for the filling, then mirrored
// and turned by 45 for the way to the arm.
TEST_F(CheckupInjectionTest, TheHintHandPointsTheWayThroughBothWaits) {
    openReady();
    mark();
    tap(scene->injectionIcon);
    Sprite* hand = scene->hintHand;
    EXPECT_TRUE(hand->isVisible());
    // During the first wait the hand is already visible but fully transparent, so visibility alone
    // does not tell whether a player sees it.
    EXPECT_EQ(hand->getOpacity(), 0);
    EXPECT_FLOAT_EQ(hand->getRotation(), -90);
    EXPECT_FALSE(hand->isFlippedX());
    runTo(1.7 - kFrame);
    EXPECT_EQ(hand->getOpacity(), 0);
    runTo(2.0 + kFrame);
    EXPECT_EQ(hand->getOpacity(), 255);
    EXPECT_NEAR(hand->getPositionX(), 564.03f, 0.01);
    // The hand swings up and down, so the check takes the ends of its path and not a point that
    // would depend on the exact frame.
    EXPECT_GE(hand->getPositionY(), 303.68f);
    EXPECT_LE(hand->getPositionY(), 369.69f);

    host().tap(kSyringeOut);
    EXPECT_FALSE(hand->isVisible());
    // Hiding is not enough: an action left over from the first hint would go on moving the hand
    // during the second.
    EXPECT_EQ(hand->getNumberOfRunningActions(), 0u);
    host().wait(1.1);
    EXPECT_TRUE(hand->isVisible());
    EXPECT_EQ(hand->getOpacity(), 255);
    EXPECT_FLOAT_EQ(hand->getRotation(), 45);
    EXPECT_TRUE(hand->isFlippedX());
    // The second hint swings sideways, between x 438.03 and 444.04.
    EXPECT_LE(hand->getPositionX(), 444.04f);
    EXPECT_GE(hand->getPositionX(), 438.03f);

    carryToArm();
    EXPECT_FALSE(hand->isVisible());
    EXPECT_EQ(hand->getNumberOfRunningActions(), 0u);
}

// Each row names the cry expected and the one that must stay silent. The first and third mothers
// share a cry, and only the second has the other.
TEST_F(CheckupInjectionTest, EachMotherCriesHerOwnCryAfterTheSquish) {
    const struct {
        int mother;
        const char* cry;
        const char* notCried;
    } cases[] = {
        {1, "sounds/Ouch Small Boy.wav", "sounds/It Hurts.wav"},
        {2, "sounds/It Hurts.wav", "sounds/Ouch Small Boy.wav"},
        {3, "sounds/Ouch Small Boy.wav", "sounds/It Hurts.wav"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mother);
        // A new screen for each mother, because a screen allows just one injection.
        openReady(c.mother);
        fillSyringe();
        // Cleared after the filling, which plays the same sounds/inj_push.wav. Otherwise playIndex
        // would find that play and not the squish on the arm.
        audio().clear();
        carryToArm();
        const auto& events = audio().events();
        auto stopAll = std::find_if(events.begin(), events.end(),
                                    [](const SoundEvent& e) { return e.kind == SoundEvent::Kind::StopAllEffects; });
        ASSERT_NE(stopAll, events.end());
        const int squish = playIndex("sounds/inj_push.wav");
        // All effects are stopped first and the squish starts afterwards; the other way round, the
        // stop would cut it off. A missing squish gives -1 and fails here too.
        EXPECT_LT(stopAll - events.begin(), squish);
        EXPECT_EQ(playIndex(c.cry), squish + 1);
        EXPECT_EQ(played(c.notCried), 0);
    }
}

// The syringe's tag goes from 1, held by the finger, to 2 once it reaches the arm. From there the
// injection runs by itself, so the lift below does not disturb it.
TEST_F(CheckupInjectionTest, TheInjectionShrinksTheWoundAndEndsTheTaskOnce) {
    openReady();
    fillSyringe();
    host().touchDown(kSyringeOut);
    EXPECT_EQ(scene->syringe->getTag(), 1);
    EXPECT_TRUE(faceIs(Face::Neutral));  // no wince for the syringe
    reach(scene->syringe, kSyringeOut, {540, 420}, 12);
    EXPECT_EQ(scene->syringe->getTag(), 2);
    EXPECT_TRUE(faceIs(Face::Sad));
    // The anchor moves from the centre to the middle of the upper edge, so the position checked
    // next is that of this edge.
    EXPECT_EQ(scene->syringe->getAnchorPoint(), Vec2(0.5f, 1));
    EXPECT_NEAR(scene->syringe->getPositionX(), 537.12f, 0.01);
    EXPECT_NEAR(scene->syringe->getPositionY(), 404.0f, 0.01);
    EXPECT_FALSE(scene->marker->isVisible());
    EXPECT_FALSE(scene->injectionBubble->isVisible());
    host().touchUp({540, 420});

    runTo(1 + kFrame);
    // The wound and the liquid in the syringe both shrink to nothing within the first second.
    EXPECT_FLOAT_EQ(scene->wound->getScaleX(), 0);
    EXPECT_FLOAT_EQ(scene->syringeFill->getScaleY(), 0);
    EXPECT_NEAR(scene->plunger->getPositionY(), 63.89525f, 0.01);
    runTo(2.1 - kFrame);
    // Emptying the syringe does not end the task. The count, the free tray and the smile all wait
    // until 2.1 seconds.
    EXPECT_EQ(scene->injectionDone, 0);
    EXPECT_FALSE(scene->canTakeTool);
    runTo(2.1 + kFrame);
    EXPECT_EQ(scene->injectionDone, 1);
    EXPECT_TRUE(scene->canTakeTool);
    EXPECT_TRUE(faceIs(Face::Smile));
    EXPECT_FALSE(scene->syringe->isVisible());
    EXPECT_FALSE(scene->vial->isVisible());
    // Parked to the right of the 640-point-wide screen, in addition to being hidden.
    EXPECT_NEAR(scene->vial->getPositionX(), 1111, 0.01);

    // Once per screen: the icon stays and ignores touches.
    audio().clear();
    // The ignored tap must not lock the tray either, or no other tool could be taken afterwards.
    tap(scene->injectionIcon);
    EXPECT_EQ(played("sounds/click.mp3"), 0);
    EXPECT_TRUE(scene->canTakeTool);
    EXPECT_FALSE(scene->syringe->isVisible());
    EXPECT_TRUE(scene->injectionIcon->isVisible());
}

// Unlike the cream tube, the syringe does not go home when the finger lifts: it stays there with
// tag 1, still grabbed as far as the screen is concerned.
TEST_F(CheckupInjectionTest, ALiftedFingerLeavesTheSyringeWhereItIs) {
    openReady();
    fillSyringe();
    host().touchDown(kSyringeOut);
    // Upwards and so away from the arm, so that the injection does not start.
    const Vec2 partWay = kSyringeOut + Vec2(-10, 40);
    host().touchMove(partWay);
    host().touchUp(partWay);
    EXPECT_EQ(scene->syringe->getPosition(), partWay);
    EXPECT_EQ(scene->syringe->getTag(), 1);

    // A move off the syringe leaves it; a move that lies on it carries it on.
    host().touchDown({200, 200});
    host().touchMove({210, 200});
    EXPECT_EQ(scene->syringe->getPosition(), partWay);
    // No new touch down on the syringe is needed: the tag is still 1, so a move whose point lies
    // on it takes it along.
    host().touchMove(partWay + Vec2(5, -30));
    EXPECT_EQ(scene->syringe->getPosition(), partWay + Vec2(5, -30));
}
