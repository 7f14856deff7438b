// The treatment screen: oxygen, injection and cleaning in their fixed order,
// each played by touches from the end of the one before; the crying, the new
// music, the move on by itself and Back.
#include "NewbornFixture.h"
#include "engine/particles/ParticleSystem.h"

using engine::SoundEvent;
using engine::Vec2;

namespace {

class TreatmentTest : public NewbornTest {
protected:
    void SetUp() override {
        NewbornTest::SetUp();
        open("BabyBathScene2");
    }

    // The machine has slid in; the switch is pressed and the oxygen runs to
    // its end (the mark at the press).
    void pressSwitch() {
        host().wait(1);
        mark();
        host().tap(centre("machineSwitch"));
    }
    void giveOxygen() {
        pressSwitch();
        ASSERT_GT(timeUntil([&] { return state("isInjectionButtonArmed") == 1; }), 0);
    }
    // The button has risen and is tapped (the mark at the tap).
    void tapInjectionButton() {
        giveOxygen();
        host().wait(2);
        mark();
        host().tap(centre("injectionButton"));
    }
    // The syringe stands at the vial and is tapped; it is full 1.5 s later.
    void fillSyringe() {
        tapInjectionButton();
        ASSERT_GT(timeUntil([&] { return state("isSyringeReadyToFill") == 1; }), 0);
        host().tap(centre("syringe"));
        ASSERT_GT(timeUntil([&] { return state("isSyringeFilled") == 1; }), 0);
    }
    // The finger takes the full syringe and carries it towards the target in
    // short steps until the injection is given (the mark before that move).
    void inject() {
        fillSyringe();
        const Vec2 from = centre("syringe");
        host().touchDown(from);
        const Vec2 to = position("injectionTarget");
        for (int i = 1; i <= 40 && sprite("syringe")->getTag() == 1; ++i) {
            mark();
            host().touchMove(from + (to - from) * (static_cast<float>(i) / 40.0f));
        }
        ASSERT_EQ(sprite("syringe")->getTag(), 2);
        host().touchUp(position("syringe"));
    }
    // The cotton has come up after the injection.
    void bringCotton() {
        inject();
        ASSERT_GT(timeUntil([&] { return position("cotton").y == 0.120833f * 960; }), 0);
    }
    // Moves alternating between two points over the dirt, one a frame.
    void rub(int moves) {
        const Vec2 spot = position("dirt");
        for (int i = 0; i < moves; ++i) host().touchMove(spot + Vec2(i % 2 ? 10.0f : -10.0f, 0));
    }
    int stopsOfAllEffects() {
        int stops = 0;
        for (const SoundEvent& event : audio().events()) stops += event.kind == SoundEvent::Kind::StopAllEffects;
        return stops;
    }
    engine::ParticleSystem* sparkles() { return dynamic_cast<engine::ParticleSystem*>(host().find("sparkles")); }
    // The children's names as they are drawn: by z-order, then as added.
    static std::vector<std::string> drawingOrder(const engine::Node* parent) {
        std::vector<std::string> names;
        for (const engine::Node* child : parent->getChildren()) names.push_back(child->getName());
        return names;
    }
    // Opacities of m1, m3, m2.
    void expectMouth(int m1, int m3, int m2) {
        EXPECT_EQ(sprite("m1Picture")->getOpacity(), m1);
        EXPECT_EQ(sprite("m3Picture")->getOpacity(), m3);
        EXPECT_EQ(sprite("m2Picture")->getOpacity(), m2);
    }
};

TEST_F(TreatmentTest, LaysOutEveryRowAsItsTableGivesIt) {
    // Positions in syringe and machine are in their own space.
    expectLayout({
        {.name = "background", .at = {320, 480}},
        {.name = "eyeInside", .at = {366, 658.0003f}},
        {.name = "baby", .at = {370, 480}},
        {.name = "eyelid", .at = {370, 661.9997f}, .opacity = 0},
        {.name = "m2Picture", .at = {370, 606}, .opacity = 0},
        {.name = "m1Picture", .at = {370, 606}, .opacity = 0},
        {.name = "m3Picture", .at = {370, 606}},
        {.name = "tray", .at = {320, 58.07328f}},
        {.name = "dirt", .at = {385.5251f, 491.1216f}},
        {.name = "injectionButton", .at = {471.6262f, -1033.509f}, .z = 3, .scale = 0.8f},
        {.name = "plunger", .at = {34.562668f, 65.40677f}, .z = -1},
        {.name = "syringeFill", .at = {34.12509f, 139.72763f}, .z = -1},
        {.name = "syringe", .at = {471.6262f, 73.50912f}, .z = 3, .visible = false, .scale = 0.8f},
        {.name = "vialFill", .at = {607.71875f, 676.8118f}, .z = 3, .opacity = 0},
        {.name = "vial", .at = {571.72186f, 724.5042f}, .z = 3, .opacity = 0},
        {.name = "hand", .at = {134.999f, 168.001f}, .z = 5, .visible = false},
        {.name = "hintHand", .at = {558.0326f, 313.6858f}, .z = 2, .visible = false},
        {.name = "injectionTarget", .at = {265.7216f, 522.505f}, .z = 3, .visible = false},
        {.name = "oxygenMachine", .at = {-763.7216f, 220.5043f}, .z = 3},
        {.name = "machinePanel", .at = {111.7216f, 126.505f}, .z = -3},
        {.name = "machinePump", .at = {103.7216f, 100.5043f}, .z = -3},
        {.name = "machineSwitch", .at = {35.7216f, 126.505f}, .z = 3},
        {.name = "steam", .at = {361.7216f, 634.5043f}, .z = 2, .opacity = 0},
        {.name = "oxygenPicture", .at = {953.7216f, 430.5043f}, .z = 2},
        {.name = "cotton", .at = {304, -1076}},
        {.name = "cottonCopy", .at = {145.5251f, 341.1216f}, .opacity = 0},
    });
    EXPECT_EQ(drawingOrder(game->screen()),
              (std::vector<std::string>{"background", "eyeInside", "eyeBall", "baby", "eyelid", "m2Picture", "m1Picture",
                                        "m3Picture", "tray", "dirt", "cotton", "cottonCopy", "hintHand", "steam",
                                        "oxygenPicture", "injectionButton", "syringe", "vialFill", "vial",
                                        "injectionTarget", "oxygenMachine", "hand", "sparkles"}));
    EXPECT_EQ(drawingOrder(sprite("syringe")), (std::vector<std::string>{"plunger", "syringeFill"}));
    EXPECT_EQ(drawingOrder(sprite("oxygenMachine")),
              (std::vector<std::string>{"machinePanel", "machinePump", "machineSwitch"}));
    EXPECT_TRUE(sprite("syringe")->isFlippedY());
    EXPECT_TRUE(sprite("plunger")->isFlippedY());
    EXPECT_FLOAT_EQ(sprite("syringeFill")->getScaleY(), 0);
    EXPECT_EQ(sprite("syringeFill")->getAnchorPoint(), Vec2(0.5f, 1));
    EXPECT_EQ(sprite("vialFill")->getAnchorPoint(), Vec2(1, 0));
    EXPECT_FLOAT_EQ(sprite("vial")->getRotation(), 10);
    EXPECT_EQ(pictureOf("injectionTarget"), pictureOf("syringeFill"));
    EXPECT_FALSE(sparkles()->isActive());
    EXPECT_FLOAT_EQ(sparkles()->getDuration(), 0.25f);
    // The unfinished second drop test is left out, and with it its two pictures.
    EXPECT_EQ(sprite("syringe")->getChildrenCount(), 2u);
}

// The fixture's screen was built before its records were cleared: a second one.
TEST_F(TreatmentTest, StartsTheCryingAndTheChildrensTuneAsTheNewMusic) {
    audio().clear();
    engine::Director::getInstance()->replaceScene(registry::makeScene("BabyBathScene2"));
    host().frame();
    ASSERT_STREQ(game->screenName(), "BabyBathScene2");
    ASSERT_TRUE(sounding("sounds/Baby Cry-1.wav"));
    EXPECT_TRUE(startedLooping("sounds/Baby Cry-1.wav"));
    EXPECT_EQ(audio().backgroundMusicFile(), "sounds/kid.wav");
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    const auto& events = audio().events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].file, "sounds/Baby Cry-1.wav");
    EXPECT_EQ(events[1].kind, SoundEvent::Kind::StopMusic);
    EXPECT_EQ(events[2].kind, SoundEvent::Kind::PlayMusic);
    EXPECT_TRUE(events[2].loop);
}

