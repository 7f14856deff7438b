/*
 * Builds the bath screen's sprites and routes touches to the treatment steps. init() creates the
 * tools at once, hidden, transparent or parked outside the window, so that a step can simply move,
 * show or arm what already exists. Flags decide what a touch may do: play() arms the switch after
 * the machine has slid in, pressSwitch() starts the timed chain through oxygen() and oxygenEnd(),
 * and oxygenEnd() arms the injection button. The syringe keeps its held or used state in its tag
 * instead of a flag.
 */
#include "screens/newborn/BabyBathScene2.h"

#include "app/Flow.h"
#include "app/Pulse.h"
#include "app/SoundEffects.h"
#include "engine/actions/Callbacks.h"
#include "engine/actions/Composites.h"
#include "engine/actions/Tweens.h"
#include "engine/audio/AudioEngine.h"
#include "engine/particles/ParticleSystem.h"

using namespace engine;

// Returns false before building anything if the base init fails. Touches are enabled last because
// the handlers use most sprite pointers without a null test; the first touch already reads cotton.
bool BabyBathScene2::init() {
    if (!ScreenLayer::init()) return false;
    buildStage();
    buildInjection();
    buildOxygen();
    buildCotton();
    setKeypadEnabled(true);
    AudioEngine* audio = AudioEngine::getInstance();
    // Loops until oxygenEnd() stops the effects.
    audio->playEffect("sounds/Baby Cry-1.wav", true);
    // The tune plays on through the following screens.
    audio->stopBackgroundMusic();
    audio->playBackgroundMusic(sounds::kBathMusic, true);
    // Far below the bottom edge until the injection is over.
    isCottonAvailable = true;
    setTouchEnabled(true);
    return true;
}

void BabyBathScene2::buildStage() {
    build({
        {.member = &background, .name = "background", .file = "babyroomscene/bg.png", .at = {0.5f, 0.5f}},
        {.member = &eyeInside, .name = "eyeInside", .file = "babyroomscene/eyeinside.png", .at = {0.571875f, 0.685417f}},
        {.member = &eyeBall, .name = "eyeBall", .file = "babyroomscene/eyebol.png", .at = {0.571875f, 0.685417f}},
        {.member = &baby, .name = "baby", .file = "babyroomscene/baby.png", .at = {0.578125f, 0.5f}},
        {.member = &eyelid, .name = "eyelid", .file = "babyroomscene/eye.png", .at = {0.578125f, 0.689583f}, .opacity = 0},
    });
    // Eyes shut for 0.4 s every 3.4 s.
    eyelid->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(3), FadeIn::create(0), DelayTime::create(0.4f), FadeOut::create(0)})));
    // The three mouths share one position and are swapped by opacity, not visibility, which lets
    // oxygenEnd() blink them with fades. The tray's place is also the end point of dipTray(), so
    // the two must change together.
    build({
        {.member = &m2Picture, .name = "m2Picture", .file = "babyroomscene/m2.png", .at = {0.578125f, 0.63125f}, .opacity = 0},
        {.member = &m1Picture, .name = "m1Picture", .file = "babyroomscene/m1.png", .at = {0.578125f, 0.63125f}, .opacity = 0},
        {.member = &m3Picture, .name = "m3Picture", .file = "babyroomscene/m3.png", .at = {0.578125f, 0.63125f}},
        {.member = &tray, .name = "tray", .file = "babyroomscene/tray2.png", .at = {0.5f, 0.060493f}},
        {.member = &dirt, .name = "dirt", .file = "babyroomscene/dirt.png", .at = {0.602383f, 0.511585f}, .opacity = 255},
    });
}

// The syringe comes before its plunger and fill, which it holds; the drawing
// order is the same either way.
void BabyBathScene2::buildInjection() {
    // The button starts more than a window height below the bottom edge; oxygenEnd() moves it up
    // to y 0.126572. syringeFill has zero height and its anchor at y = 1, so raising scaleY makes
    // it grow from that edge. Entries with a parent are placed in the syringe's space and move
    // with it.
    build({
        {.member = &injectionButton, .name = "injectionButton", .file = "ultraSound/injection-btn.png", .at = {0.736916f, -1.076572f}, .z = 3, .scaleX = 0.8f, .scaleY = 0.8f},
        {.member = &syringe, .name = "syringe", .file = "injection/1.png", .at = {0.736916f, 0.076572f}, .z = 3, .flipY = true, .visible = false, .scaleX = 0.8f, .scaleY = 0.8f},
        {.member = &plunger, .name = "plunger", .file = "injection/3.png", .at = {34.562668f, 65.40677f}, .inPoints = true, .parent = &syringe, .z = -1, .flipY = true},
        {.member = &syringeFill, .name = "syringeFill", .file = "injection/2.png", .at = {34.12509f, 139.72763f}, .inPoints = true, .parent = &syringe, .z = -1, .anchor = {0.5f, 1}, .scaleY = 0},
        {.member = &vialFill, .name = "vialFill", .file = "injection/5.png", .at = {607.71875f, 676.8118f}, .inPoints = true, .z = 3, .anchor = {1, 0}, .opacity = 0, .rotation = 10},
        {.member = &vial, .name = "vial", .file = "injection/4.png", .at = {571.72186f, 724.5042f}, .inPoints = true, .z = 3, .opacity = 0, .rotation = 10},
        {.member = &hand, .name = "hand", .file = "checkup scene/hand.png", .at = {0.210936f, 0.175001f}, .z = 5, .visible = false},
    });
    // Pulses from the start even while hidden, so play() and pressSwitch() need only switch its
    // visibility.
    hand->runAction(pulse(0.8f, 1.0f, 0.3f));
    build({
        {.member = &hintHand, .name = "hintHand", .file = "ultraSound/chracter.png", .at = {0.871926f, 0.326756f}, .z = 2, .visible = false},
        {.member = &injectionTarget, .name = "injectionTarget", .file = "injection/2.png", .at = {0.41519f, 0.544276f}, .z = 3, .visible = false},
    });
}

