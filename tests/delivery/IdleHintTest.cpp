// The idle hint: after 4 s without a touch or a new step, a glow pulses under
// the tool the waiting step is played with, and the first touch takes it away.
#include <cmath>
#include <map>
#include <tuple>

#include "DeliveryFixture.h"
#include "engine/scene/Scene.h"

using engine::Vec2;

namespace {

// Inside no tool's box, zoomed or not, on either screen.
constexpr Vec2 kNowhere{600, 900};
constexpr int kIdleFrames = 240;

// What a rule may read of a node.
using Look = std::tuple<Vec2, float, float, float, int, uint8_t, bool, engine::Rect>;

void collect(const engine::Node& node, std::map<std::string, Look>& out) {
    if (!node.getName().empty() && node.getName() != "hintGlow" && node.getName() != "hintClock")
        out[node.getName()] = {node.getPosition(), node.getScaleX(), node.getScaleY(), node.getRotation(),
                               node.getTag(), node.getOpacity(), node.isVisible(), node.getWorldBoundingBox()};
    for (const engine::Node* child : node.getChildren()) collect(*child, out);
}

}  // namespace

class IdleHintTest : public DeliveryTest {
protected:
    engine::Sprite* glow() { return sprite("hintGlow"); }
    bool glowing() { return glow()->isVisible(); }

    // A touch somewhere starts the wait again: no glow for 4 s, then one
    // under the tool, fading in and breathing, its flag the only one set.
    void expectGlowAfterIdleUnder(const std::string& tool) {
        SCOPED_TRACE(tool);
        host().tap(kNowhere);
        EXPECT_FALSE(glowing());
        EXPECT_NEAR(framesUntil([&] { return glowing(); }, 2 * kIdleFrames), kIdleFrames, 1);
        engine::Sprite* under = sprite(tool);
        ASSERT_EQ(glow()->getParent(), under);
        for (const engine::Node* sibling : under->getChildren()) {
            if (sibling == glow()) continue;
            EXPECT_LT(glow()->getLocalZOrder(), sibling->getLocalZOrder());
        }
        // Centred on what the tool draws and reaching at most a little past
        // it, however much empty margin its picture has.
        const engine::Rect drawn = under->drawnBox();
        EXPECT_EQ(glow()->getPosition(), Vec2(drawn.midX(), drawn.midY()));
        const engine::AffineTransform toWorld = under->nodeToWorldTransform();
        const float margin = 80 / std::hypot(toWorld.a, toWorld.b);  // points on screen in the tool's units
        EXPECT_LE(glow()->getContentSize().width * glow()->getScaleX(), drawn.size.width + margin);
        EXPECT_LE(glow()->getContentSize().height * glow()->getScaleY(), drawn.size.height + margin);
        EXPECT_EQ(glowFlags(), std::vector<std::string>{"hintGlow." + tool});

        const float scale = glow()->getScaleX();
        host().wait(0.5);
        EXPECT_EQ(glow()->getOpacity(), 255);
        EXPECT_NE(glow()->getScaleX(), scale);
    }
    // The glow flags that are set.
    std::vector<std::string> glowFlags() {
        StateFields fields;
        game->screen()->describeState(fields);
        std::vector<std::string> set;
        for (const StateField& field : fields)
            if (field.name.starts_with("hintGlow.") && field.value == 1) set.push_back(field.name);
        return set;
    }
    std::map<std::string, Look> stage() {
        std::map<std::string, Look> looks;
        collect(*engine::Director::getInstance()->getRunningScene(), looks);
        return looks;
    }
    // A new game on the screen, the route's statics as given.
    void reopen(const char* screen, int babySeen, int surgeryGame) {
        game.reset();
        start();
        BabyScene::screen = babySeen;
        SurgeryScene::game = surgeryGame;
        open(screen);
    }
};

TEST_F(IdleHintTest, EveryStepOfTheSectionHintsItsTool) {
    open("SurgeryScene");
    expectGlowAfterIdleUnder("markerButton");
    host().tap(boxCentre("markerButton"));
    expectGlowAfterIdleUnder("marker");
    host().tap(boxCentre("marker"));
    ASSERT_GT(framesUntil([&] { return state("isSecondStrokeReady") == 1; }), 0);
    expectGlowAfterIdleUnder("marker");
    host().tap(boxCentre("marker"));
    ASSERT_GT(framesUntil([&] { return state("isTongsActive") == 1; }), 0);
    host().wait(2.1);
    expectGlowAfterIdleUnder("tongs");
    disinfect();
    expectGlowAfterIdleUnder("scalpel");
    cutTheLines();
    expectGlowAfterIdleUnder("bloodRemover");
    removeTheBlood();
    expectGlowAfterIdleUnder("picker2LowerButton");
    host().tap(boxCentre("picker2LowerButton"));
    expectGlowAfterIdleUnder("picker2Lower");
    host().tap(boxCentre("picker2Lower"));
    expectGlowAfterIdleUnder("picker2UpperButton");
    host().tap(boxCentre("picker2UpperButton"));
    expectGlowAfterIdleUnder("picker2Upper");
    host().tap(boxCentre("picker2Upper"));
    ASSERT_GT(framesUntil([&] { return state("isPicker1AButtonActive") == 1; }), 0);
    expectGlowAfterIdleUnder("picker1AButton");
    clampTheWound();
    // Nothing waits for the child while the wound is pulled open.
    framesUntil([&] { return game->screenName() != std::string("SurgeryScene") || glowing(); });
    EXPECT_EQ(game->screenName(), std::string("OperationScene1"));
}