TEST_F(TreatmentTest, TouchesBeforeTheirStepDoNothing) {
    host().wait(1);
    for (Vec2 p : {Vec2(343.6f, 121.5f), Vec2(471.6f, 73.5f), Vec2(553.7f, 570.5f), Vec2(316.8f, 116)}) {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
        host().touchDown(p);
        host().touchMove(p + Vec2(5, 5));
        host().touchUp(p);
        EXPECT_EQ(state("isDraggingCotton"), 0);
        EXPECT_FALSE(sprite("syringe")->isVisible());
    }
    EXPECT_EQ(played("sounds/click.mp3"), 0);
    EXPECT_EQ(played("sounds/inj_push.wav"), 0);
    EXPECT_NE(host().find("injectionButton"), nullptr);
}

// The switch is hit in the machine's own space: where its box would lie in
// the layer's space is the machine's body, which does nothing.
TEST_F(TreatmentTest, TheSwitchArmsAfterTheSlideInAndIsHitInTheMachinesSpace) {
    host().tap({69.4f, 222});  // where the switch will be
    EXPECT_EQ(state("isOxygenArmed"), 0);
    EXPECT_NEAR(timeUntil([&] { return state("isOxygenArmed") == 1; }), 1.0, kFrame);
    EXPECT_TRUE(sprite("hand")->isVisible());
    expectNear(position("oxygenMachine"), {123.7216f, 220.5043f}, 0.02f);

    host().tap(position("machineSwitch"));
    EXPECT_EQ(state("isOxygenArmed"), 1);
    host().tap(centre("machineSwitch"));
    EXPECT_EQ(state("isOxygenArmed"), 0);
    EXPECT_FALSE(sprite("hand")->isVisible());
    EXPECT_TRUE(audio().events().empty());
}

