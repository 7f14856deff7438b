/*
 * Checks when actions step, in what order, and where they leave their node. A test starts actions
 * on a node, advances the host by frames of 1/60 s, then reads the node's state or the list of
 * notes its callbacks left. Frame counts therefore stand for exact times, and one frame more or
 * less would change many of the results.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/actions/ActionManager.h"
#include "engine/actions/Callbacks.h"
#include "engine/actions/Composites.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Tweens.h"
#include "engine/runtime/EngineRuntime.h"
#include "engine/scene/Sprite.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class ActionTiming : public EngineTest {
protected:
    // The base set-up comes first, then the layer, because the node has to hang in the running
    // scene for its actions to advance.
    void SetUp() override {
        EngineTest::SetUp();
        layer = runLayer();
        node = Sprite::create();
        layer->addChild(node);
    }
    // Plain pointers without a retain: the scene tree keeps both objects alive during a test.
    Layer* layer = nullptr;
    Sprite* node = nullptr;
    std::vector<std::string> calls;
};

TEST_F(ActionTiming, FirstStepIsInTheNextTickAndEndsExactlyOnTarget) {
    node->setPosition(0.1f, 0.3f);
    node->runAction(MoveTo::create(0.5f, Vec2(0.3f, 0.7f)));
    EXPECT_EQ(node->getPosition(), Vec2(0.1f, 0.3f)) << "nothing changes in the handler that starts it";
    host->frame();
    EXPECT_GT(node->getPositionX(), 0.1f) << "the first tick advances it";
    // With the frame above this makes 30, which is the full 0.5 s of the move.
    host->frames(29);
    // An end value computed as start + delta would miss 0.3f and 0.7f by a rounding error.
    EXPECT_EQ(node->getPosition(), Vec2(0.3f, 0.7f));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, CallbackAfterDelayFiresOnTheFrameItsTimeIsReached) {
    node->runAction(Sequence::create({DelayTime::create(0.2f), CallFunc::create([&] { calls.push_back("done"); })}));
    host->frames(11);
    EXPECT_TRUE(calls.empty()) << "11 frames are 0.1833 s";
    host->frame();
    EXPECT_EQ(calls, std::vector<std::string>{"done"}) << "12 frames of 1/60 s are 0.2 s";
}

TEST_F(ActionTiming, ZeroLengthStepAndTheCallbackAfterItRunInOneTick) {
    node->runAction(Sequence::create({MoveTo::create(0, Vec2(5, 6)), CallFunc::create([&] {
                                          calls.push_back("at " + std::to_string(node->getPositionX()));
                                      })}));
    // A single frame has to cover both steps, as neither takes any time.
    host->frame();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(node->getPosition(), Vec2(5, 6));
}

TEST_F(ActionTiming, ActionsStepInTheOrderTheyWereStartedAcrossNodes) {
    Sprite* other = Sprite::create();
    layer->addChild(other);
    node->runAction(CallFunc::create([&] { calls.push_back("first"); }));
    other->runAction(CallFunc::create([&] { calls.push_back("second"); }));
    // Started last but on the first node: stepping node by node would give first, third, second.
    node->runAction(CallFunc::create([&] { calls.push_back("third"); }));
    host->frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third"}));
}

// Stopping actions leaves gaps that later actions may fill; none of that may
// change who steps first, and a node torn down in the middle of a tick is
// skipped without disturbing the rest.
TEST_F(ActionTiming, StartOrderSurvivesRemovalsAndTearDownInATick) {
    std::vector<Sprite*> nodes;
    for (int i = 0; i < 6; ++i) {
        nodes.push_back(Sprite::create());
        layer->addChild(nodes.back());
    }
    // The text is copied into the callback, which runs long after the argument is gone.
    auto note = [&](const std::string& what) { return CallFunc::create([&, what] { calls.push_back(what); }); };
    auto forever = [&](const std::string& what) { return RepeatForever::create(note(what)); };
    bool tornDown = false;
    nodes[0]->runAction(forever("a"));
    nodes[1]->runAction(forever("b"));
    nodes[2]->runAction(forever("c"));
    // Stopped before the first tick, so "a" never appears in the notes.
    nodes[0]->stopAllActions();
    nodes[3]->runAction(forever("d"));  // may take the stopped action's place inside
    nodes[4]->runAction(RepeatForever::create(CallFunc::create([&] {
        calls.push_back("e");
        // The exchange returns the old value, so the tear-down below happens in the first tick
        // only; later ticks just note "e".
        if (std::exchange(tornDown, true)) return;
        nodes[1]->removeFromParent();  // b is gone from the next tick on
        nodes[5]->stopAllActions();    // f has not stepped yet this tick
        nodes[2]->runAction(note("g"));
    })));
    nodes[5]->runAction(forever("f"));
    host->frame();
    // b stepped before e removed its node, f was stopped before its turn, and g, started during
    // the tick, has to wait.
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "c", "d", "e"}));
    calls.clear();
    host->frame();
    // g comes last although its node also runs c: the order follows the start of each action, not
    // its node.
    EXPECT_EQ(calls, (std::vector<std::string>{"c", "d", "e", "g"}));
    EXPECT_EQ(nodes[2]->getNumberOfRunningActions(), 1u) << "g has ended";
}

TEST_F(ActionTiming, TearingDownANodeReleasesItAndItsActionsAtOnce) {
    Sprite* gone = Sprite::create();
    layer->addChild(gone);
    Action* move = MoveBy::create(10, Vec2(1, 0));
    // The extra reference keeps the action alive after its node drops it, so its count can still
    // be read.
    move->retain();
    gone->runAction(move);
    gone->runAction(DelayTime::create(10));
    host->frame();
    // Retained before counting, so the test's own reference is in the number and survives the
    // removal. The three that go are one from the parent and one from each of the two actions.
    gone->retain();
    const unsigned held = gone->referenceCount();
    gone->removeFromParent();
    EXPECT_EQ(gone->referenceCount(), held - 3) << "the parent's and both actions' references are gone";
    EXPECT_EQ(move->referenceCount(), 1u);
    EXPECT_EQ(gone->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(EngineRuntime::actions().totalActionCount(), 0u);
    gone->release();
    move->release();
}

TEST_F(ActionTiming, ActionStartedInACallbackWaitsForTheNextTick) {
    node->runAction(CallFunc::create([&] {
        calls.push_back("outer");
        // The action is added while the manager is in the middle of a tick, and must not be
        // stepped in that same tick.
        node->runAction(CallFunc::create([&] { calls.push_back("inner"); }));
    }));
    host->frame();
    EXPECT_EQ(calls, std::vector<std::string>{"outer"});
    host->frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(ActionTiming, RepeatForeverCarriesLeftoverTimeIntoTheNextRound) {
    // Rounds of 0.25 s: after 0.5 s exactly two rounds, the third just starting.
    int rounds = 0;
    node->runAction(RepeatForever::create(Sequence::create({DelayTime::create(0.25f), CallFunc::create([&] { ++rounds; })})));
    host->frames(30);
    EXPECT_EQ(rounds, 2);
    // 90 frames in all are 1.5 s, or six rounds of 0.25 s; time dropped at the end of a round
    // would add up and make the count fall short.
    host->frames(60);
    EXPECT_EQ(rounds, 6) << "no time is lost between rounds";
}

TEST_F(ActionTiming, RepeatForeverWithABodyOfNoLengthRunsOnceATick) {
    int runs = 0;
    // Such a body uses up none of the tick's time, so repeating until the time is spent would
    // never end.
    node->runAction(RepeatForever::create(CallFunc::create([&] { ++runs; })));
    host->frames(5);
    EXPECT_EQ(runs, 5);
}

TEST_F(ActionTiming, ActionsOfANodeOutsideTheRunningSceneWait) {
    Sprite* loose = Sprite::create();
    // No parent holds the sprite yet, so the test keeps it alive through the frames before it is
    // added.
    loose->retain();
    loose->runAction(MoveBy::create(0.1f, Vec2(10, 0)));
    // 20 frames are 0.33 s, over three times the length of the move, yet none of it may count.
    host->frames(20);
    EXPECT_EQ(loose->getPositionX(), 0);
    layer->addChild(loose);
    // Six frames are the whole 0.1 s, counted from when the node joins the scene.
    host->frames(6);
    EXPECT_EQ(loose->getPositionX(), 10);
    loose->release();
}

TEST_F(ActionTiming, StopAllActionsInsideACallbackEndsTheSequenceThere) {
    // The second callback has no delay before it and would otherwise run in the same tick, while
    // the sequence is still being stepped.
    node->runAction(Sequence::create({CallFunc::create([&] { node->stopAllActions(); }),
                                      CallFunc::create([&] { calls.push_back("must not run"); })}));
    host->frames(3);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(EngineRuntime::actions().totalActionCount(), 0u);
}

TEST_F(ActionTiming, SpawnRunsPartsSideBySideAndEndsWithTheLongest) {
    node->runAction(Sequence::create({Spawn::create({MoveTo::create(0.5f, Vec2(100, 0)), FadeTo::create(1.0f, 0)}),
                                      CallFunc::create([&] { calls.push_back("end"); })}));
    // At 0.5 s the move is done and the fade half way, so the sequence must not go on yet.
    host->frames(30);
    EXPECT_EQ(node->getPositionX(), 100);
    EXPECT_GT(node->getOpacity(), 0);
    EXPECT_TRUE(calls.empty());
    host->frames(30);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(ActionTiming, RotateToTakesTheShorterWayRound) {
    node->setRotation(350);
    // The turn from 350 to 10 is 20 degrees forward or 340 back. The angle runs on past 360 rather
    // than wrapping to 0.
    node->runAction(RotateTo::create(1, 10));
    host->frames(30);
    EXPECT_NEAR(node->getRotation(), 360, 0.5) << "half way from 350 to 370, not back through 180";
}

TEST_F(ActionTiming, FadeInAndOutStartFromTheCurrentOpacity) {
    node->setOpacity(100);
    node->runAction(FadeIn::create(1));
    host->frames(30);
    // Half way from 100 to 255 is 177.5, and the tolerance allows for rounding to a whole opacity.
    EXPECT_NEAR(node->getOpacity(), 178, 1);
    host->frames(30);
    EXPECT_EQ(node->getOpacity(), 255);
}

TEST(EaseCurves, BounceOutAndBackInOutHaveTheirShapes) {
    // Time runs from 0 to 1, but the eased value may leave that range: the back curve is about
    // -0.1 at a quarter and 1.1 at three quarters.
    struct Case {
        float t, bounce, back;
    };
    // Reference values of the usual curves.
    const Case cases[] = {{0, 0, 0}, {0.25f, 0.472656f, -0.0996818f}, {0.5f, 0.765625f, 0.5f}, {0.75f, 0.972656f, 1.0996818f}, {1, 1, 1}};
    for (const Case& c : cases) {
        EXPECT_NEAR(EaseBounceOut::curve(c.t), c.bounce, 1e-5) << c.t;
        EXPECT_NEAR(EaseBackInOut::curve(c.t), c.back, 1e-5) << c.t;
    }
    EXPECT_LT(EaseBackInOut::curve(0.1f), 0) << "back-in-out first pulls back";
    EXPECT_GT(EaseBackInOut::curve(0.9f), 1) << "and overshoots before it settles";
}

TEST_F(ActionTiming, EasedMoveEndsOnTarget) {
    node->runAction(EaseBounceOut::create(MoveTo::create(0.5f, Vec2(320.7f, 480.3f))));
    host->frames(30);
    // Compared exactly: the curve shapes only the way there, and its end must give the target
    // without a rounding error.
    EXPECT_EQ(node->getPosition(), Vec2(320.7f, 480.3f));
}

}  // namespace
