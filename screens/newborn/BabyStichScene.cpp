/*
 * Lets the player drag a tape onto a marked spot, then offers the way on. init() raises the tray
 * and the tape from below and puts a hidden copy of the tape at the spot. A touch on the tape sets
 * isDraggingTape, moves carry it and compare its box with the hidden copy's, and placeTape() takes
 * over at the first overlap. Its slide finishes in end(), which unlocks the next button through
 * its tag.
 */
#include "screens/newborn/BabyStichScene.h"

#include "app/Flow.h"
#include "app/Pulse.h"
#include "engine/actions/Callbacks.h"
#include "engine/actions/Composites.h"
#include "engine/actions/Tweens.h"
#include "engine/audio/AudioEngine.h"
#include "engine/particles/ParticleSystem.h"

using namespace engine;

namespace {

// Window fractions shared by the hidden target and the final slide. The marker has its own copy of
// the numbers, so moving the spot means changing both.
constexpr Vec2 kTapeSpot{0.441758f, 0.469085f};

void playSound(const char* file) { AudioEngine::getInstance()->playEffect(file); }

}  // namespace

bool BabyStichScene::init() {
    if (!ScreenLayer::init()) return false;
    build({
        {.member = &background, .name = "background", .file = "baby scene/bg.png", .at = {0.5f, 0.5f}, .flipX = true},
        {.member = &eyeInside, .name = "eyeInside", .file = "babyroomscene/eyeinside.png", .at = {0.425f, 0.685417f}},
        {.member = &eyeBall, .name = "eyeBall", .file = "babyroomscene/eyebol.png", .at = {0.425f, 0.685417f}},
        {.member = &baby, .name = "baby", .file = "babyroomscene/baby.png", .at = {0.428125f, 0.5f}},
        {.member = &m2Picture, .name = "m2Picture", .file = "babyroomscene/m2.png", .at = {0.428633f, 0.626585f}},
        {.member = &dirt, .name = "dirt", .file = "surgery scene/baby care scene/dirt.png", .at = {0.468008f, 0.503252f}, .opacity = 255},
        {.member = &tray, .name = "tray", .file = "surgery scene/tray.png", .at = {0.5f, -1.060493f}},
    });
    tray->runAction(MoveTo::create(1, w(0.5f, 0.060493f)));
    // 70 points below the fraction of the height.
    build({.member = &nextButton, .name = "nextButton", .file = "checkup scene/next.png", .at = {0.875f * windowSize.width, 0.89375f * windowSize.height - 70}, .inPoints = true, .z = 3, .visible = false});
    // Pulses while still hidden, so end() only has to show the button.
    nextButton->runAction(pulse(0.8f, 1.0f, 0.5f));
    build({.member = &tape, .name = "tape", .file = "baby scene/tape.png", .at = {0.477383f, -1.117835f}, .scaleX = 2, .scaleY = 2});
    // Runs beside the pulse below: one changes the position, the other the scale, so they do not
    // disturb each other.
    tape->runAction(MoveTo::create(1, w(0.5f, 0.117835f)));
    tape->runAction(pulse(1.5f, 2.0f, 0.5f));
    build({.member = &marker, .name = "marker", .file = "baby scene/point.png", .at = {0.441758f, 0.469086f}, .scaleX = 0.5f, .scaleY = 0.5f});
    marker->runAction(pulse(0.4f, 0.6f, 0.5f));
    // Stays hidden; its box is what onTouchesMoved() tests against.
    build({.member = &tapeTarget, .name = "tapeTarget", .file = "baby scene/tape.png", .at = kTapeSpot, .visible = false});
    sparkles = makeSparkles(kClinicSparkles, 0.9f, 0.3f, 0.1f, 15);
    isTapeAvailable = true;
    setKeypadEnabled(true);
    setTouchEnabled(true);
    return true;
}

// Both tests run on every touch.
void BabyStichScene::onTouchesBegan(const std::vector<Touch*>& touches) {
    const Vec2 p = touchPoint(touches);
    if (isTapeAvailable && hits(tape, p)) {
        playSound("sounds/click.mp3");
        // Grabbed mid-rise, it stays where it is.
        tape->stopAllActions();
        isDraggingTape = true;
    }
    // The tag, set to 1 by end(), opens the button; visibility is not tested.
    if (nextButton->getTag() == 1 && hits(nextButton, p)) {
        playSound("sounds/click.mp3");
        flow::moveOn(flow::Move::BabyStichSceneNext);
    }
}

// Any part of the tape on the spot's box places it.
void BabyStichScene::onTouchesMoved(const std::vector<Touch*>& touches) {
    if (!isDraggingTape) return;
    // The tape's position jumps to the touch point; the offset of the grab is not kept.
    tape->setPosition(touchPoint(touches));
    if (tape->getBoundingBox().intersectsRect(tapeTarget->getBoundingBox())) placeTape();
}

void BabyStichScene::placeTape() {
    playSound("sounds/Baby laugh.wav");
    marker->setVisible(false);
    // Both flags are cleared before the slide starts. Otherwise the next move could place the tape
    // again, or a new touch could grab it and stop the slide, and with it the call to end().
    isDraggingTape = false;
    isTapeAvailable = false;
    tape->runAction(Sequence::create({MoveTo::create(0.5f, w(kTapeSpot.x, kTapeSpot.y)), CallFunc::create([this] { end(); })}));
}

// A tape let go short of the spot stays there and can be taken again.
void BabyStichScene::onTouchesEnded(const std::vector<Touch*>&) { isDraggingTape = false; }

void BabyStichScene::end() {
    sparkles->resetSystem();
    playSound("sounds/sparkle.wav");
    playSound("sounds/stitch.wav");
    nextButton->setTag(1);
    nextButton->setVisible(true);
}

void BabyStichScene::onKeyBackClicked() { flow::back(screenName()); }

void BabyStichScene::describeState(StateFields& out) const {
    // False once the tape has been placed.
    addFlag(out, "isTapeAvailable", isTapeAvailable);
    addFlag(out, "isDraggingTape", isDraggingTape);
}