TEST_F(TreatmentTest, OxygenRunsTwoSecondsOfPumpAndSteamThenTheBabyLaughs) {
    pressSwitch();
    host().wait(0.2 - 2 * kFrame);
    EXPECT_FLOAT_EQ(sprite("machineSwitch")->getScale(), 1.0f);
    EXPECT_NEAR(timeUntil([&] { return sounding("sounds/pump.wav"); }), 2.0, kFrame);
    expectNear(position("oxygenPicture"), {457.7216f, 278.5046f}, 0.02f);
    EXPECT_TRUE(startedLooping("sounds/pump.wav"));
    host().wait(0.3);
    EXPECT_EQ(sprite("steam")->getOpacity(), 255);
    EXPECT_FLOAT_EQ(sprite("machinePump")->getScaleY(), 0.5f);
    EXPECT_EQ(stopsOfAllEffects(), 0);  // the crying goes on

    EXPECT_NEAR(timeUntil([&] { return state("isInjectionButtonArmed") == 1; }), 4.0, kFrame);
    // Stopped before the laugh and again after it.
    EXPECT_FALSE(sounding("sounds/pump.wav"));
    EXPECT_EQ(stopsOfAllEffects(), 2);
    // Both stops run in the laugh's frame: the second cannot reach it.
    EXPECT_TRUE(sounding("sounds/Baby laugh.wav"));
    for (const char* file : {"sounds/Baby laugh.wav", "sounds/sparkle.wav", "sounds/ToolsComingGoing.mp3"})
        EXPECT_EQ(played(file), 1) << file;
    EXPECT_TRUE(sparkles()->isActive());
    expectMouth(255, 0, 0);
    const float pumpScale = sprite("machinePump")->getScaleY();
    host().wait(1);
    EXPECT_FLOAT_EQ(sprite("machinePump")->getScaleY(), pumpScale);
    EXPECT_EQ(sprite("steam")->getOpacity(), 0);
    // The face blinks and ends laughing; machine and oxygen have left.
    expectMouth(255, 0, 0);
    EXPECT_FLOAT_EQ(position("oxygenMachine").x, -111);
    EXPECT_FLOAT_EQ(position("oxygenPicture").x, -111);
    EXPECT_FLOAT_EQ(position("tray").y, -1018.0733f);
}

TEST_F(TreatmentTest, TheInjectionButtonRisesWithTheTrayAndGoesOnItsFirstTap) {
    giveOxygen();
    mark();
    EXPECT_NEAR(timeUntil([&] { return position("injectionButton").y == 0.126572f * 960; }), 2.0, kFrame);
    expectNear(position("tray"), {320, 58.07328f});
    host().tap(centre("injectionButton"));
    EXPECT_EQ(played("sounds/click.mp3"), 1);
    EXPECT_EQ(host().find("injectionButton"), nullptr);
    EXPECT_TRUE(sprite("syringe")->isVisible());
    host().tap({343.6f, 121.5f});
    EXPECT_EQ(played("sounds/click.mp3"), 1);
}