// The 4 s count from the moment a step is ready, not from the last touch:
// the clamps come 4.5 s after the second spreader is sent.
TEST_F(IdleHintTest, AStepThatGetsReadyByItselfStartsTheWait) {
    open("SurgeryScene");
    markTheCut();
    disinfect();
    cutTheLines();
    removeTheBlood();
    spreadTheCut();
    EXPECT_NEAR(framesUntil([&] { return glowing(); }), kIdleFrames, 1);
    EXPECT_EQ(glow()->getParent(), sprite("picker1AButton"));
}

TEST_F(IdleHintTest, TheClosingHintsTheStitchingMachine) {
    BabyScene::screen = 1;
    open("SurgeryScene");
    ASSERT_GT(framesUntil([&] { return state("isStitching") == 1; }), 0);
    EXPECT_NEAR(framesUntil([&] { return glowing(); }), kIdleFrames, 1);
    expectGlowAfterIdleUnder("stitchingMachine");
    stitchTheCut();
    EXPECT_EQ(state("stitchCount"), 10);
}

TEST_F(IdleHintTest, TheCordHintsEachClampThenTheScissors) {
    open("BabyScene");
    expectGlowAfterIdleUnder("clampOne");
    host().touchDown(position("clampOne"));
    host().touchMove(position("cord"));
    host().touchUp(position("cord"));
    ASSERT_GT(framesUntil([&] { return state("isClampTwoAvailable") == 1; }), 0);
    expectGlowAfterIdleUnder("clampTwo");
    host().touchDown(position("clampTwo"));
    host().touchMove(position("cord"));
    host().touchUp(position("cord"));
    ASSERT_GT(framesUntil([&] { return state("isScissorsAvailable") == 1; }), 0);
    expectGlowAfterIdleUnder("scissors");
}

// The germ spot has its pointing hand: no glow of ours beside it.
TEST_F(IdleHintTest, TheGermSpotKeepsOnlyItsOwnHint) {
    SurgeryScene::game = 1;
    open("BabyScene");
    EXPECT_EQ(framesUntil([&] { return glowing(); }, 3 * kIdleFrames), -1);
    EXPECT_TRUE(glowFlags().empty());
}

// The glow goes at the first touch, stays away while the finger is down, and
// is back 4 s after it lifts.
TEST_F(IdleHintTest, GoesAtTheFirstTouchAndComesBackAfterAnotherWait) {
    open("BabyScene");
    ASSERT_GT(framesUntil([&] { return glowing(); }), 0);
    host().touchDown(kNowhere);
    EXPECT_FALSE(glowing());
    EXPECT_TRUE(glowFlags().empty());
    host().wait(6);
    EXPECT_FALSE(glowing());
    host().touchUp(kNowhere);
    EXPECT_NEAR(framesUntil([&] { return glowing(); }), kIdleFrames, 1);
    EXPECT_EQ(glow()->getParent(), sprite("clampOne"));
}

// A touch on the glow beside the clamp takes nothing: only the clamp's box counts.
TEST_F(IdleHintTest, TheGlowTakesNoTouch) {
    open("BabyScene");
    ASSERT_GT(framesUntil([&] { return glowing(); }), 0);
    const engine::Rect clamp = sprite("clampOne")->getBoundingBox();
    const engine::Rect halo = glow()->getWorldBoundingBox();
    ASSERT_LT(halo.minX(), clamp.minX() - 5);
    host().touchDown({clamp.minX() - 5, clamp.midY()});
    EXPECT_EQ(state("isDraggingClampOne"), 0);
    EXPECT_EQ(played("sounds/click.mp3"), 0);
}

// The same moment with and without the glow: every node a rule reads, the
// hinted tool among them, stands exactly as it would. In the run without,
// a touch on nothing pushed the glow back by half a second.
TEST_F(IdleHintTest, TheStageIsTheSameWithAndWithoutTheGlow) {
    struct Moment {
        const char* screen;
        int babySeen, surgeryGame;
        const char* tool;
    };
    for (const Moment& moment : {Moment{"SurgeryScene", 0, 0, "markerButton"},
                                 Moment{"SurgeryScene", 1, 0, "stitchingMachine"}, Moment{"BabyScene", 0, 0, "clampOne"}}) {
        SCOPED_TRACE(moment.screen);
        constexpr int kAt = 400, kPushed = 30;
        reopen(moment.screen, moment.babySeen, moment.surgeryGame);
        host().frames(kAt);
        ASSERT_TRUE(glowing());
        EXPECT_EQ(glow()->getParent(), sprite(moment.tool));
        const std::map<std::string, Look> with = stage();

        reopen(moment.screen, moment.babySeen, moment.surgeryGame);
        host().frames(kAt - kIdleFrames + kPushed - 2);
        host().tap(kNowhere);
        host().frames(kIdleFrames - kPushed);
        ASSERT_FALSE(glowing());
        EXPECT_EQ(stage(), with);
    }
}
