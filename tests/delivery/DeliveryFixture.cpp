/*
 * Plays the steps of the surgery and the cord with touches, so that a test can start from any
 * later step. Each helper expects the screen to be where the previous step left it, and ends by
 * waiting until the next tools can be used. Dragged tools are steered with fingerFor, which turns
 * a point on the tool into the finger position that brings it to a target. An ASSERT that fails
 * here leaves only the helper, and the calling test runs on.
 */
#include "DeliveryFixture.h"

using engine::Vec2;

namespace {

// The x of each stitch point, from right to left; they share one y, 0.28958 * 960, about 278.
constexpr float kStitchX[10] = {394.4782f, 380.4782f, 370.4782f, 358.4782f, 348.4782f,
                                330.4782f, 316.4782f, 296.47818f, 270.47818f, 270.47818f};

}  // namespace

// framesUntil gives -1 when its condition is not met in time, so the ASSERT_GT lines catch a step
// that never comes. They also fail at 0, so the state must not be set beforehand.
void DeliveryTest::markTheCut() {
    host().wait(1.1);  // the tray and the marker button rise
    host().tap(boxCentre("markerButton"));
    host().tap(boxCentre("marker"));
    ASSERT_GT(framesUntil([&] { return state("isSecondStrokeReady") == 1; }), 0);
    host().tap(boxCentre("marker"));
    ASSERT_GT(framesUntil([&] { return state("isTongsActive") == 1; }), 0);
    host().wait(2.1);  // the disinfecting tools come in
}

// One touch carries the tongs through all three stops: the tray's cotton, the disinfectant, then
// the stain. held is the cotton's place within the tongs, so it is read once and serves every
// move.
void DeliveryTest::disinfect() {
    host().touchDown(boxCentre("tongs"));
    const Vec2 held = position("tongsCleanCotton");
    host().touchMove(fingerFor("tongs", held, position("trayCotton")));
    host().touchMove(fingerFor("tongs", held, position("disinfectant")));
    const Vec2 stain = position("disinfectantStain");
    // Even rubs go 20 to the left of the stain and odd ones 20 to the right, so the cotton travels
    // 40 with each move after the first.
    for (int rub = 0; rub < 85; ++rub)
        host().touchMove(fingerFor("tongs", held, stain + Vec2(rub % 2 ? 20.0f : -20.0f, 0)));
    host().touchUp(position("tongs"));
    host().wait(2.1);  // the scalpel comes in
}

// All four lines are cut in number order under a single touch, the finger passing 12 above each
// line's position.
void DeliveryTest::cutTheLines() {
    host().touchDown(boxCentre("scalpel"));
    for (int number = 1; number <= 4; ++number)
        host().touchMove(position("cutLines[" + std::to_string(number) + "]") + Vec2(0, 12));
    host().wait(0.6);  // the last line fades in fully
    host().touchUp(position("scalpel"));
}

void DeliveryTest::removeTheBlood() {
    host().touchDown(boxCentre("bloodRemover"));
    const Vec2 tip = position("removerTip");
    for (int number = 1; number <= 8; ++number)
        host().touchMove(fingerFor("bloodRemover", tip, position("bloodDrops[" + std::to_string(number) + "]")));
    host().wait(1.1);  // the last drop shrinks away
    host().touchUp(position("bloodRemover"));
    ASSERT_GT(framesUntil([&] { return state("isPicker2LowerButtonActive") == 1; }), 0);
    host().wait(1.2);  // the spreader buttons come in
}

void DeliveryTest::spreadTheCut() {
    host().tap(boxCentre("picker2LowerButton"));
    host().tap(boxCentre("picker2Lower"));
    host().tap(boxCentre("picker2UpperButton"));
    host().tap(boxCentre("picker2Upper"));
    ASSERT_GT(framesUntil([&] { return state("isPicker1AButtonActive") == 1; }), 0);
}

// While zoomed, the tray is hit in the layer's own space.
void DeliveryTest::clampTheWound() { host().tap(boxCentre("tray")); }

// Each tool can be taken only after the one before has finished, hence the wait between drags.
void DeliveryTest::clampAndCutTheCord() {
    host().touchDown(position("clampOne"));
    host().touchMove(position("cord"));
    host().touchUp(position("cord"));
    ASSERT_GT(framesUntil([&] { return state("isClampTwoAvailable") == 1; }), 0);
    host().touchDown(position("clampTwo"));
    host().touchMove(position("cord"));
    host().touchUp(position("cord"));
    ASSERT_GT(framesUntil([&] { return state("isScissorsAvailable") == 1; }), 0);
    host().touchDown(position("scissors"));
    // The blade is a child of the scissors, so its box is already in the space fingerFor expects.
    const engine::Rect blades = sprite("scissorsBlade")->getBoundingBox();
    host().touchMove(fingerFor("scissors", {blades.midX(), blades.midY()}, position("cutPoint")));
    host().touchUp(position("scissors"));
}

// i runs from 0 to 9. Ask again for each stitch, as the answer depends on how the machine stands
// at that moment.
Vec2 DeliveryTest::fingerForStitch(int i) {
    const engine::Rect needle = sprite("needle")->getBoundingBox();
    return fingerFor("stitchingMachine", {needle.midX(), needle.midY()}, {kStitchX[i], 0.28958f * 960});
}

// The last two points are one: the tenth stitch needs a move that still has
// the needle over it.
void DeliveryTest::stitchTheCut() {
    ASSERT_GT(framesUntil([&] { return state("isStitching") == 1; }), 0);
    host().wait(1.05);  // the machine comes in
    host().touchDown(position("stitchingMachine"));
    for (int i = 0; i < 10; ++i) {
        host().touchMove(fingerForStitch(i) + Vec2(i == 9 ? 0.5f : 0, 0));
        host().wait(1.05);
    }
    host().touchUp(position("stitchingMachine"));
}