TEST_F(TreatmentTest, TheSyringeComesToTheVialAndWaitsForTheHintBeforeItsTap) {
    tapInjectionButton();
    EXPECT_FLOAT_EQ(sprite("hintHand")->getRotation(), -90);
    EXPECT_FALSE(sprite("hintHand")->isFlippedX());
    // Two frames of its bobbing, 66 points in 0.7 s.
    expectNear(position("hintHand"), {564.03296f, 303.68558f + 66 * 2 / 42.0f});
    host().wait(1.0);
    host().tap(centre("syringe"));
    EXPECT_EQ(played("sounds/inj_push.wav"), 0);
    EXPECT_NEAR(timeUntil([&] { return state("fillStep") == 1; }), 1.7, kFrame);
    EXPECT_TRUE(sprite("hintHand")->isVisible());
    EXPECT_EQ(state("isSyringeReadyToFill"), 1);
    expectNear(position("syringe"), {553.69495f, 570.45526f});
    EXPECT_EQ(sprite("vial")->getOpacity(), 255);
    EXPECT_EQ(sprite("vialFill")->getOpacity(), 255);
}

TEST_F(TreatmentTest, ATapFillsTheSyringeFromTheVialAndTheHintMovesToTheArm) {
    tapInjectionButton();
    ASSERT_GT(timeUntil([&] { return state("isSyringeReadyToFill") == 1; }), 0);
    mark();
    host().tap(centre("syringe"));
    EXPECT_EQ(played("sounds/inj_push.wav"), 1);
    EXPECT_EQ(played("sounds/click.mp3"), 1);  // the button's: the syringe is not picked up yet
    EXPECT_FALSE(sprite("hintHand")->isVisible());
    EXPECT_EQ(state("isSyringeReadyToFill"), 0);
    EXPECT_NEAR(timeUntil([&] { return state("isSyringeFilled") == 1; }), 1.5, kFrame);
    EXPECT_EQ(state("fillStep"), 2);
    expectNear(position("plunger"), {34.565304f, -46.073883f});
    EXPECT_FLOAT_EQ(sprite("syringeFill")->getScaleY(), 1);
    EXPECT_FALSE(sprite("vialFill")->isVisible());
    EXPECT_FLOAT_EQ(sprite("hintHand")->getRotation(), 45);
    EXPECT_TRUE(sprite("hintHand")->isFlippedX());
    EXPECT_TRUE(sprite("hintHand")->isVisible());
    expectNear(position("hintHand"), {310.0326f, 481.6858f});
    host().wait(0.7);
    expectNear(position("hintHand"), {310.0326f, 472.0858f});
}

TEST_F(TreatmentTest, TheFullSyringeFollowsTheFingerOnlyInsideItsBox) {
    fillSyringe();
    const Vec2 start = position("syringe");
    host().touchDown(start);
    EXPECT_EQ(played("sounds/click.mp3"), 2);
    EXPECT_EQ(sprite("syringe")->getTag(), 1);
    host().touchMove(start + Vec2(-20, 0));
    expectNear(position("syringe"), start + Vec2(-20, 0));
    // Too fast: the finger leaves the box and the syringe stays behind.
    host().touchMove(start + Vec2(-80, 0));
    expectNear(position("syringe"), start + Vec2(-20, 0));
    host().touchMove(start + Vec2(-30, 10));
    expectNear(position("syringe"), start + Vec2(-30, 10));
    // Let go it keeps its tag: a later move inside its box carries it on.
    host().touchUp(start + Vec2(-30, 10));
    host().touchDown({100, 800});
    host().touchMove(start + Vec2(-35, 10));
    expectNear(position("syringe"), start + Vec2(-35, 10));
}