// The machine's parts are placed in its own space, still as window fractions.
void BabyBathScene2::buildOxygen() {
    build({.member = &oxygenMachine, .name = "oxygenMachine", .file = "checkup scene/tools/2.png", .at = {-1.193315f, 0.229692f}, .z = 3});
    // play() arms the switch once the one-second slide has ended, so a touch on the moving machine
    // does not press it.
    oxygenMachine->runAction(
        Sequence::create({MoveTo::create(1, w(0.193315f, 0.229692f)), CallFunc::create([this] { play(); })}));
    // Panel, pump and switch are children of the machine and travel with it both in and out. Their
    // positions are in its space, which is why the switch is tested with hitsIn() and not hits().
    // The oxygen picture has no such parent and waits right of the window, at x 1.49019, until
    // pressSwitch() brings it to 0.71519.
    build({
        {.member = &machinePanel, .name = "machinePanel", .file = "checkup scene/tools/bg.png", .at = {0.174565f, 0.131776f}, .parent = &oxygenMachine, .z = -3},
        {.member = &machinePump, .name = "machinePump", .file = "checkup scene/tools/3.png", .at = {0.162065f, 0.104692f}, .parent = &oxygenMachine, .z = -3},
        {.member = &machineSwitch, .name = "machineSwitch", .file = "checkup scene/tools/onbtn.png", .at = {0.055815f, 0.131776f}, .parent = &oxygenMachine, .z = 3},
        {.member = &steam, .name = "steam", .file = "ultraSound/oxygen/steam.png", .at = {0.56519f, 0.660942f}, .z = 2, .opacity = 0},
        {.member = &oxygenPicture, .name = "oxygenPicture", .file = "ultraSound/oxygen/ox.png", .at = {1.49019f, 0.448442f}, .z = 2},
    });
}

void BabyBathScene2::buildCotton() {
    build({.member = &cotton, .name = "cotton", .file = "babyroomscene/cotton.png", .at = {0.475f, -1.120833f}});
    cotton->runAction(pulse(0.8f, 1.0f, 1));
    build({.member = &cottonCopy, .name = "cottonCopy", .file = "babyroomscene/cotton copy.png", .at = {0.227383f, 0.355335f}, .opacity = 0});
    sparkles = makeSparkles(kClinicSparkles, 0.9f, 0.3f, 0.25f, 15);
}

// Five independent tests, in this order.
void BabyBathScene2::onTouchesBegan(const std::vector<Touch*>& touches) {
    const Vec2 p = touchPoint(touches);
    // pressSwitch() clears the flag at once, so a second touch cannot start the oxygen sequence
    // again.
    if (isOxygenArmed && hitsIn(oxygenMachine, machineSwitch, p)) pressSwitch();
    if (injectionButton && injectionButton->isVisible() && isInjectionButtonArmed && hits(injectionButton, p))
        tapInjectionButton();
    // The tag test keeps a used syringe from being picked up again.
    if (isSyringeFilled && syringe->isVisible() && syringe->getTag() != kSyringeUsed && hits(syringe, p)) {
        AudioEngine::getInstance()->playEffect("sounds/click.mp3");
        syringe->setTag(kSyringeHeld);
    }
    if (isSyringeReadyToFill && hits(syringe, p)) fillSyringe();
    if (isCottonAvailable && hits(cotton, p)) {
        // Ends the pulse, so the cotton keeps the scale it had when touched.
        cotton->stopAllActions();
        isDraggingCotton = true;
    }
}

void BabyBathScene2::onTouchesMoved(const std::vector<Touch*>& touches) {
    const Vec2 p = touchPoint(touches);
    dragSyringe(p);
    if (isDraggingCotton) rubDirt(p);
}

// A syringe let go keeps its tag and follows any later move inside its box.
void BabyBathScene2::onTouchesEnded(const std::vector<Touch*>&) { isDraggingCotton = false; }

void BabyBathScene2::showMouth(Sprite* shown) {
    // Compares pointers, so a sprite other than these three would leave all of them transparent.
    // After oxygenEnd() passes m1Picture, it has 255 and the others 0.
    for (Sprite* mouth : {m1Picture, m3Picture, m2Picture}) mouth->setOpacity(mouth == shown ? 255 : 0);
}

void BabyBathScene2::dipTray() {
    // One second down, one second up. oxygenEnd() delays the injection button by one second and
    // then moves it for one, so it rises together with the tray.
    tray->runAction(Sequence::create({MoveTo::create(1, w(0.5f, -1.060493f)), MoveTo::create(1, w(0.5f, 0.060493f))}));
}

void BabyBathScene2::next() { flow::moveOn(flow::Move::BabyBathScene2Next); }

void BabyBathScene2::onKeyBackClicked() { flow::back(screenName()); }

void BabyBathScene2::describeState(StateFields& out) const {
    addFlag(out, "isOxygenArmed", isOxygenArmed);
    addFlag(out, "isInjectionButtonArmed", isInjectionButtonArmed);
    addCounter(out, "fillStep", fillStep);
    addFlag(out, "isSyringeReadyToFill", isSyringeReadyToFill);
    addFlag(out, "isSyringeFilled", isSyringeFilled);
    addFlag(out, "isCottonAvailable", isCottonAvailable);
    addFlag(out, "isDraggingCotton", isDraggingCotton);
}
