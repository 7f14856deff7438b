// The stitching screen: the tape's rise and pulse, the drag, the drop on
// touching boxes, the slide into place, the next button and Back.
#include "NewbornFixture.h"
#include "engine/particles/ParticleSystem.h"

using engine::Rect;
using engine::Vec2;

namespace {

// These checks read the running scene from outside, through node properties, played sounds and the
// state values the screen reports, so renaming a node or a state field breaks them just as a
// change of behaviour does.
class StitchTest : public NewbornTest {
protected:
    void SetUp() override {
        NewbornTest::SetUp();
        // The waits and play counts in each test start from the entrance, because open() marks the
        // clock and clears the sound records.
        open("BabyStichScene");
    }

    // The tape's centre placed so that its box ends gap points short of the
    // target's lower edge (a negative gap overlaps).
    Vec2 belowTarget(float gap) {
        // The tape's box changes with its pulse, so the result holds for the scale at the moment
        // of the call. The tests grab the tape first, which freezes the scale.
        const Rect target = sprite("tapeTarget")->getBoundingBox();
        const float half = sprite("tape")->getBoundingBox().size.height / 2;
        // With a lower edge at 400, a half height of 50 and a gap of 20 the centre goes to 330,
        // which puts the tape's upper edge at 380.
        return {target.midX(), target.minY() - gap - half};
    }
};

TEST_F(StitchTest, LaysOutEveryRowAsItsTableGivesIt) {
    // A row that leaves out z, visible, opacity or scale still checks them, against 0, true, 255
    // and 1.
    expectLayout({
        {.name = "background", .at = {320, 480}},
        {.name = "eyeInside", .at = {272, 658.0003f}},
        {.name = "eyeBall", .at = {272, 658.0003f}},
        {.name = "baby", .at = {274, 480}},
        {.name = "m2Picture", .at = {274.3251f, 601.5216f}},
        {.name = "dirt", .at = {299.5251f, 483.1219f}},
        {.name = "tray", .at = {320, -1018.0733f}},
        {.name = "nextButton", .at = {560, 788}, .z = 3, .visible = false},
        {.name = "tape", .at = {305.5251f, -1073.1216f}, .scale = 2},
        {.name = "marker", .at = {282.7251f, 450.3226f}, .scale = 0.5f},
        {.name = "tapeTarget", .at = {282.7251f, 450.3216f}, .visible = false},
    });
    EXPECT_TRUE(sprite("background")->isFlippedX());
    EXPECT_EQ(pictureOf("tapeTarget"), pictureOf("tape"));
    auto* sparkles = dynamic_cast<engine::ParticleSystem*>(host().find("sparkles"));
    ASSERT_NE(sparkles, nullptr);
    EXPECT_FALSE(sparkles->isActive());
    EXPECT_EQ(sparkles->getLocalZOrder(), 15);
    EXPECT_FLOAT_EQ(sparkles->getDuration(), 0.1f);
    EXPECT_EQ(state("isTapeAvailable"), 1);
}

TEST_F(StitchTest, TrayAndTapeRiseTogetherInOneSecondWhileTheTapePulses) {
    // The exact comparison relies on the rise ending on this very product, 113.1216. If it were
    // never hit, timeUntil() would give -1 after 20 seconds and the check would fail.
    EXPECT_NEAR(timeUntil([&] { return position("tape").y == 0.117835f * 960; }), 1.0, kFrame);
    expectNear(position("tray"), {320, 58.07328f});
    expectNear(position("tape"), {320, 113.1216f});
    // Each pulse goes to its first scale in the first half second, to its
    // second in the next.
    EXPECT_FLOAT_EQ(sprite("tape")->getScale(), 2.0f);
    EXPECT_FLOAT_EQ(sprite("marker")->getScale(), 0.6f);
    // The button pulses although it is still hidden, so it has a scale of 1 here and 0.8 half a
    // second later.
    EXPECT_FLOAT_EQ(sprite("nextButton")->getScale(), 1.0f);
    host().wait(0.5);
    EXPECT_FLOAT_EQ(sprite("tape")->getScale(), 1.5f);
    EXPECT_FLOAT_EQ(sprite("marker")->getScale(), 0.4f);
    EXPECT_FLOAT_EQ(sprite("nextButton")->getScale(), 0.8f);
}

TEST_F(StitchTest, GrabbingTheTapeMidRiseFreezesItThenDragsIt) {
    // At 0.9 of the one second both the rise and the pulse are under way, so either would show in
    // the next half second if the touch had not stopped it.
    host().wait(0.9);
    const Vec2 grabbed = position("tape");
    host().touchDown(centre("tape"));
    EXPECT_EQ(played("sounds/click.mp3"), 1);
    EXPECT_EQ(state("isDraggingTape"), 1);
    const float scale = sprite("tape")->getScale();
    host().wait(0.5);
    expectNear(position("tape"), grabbed);
    EXPECT_FLOAT_EQ(sprite("tape")->getScale(), scale);
    host().touchMove({200, 300});
    expectNear(position("tape"), {200, 300});
}

TEST_F(StitchTest, TapeLetGoShortStaysAndCanBeTakenAgain) {
    host().wait(1);
    host().touchDown(centre("tape"));
    host().touchMove(belowTarget(20));
    host().touchUp(belowTarget(20));
    EXPECT_EQ(state("isDraggingTape"), 0);
    host().wait(1);
    expectNear(position("tape"), belowTarget(20));
    host().touchMove({100, 100});  // no finger holds it
    expectNear(position("tape"), belowTarget(20));
    host().touchDown(belowTarget(20));
    EXPECT_EQ(state("isDraggingTape"), 1);
    EXPECT_EQ(played("sounds/click.mp3"), 2);
}

// Any part of the box on the target's box: edges included, the touch point
// itself far from the target.
TEST_F(StitchTest, TapeIsPlacedWhenItsBoxTouchesTheTargetsBox) {
    host().wait(1);
    host().touchDown(centre("tape"));
    // Half a point short is still a miss, while a gap of exactly 0 in the next move counts as
    // touching.
    host().touchMove(belowTarget(0.5f));
    EXPECT_EQ(state("isTapeAvailable"), 1);
    EXPECT_TRUE(sprite("marker")->isVisible());
    host().touchMove(belowTarget(0));
    // The finger is still down here: the move itself places the tape and ends the drag, without
    // waiting for the lift.
    EXPECT_EQ(state("isTapeAvailable"), 0);
    EXPECT_EQ(state("isDraggingTape"), 0);
    EXPECT_FALSE(sprite("marker")->isVisible());
    EXPECT_EQ(played("sounds/Baby laugh.wav"), 1);
    // The finger is half a tape's height below the target, so a test of the touch point alone
    // would not have placed the tape.
    EXPECT_FALSE(sprite("tapeTarget")->getBoundingBox().containsPoint(belowTarget(0)));
}

TEST_F(StitchTest, PlacedTapeSlidesOntoTheSpotThenTheNextButtonShows) {
    host().wait(1);
    host().touchDown(centre("tape"));
    // Marked just before the placing move, so that the half second checked below measures the
    // slide.
    mark();
    host().touchMove(belowTarget(-5));
    // During the slide the tape no longer reacts.
    host().touchUp(belowTarget(-5));
    host().touchDown(centre("tape"));
    // The one click is from the first grab; the touch during the slide adds none.
    EXPECT_EQ(played("sounds/click.mp3"), 1);
    host().touchMove({100, 100});
    EXPECT_NE(position("tape").x, 100);
    host().touchUp({100, 100});

    EXPECT_NEAR(timeUntil([&] { return sprite("nextButton")->isVisible(); }), 0.5, kFrame);
    expectNear(position("tape"), {282.7251f, 450.3216f});
    EXPECT_EQ(sprite("nextButton")->getTag(), 1);
    EXPECT_TRUE(dynamic_cast<engine::ParticleSystem*>(host().find("sparkles"))->isActive());
    const auto& events = audio().events();
    // The assertion stops the test before the index size() - 2 could wrap around on a shorter
    // list.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[events.size() - 2].file, "sounds/sparkle.wav");
    EXPECT_EQ(events.back().file, "sounds/stitch.wav");
    for (const engine::SoundEvent& event : events) EXPECT_FALSE(event.loop) << event.file;
}

TEST_F(StitchTest, NextButtonLeadsOnOnlyOnceTheTapeIsPlaced) {
    // The button is hidden but already in its place, so this tap proves that a hidden button does
    // not react.
    host().tap(position("nextButton"));
    EXPECT_EQ(played("sounds/click.mp3"), 0);
    host().frame();
    EXPECT_STREQ(game->screenName(), "BabyStichScene");

    host().wait(1);
    host().touchDown(centre("tape"));
    host().touchMove(belowTarget(-5));
    host().touchUp(belowTarget(-5));
    host().wait(0.6);
    // Drops the click of the grab, so that the count of 1 below belongs to the button alone.
    audio().clear();
    host().touchDown(position("nextButton"));
    EXPECT_EQ(played("sounds/click.mp3"), 1);
    expectMovedTo("BabyBathScene2");
}

TEST_F(StitchTest, BackGoesToTheGermHuntFromAnyState) {
    host().wait(1);
    // Leaves the screen in the middle of a drag, with the finger still down.
    host().touchDown(centre("tape"));
    host().back();
    host().frame();
    EXPECT_STREQ(game->screenName(), "GermsLayer");
}

}  // namespace