TEST_F(TreatmentTest, TheInjectionOnTouchingBoxesThenSyringeAndVialLeaveAndTheCottonComes) {
    inject();
    EXPECT_TRUE(sounding("sounds/Baby Cry-1.wav"));
    EXPECT_TRUE(startedLooping("sounds/Baby Cry-1.wav"));
    EXPECT_NE(lastPlay("sounds/Eeeeeh !!!.mp3"), nullptr);
    EXPECT_EQ(played("sounds/inj_push.wav"), 2);
    expectMouth(0, 255, 0);
    EXPECT_FALSE(sprite("hintHand")->isVisible());
    EXPECT_EQ(sprite("syringe")->getAnchorPoint(), Vec2(0.5f, 1));
    expectNear(position("syringe"), {270, 528});
    EXPECT_FLOAT_EQ(sprite("syringe")->getRotation(), 45);
    host().wait(0.7 - 2 * kFrame);
    expectNear(position("plunger"), {34.56f, 61.89504f});
    EXPECT_FLOAT_EQ(sprite("syringeFill")->getScaleY(), 0);

    // The used syringe can no longer be picked up.
    host().tap(position("syringe"));
    EXPECT_EQ(played("sounds/click.mp3"), 2);

    EXPECT_NEAR(timeUntil([&] { return !sprite("vial")->isVisible(); }), 1.8, kFrame);
    expectNear(position("syringe"), {-111, 528});
    EXPECT_FLOAT_EQ(sprite("syringe")->getRotation(), 0);
    expectNear(position("vial"), {1111, 724.5042f});
    EXPECT_FALSE(sounding("sounds/Baby Cry-1.wav"));
    EXPECT_TRUE(sparkles()->isActive());
    EXPECT_EQ(played("sounds/ToolsComingGoing.mp3"), 2);
    mark();
    EXPECT_NEAR(timeUntil([&] { return position("cotton").y == 0.120833f * 960; }), 2.0, kFrame);
    expectNear(position("cotton"), {316.8f, 115.99997f});
}

// 255 moves over the dirt, each one step; lifting the finger keeps them.
TEST_F(TreatmentTest, RubbingTradesOpacityBetweenDirtAndCottonOverTwoHundredAndFiftyFiveMoves) {
    bringCotton();
    audio().clear();
    host().touchDown(centre("cotton"));
    EXPECT_EQ(state("isDraggingCotton"), 1);
    rub(100);
    EXPECT_EQ(sprite("dirt")->getOpacity(), 155);
    EXPECT_EQ(sprite("cotton")->getOpacity(), 155);
    EXPECT_EQ(sprite("cottonCopy")->getOpacity(), 100);
    expectNear(position("cottonCopy"), position("cotton"));
    expectMouth(0, 0, 255);
    host().touchUp(position("cotton"));
    host().touchMove(position("dirt"));
    EXPECT_EQ(sprite("dirt")->getOpacity(), 155);

    host().touchDown(position("cotton"));
    rub(154);
    EXPECT_EQ(sprite("dirt")->getOpacity(), 1);
    EXPECT_EQ(played("sounds/Baby laugh.wav"), 0);
    mark();
    rub(1);
    EXPECT_EQ(sprite("dirt")->getOpacity(), 0);
    EXPECT_EQ(sprite("cottonCopy")->getOpacity(), 255);
    EXPECT_EQ(sprite("cotton")->getOpacity(), 0);
    EXPECT_EQ(state("isDraggingCotton"), 0);
    EXPECT_EQ(state("isCottonAvailable"), 0);
    EXPECT_EQ(played("sounds/Baby laugh.wav"), 1);
    EXPECT_EQ(played("sounds/sparkle.wav"), 1);
    EXPECT_TRUE(sparkles()->isActive());
    expectMouth(255, 0, 0);
    // The cotton stays where it is; a new touch does not take it.
    const Vec2 left = position("cotton");
    rub(3);
    expectNear(position("cotton"), left);
}

TEST_F(TreatmentTest, MovesOnByItselfOneSecondAfterTheDirtIsClean) {
    bringCotton();
    host().touchDown(centre("cotton"));
    rub(254);
    mark();
    rub(1);
    const float y = position("cottonCopy").y;
    host().wait(1 - 2 * kFrame);
    EXPECT_NEAR(position("cottonCopy").x, 900, 10);
    EXPECT_FLOAT_EQ(position("cottonCopy").y, y);
    EXPECT_NEAR(timeUntil([&] { return game->screenName() == std::string("BabyClothScene"); }), 1.0, kFrame);
}

TEST_F(TreatmentTest, BackGoesToAFreshStitchingFromAnyStep) {
    tapInjectionButton();
    host().back();
    host().frame();
    EXPECT_STREQ(game->screenName(), "BabyStichScene");
    EXPECT_EQ(state("isTapeAvailable"), 1);
}

}  // namespace
