/*
 * Builds the check-up stage from tables of sprite descriptions, starts the idle animations and
 * turns touches into calls on the tool groups. init runs buildStage first, because the touch
 * handlers and the actions use the sprite pointers it fills. A touch then passes through gates
 * made of shared flags, sprite visibility and sprite tags, where tag 1 on a tool means a finger
 * holds it. Began picks or grabs, moved drags what is held, and ended sends it back through
 * sendBack, whose call-back finishes the put-away. Finished tasks set their own counter and call
 * checkCompletion, which shows the next button when all ten counters stand at 1.
 */
#include "screens/checkup/CheckUpScene.h"

#include <string>

#include "app/ChosenMother.h"
#include "app/Flow.h"
#include "app/HostBridge.h"
#include "app/Pulse.h"
#include "engine/actions/Callbacks.h"
#include "engine/actions/Composites.h"
#include "engine/actions/Tweens.h"
#include "engine/audio/AudioEngine.h"
#include "engine/particles/ParticleSystem.h"
#include "screens/checkup/BabyLayer.h"

using namespace engine;

namespace {

// One row per character: a hair picture and the spot that fits it, since the three pictures do not
// share one position.
struct Hair {
    const char* file;
    // Fractions of the screen, like the other positions in the tables that do not set inPoints.
    Vec2 at;
};
// Characters 1 to 3; everything else about the patient is the same for all.
constexpr Hair kHair[] = {
    {"checkup scene/characters/hair-1.png", {0.506283f, 0.815065f}},
    {"checkup scene/characters/hair-2.png", {0.49847f, 0.801393f}},
    {"checkup scene/characters/hair-3.png", {0.490658f, 0.786745f}},
};

// Start heights of the tray buttons 0 to 9, all above the top edge.
constexpr float kTrayStartY[CheckUpScene::kTraySize] = {1.171379f, 1.333887f, 1.506379f, 1.676379f, 1.846379f,
                                                        1.111379f, 1.281379f, 1.443887f, 1.616379f, 1.786379f};
// Shared by the start positions and the slide, so the buttons drop straight down.
constexpr float kTrayX = 0.08597f;
// Buttons 0 to 4 slide in at the start; 5 to 9 are built as well but stay above the top edge until
// the tray is paged.
constexpr int kFirstPage = 5;

}  // namespace

// Gives up before anything is built if the base class fails. Touch is switched on last, because
// the handlers read the sprite pointers without testing them for null.
bool CheckUpScene::init() {
    if (!ScreenLayer::init()) return false;
    setKeypadEnabled(true);
    // Runs as an action of the scene, so the ad call comes 0.2 seconds into its running time and
    // not in the middle of building.
    runAction(Sequence::create({DelayTime::create(0.2f), CallFunc::create([this] { ShowAd(); })}));
    sprayBurstPending = true;
    buildStage();
    // The blob uses its tag the other way round from the tools: onTouchesMoved spreads cream while
    // the tag is 0, so 1 keeps it out of play for now. This has to follow buildStage, which
    // creates the sprite.
    creamBlob->setTag(1);
    // Opens the tray icons: with this false, none of the icon tests in onTouchesBegan can pass.
    canTakeTool = true;
    probeArmed = true;
    // Only half of the injection's gate; its icon also needs injectionsTaken to be 0, which the
    // header's initial value gives.
    injectionAvailable = true;
    setTouchEnabled(true);
    return true;
}

// The order matters: tray buttons come before the icons that hang on them, and the sprites and
// sparkles come before the actions and call-backs that use them.
void CheckUpScene::buildStage() {
    // Character 1 uses row 0 and character 3 uses row 2, so the chosen number must be from 1 to 3.
    const Hair& hairRow = kHair[game::chosenMother() - 1];

    // Sprites start out unseen in several ways here: visible = false, opacity 0, or a scale of 0
    // as on the nose drip. Only the first makes isVisible() false, which is what many touch tests
    // ask. The three faces share one position, with just the neutral one showing, so setFace can
    // swap them in place.
    build({
        {.member = &background, .name = "background", .file = "checkup scene/bg.png"},
        {.member = &body, .name = "body", .file = "checkup scene/characters/body-1.png", .at = {0.5f, 0.46638f}},
        {.member = &hair, .name = "hair", .file = hairRow.file, .at = hairRow.at},
        {.member = &eyesClosed, .name = "eyesClosed", .file = "checkup scene/characters/eye-close.png", .at = {0.501595f, 0.796379f}},
        {.member = &sadFace, .name = "sadFace", .file = "checkup scene/characters/sad.png", .at = {0.506543f, 0.70634f}, .visible = false},
        {.member = &neutralFace, .name = "neutralFace", .file = "checkup scene/characters/simple.png", .at = {0.506543f, 0.70634f}},
        {.member = &smileFace, .name = "smileFace", .file = "checkup scene/characters/smile.png", .at = {0.506543f, 0.70634f}, .visible = false},
        {.member = &noseDrip, .name = "noseDrip", .file = "checkup scene/tools/eye-drop-2.png", .at = {0.49375f, 0.73125f}, .anchor = {0.5f, 0.9f}, .opacity = 255, .scaleY = 0},
        {.member = &creamBlob, .name = "creamBlob", .file = "checkup scene/tools/oil-cream.png", .at = {0.499999f, 0.253126f}, .opacity = 0, .scaleX = 0.2f, .scaleY = 0.2f},
        {.member = &wound, .name = "wound", .file = "checkup scene/wounds/3.png", .at = {0.825f, 0.422917f}, .anchor = {0.2f, 0.5f}},
        {.member = &grid, .name = "grid", .file = "checkup scene/grid.png", .at = {0.5f, -0.089583f}, .z = 4},
        {.member = &downArrow, .name = "downArrow", .file = "checkup scene/btn.png", .at = {0.070345f, 0.060962f}, .flipY = true, .visible = false},
        {.member = &upArrow, .name = "upArrow", .file = "checkup scene/btn.png", .at = {0.070345f, 0.871379f}, .visible = false},
    });
    // Placed by its own size: its lower-left corner at the origin.
    const Size backgroundSize = background->getContentSize();
    // Needs the built sprite, because the size comes from the picture; a picture of 960 by 640
    // would be placed at (480, 320).
    background->setPosition(backgroundSize.width / 2, backgroundSize.height / 2);

    // Built ahead of the icon table below, which names these buttons as parents. The name string
    // lives for one pass of the loop, so its pointer is good for the length of the build call.
    for (int i = 0; i < kTraySize; ++i) {
        const std::string name = "trayButtons[" + std::to_string(i) + "]";
        build({.member = &trayButtons[i], .name = name.c_str(), .file = "checkup scene/buttons/button.png", .at = {kTrayX, kTrayStartY[i]}});
    }
    // The icons are added while the slide is already set up; as children of the buttons they
    // travel along with them.
    slideInFirstPage();

    // One offset serves all ten icons because each is placed inside its own button. The parent
    // index decides the page: injection, thermometer, stethoscope, tissue box and oxygen sit on
    // buttons 0 to 4, while ECG, cotton, ultrasound, cream and spray sit on 5 to 9.
    const Vec2 iconAt{0.08597f, 0.063046f};
    // Parents are given as the address of the member and not its value: when this list is put
    // together, sprites such as oxygenMachine are still null, and they are filled in as their rows
    // are built. A parent's row must therefore stand above its children's. Props that slide in
    // later wait off the screen, for example the monitor at x 1.81 and the tissue tray at y -1.12.
    build({
        {.member = &oxygenIcon, .name = "oxygenIcon", .file = "checkup scene/buttons/oxygen.png", .at = iconAt, .parent = &trayButtons[4]},
        {.member = &injectionIcon, .name = "injectionIcon", .file = "checkup scene/buttons/injection.png", .at = iconAt, .parent = &trayButtons[0]},
        {.member = &stethoscopeIcon, .name = "stethoscopeIcon", .file = "checkup scene/buttons/stethoscope.png", .at = iconAt, .parent = &trayButtons[2]},
        {.member = &thermometerIcon, .name = "thermometerIcon", .file = "checkup scene/buttons/thermometer.png", .at = iconAt, .parent = &trayButtons[1]},
        {.member = &tissueBoxIcon, .name = "tissueBoxIcon", .file = "checkup scene/buttons/tissue-box.png", .at = iconAt, .parent = &trayButtons[3]},
        {.member = &sprayIcon, .name = "sprayIcon", .file = "checkup scene/buttons/spry.png", .at = iconAt, .parent = &trayButtons[9]},
        {.member = &cottonIcon, .name = "cottonIcon", .file = "checkup scene/buttons/cotton.png", .at = iconAt, .parent = &trayButtons[6]},
        {.member = &creamIcon, .name = "creamIcon", .file = "checkup scene/buttons/wound-recovery-careem.png", .at = iconAt, .parent = &trayButtons[8]},
        {.member = &ecgIcon, .name = "ecgIcon", .file = "checkup scene/buttons/ecg 2.png", .at = iconAt, .parent = &trayButtons[5]},
        {.member = &ultrasoundIcon, .name = "ultrasoundIcon", .file = "checkup scene/buttons/ultrasound.png", .at = iconAt, .parent = &trayButtons[7]},

        {.member = &oxygenMask, .name = "oxygenMask", .file = "checkup scene/tools/oxygen.png", .at = {0.201595f, 0.831795f}, .tag = 0, .anchor = {0.7f, 0.9f}, .visible = false},
        {.member = &stethoscope, .name = "stethoscope", .file = "checkup scene/tools/stethoscope.png", .at = {0.12972f, 0.494295f}, .tag = 0, .anchor = {0.9f, 0.2f}, .visible = false},
        {.member = &thermometer, .name = "thermometer", .file = "checkup scene/tools/thermometer.png", .at = {0.139095f, 0.352629f}, .tag = 0, .visible = false},
        {.member = &creamTube, .name = "creamTube", .file = "checkup scene/tools/wound-recovery-careem.png", .at = {0.121875f, 0.58125f}, .tag = 0, .visible = false},
        {.member = &tissue, .name = "tissue", .file = "checkup scene/tools/tissue.png", .at = {0.575f, 0.279167f}, .tag = 0, .visible = false},
        {.member = &mouthTarget, .name = "mouthTarget", .file = "checkup scene/wounds/3.png", .at = {0.489095f, 0.650545f}, .visible = false},
        {.member = &marker, .name = "marker", .file = "checkup scene/point.png", .at = {0.839095f, 0.423461f}, .visible = false, .scaleX = 0.6f, .scaleY = 0.6f},

        {.member = &oxygenMachine, .name = "oxygenMachine", .file = "checkup scene/tools/2.png", .at = {1.856685f, 0.229692f}, .z = 3},
        {.member = &machinePanel, .name = "machinePanel", .file = "checkup scene/tools/bg.png", .at = {0.174565f, 0.131776f}, .parent = &oxygenMachine, .z = -3},
        {.member = &machinePump, .name = "machinePump", .file = "checkup scene/tools/3.png", .at = {0.162065f, 0.104692f}, .parent = &oxygenMachine, .z = -3},
        {.member = &machineSwitch, .name = "machineSwitch", .file = "checkup scene/tools/onbtn.png", .at = {0.055815f, 0.131776f}, .parent = &oxygenMachine, .z = 3},
        {.member = &steam, .name = "steam", .file = "checkup scene/tools/steam.png", .at = {0.480815f, 0.728859f}, .z = 2, .opacity = 0, .scaleX = 1.5f, .scaleY = 1.5f},

        // The syringe before the two parts it carries.
        {.member = &syringe, .name = "syringe", .file = "checkup scene/injection/1.png", .at = {0.136916f, 0.126572f}, .z = 3, .tag = 0, .flipY = true, .visible = false, .scaleX = 0.8f, .scaleY = 0.8f},
        {.member = &plunger, .name = "plunger", .file = "checkup scene/injection/3.png", .at = {34.562668f, 65.40677f}, .inPoints = true, .parent = &syringe, .z = -1, .flipY = true},
        {.member = &syringeFill, .name = "syringeFill", .file = "checkup scene/injection/2.png", .at = {34.12509f, 139.72763f}, .inPoints = true, .parent = &syringe, .z = -1, .anchor = {0.5f, 1}, .scaleY = 0},
        {.member = &vialFill, .name = "vialFill", .file = "checkup scene/injection/5.png", .at = {607.71875f, 676.8118f}, .inPoints = true, .z = 3, .anchor = {1, 0}, .opacity = 0, .rotation = 10},
        {.member = &vial, .name = "vial", .file = "checkup scene/injection/4.png", .at = {571.72186f, 724.5042f}, .inPoints = true, .z = 3, .opacity = 0, .rotation = 10},
        {.member = &armTarget, .name = "armTarget", .file = "checkup scene/injection/2.png", .at = {0.830815f, 0.413025f}, .z = 3, .visible = false},
        {.member = &hintHand, .name = "hintHand", .file = "checkup scene/chracter.png", .at = {0.871926f, 0.326756f}, .z = 12, .visible = false},

        {.member = &monitor, .name = "monitor", .file = "checkup scene/led.png", .at = {1.812499f, 0.765626f}},
        {.member = &thermoReading1, .name = "thermoReading1", .file = "checkup scene/terma.png", .at = {1.849258f, 0.519919f}},
        {.member = &thermoReading2, .name = "thermoReading2", .file = "checkup scene/terma2.png", .at = {0.849258f, 0.519919f}, .visible = false},
        {.member = &thermoReading3, .name = "thermoReading3", .file = "checkup scene/terma3.png", .at = {0.849258f, 0.519919f}, .visible = false},
        {.member = &nextButton, .name = "nextButton", .file = "checkup scene/next.png", .at = {0.914095f, 0.835962f}, .visible = false},
        {.member = &homeButton, .name = "homeButton", .file = "checkup scene/home.png", .at = {0.915345f, 0.063046f}, .scaleX = 1.5f, .scaleY = 1.5f},

        {.member = &stethoscopeBubble, .name = "stethoscopeBubble", .file = "checkup scene/thinking/6.png", .at = {0.747429f, 0.81449f}, .visible = false},
        {.member = &oxygenBubble, .name = "oxygenBubble", .file = "checkup scene/thinking/7.png", .at = {0.747429f, 0.81449f}, .visible = false},
        {.member = &cottonBubble, .name = "cottonBubble", .file = "checkup scene/thinking/2.png", .at = {0.747429f, 0.81449f}, .visible = false},
        {.member = &injectionBubble, .name = "injectionBubble", .file = "checkup scene/thinking/1.png", .at = {0.747429f, 0.81449f}, .visible = false},
        {.member = &sprayBubble, .name = "sprayBubble", .file = "checkup scene/thinking/2.png", .at = {0.747429f, 0.81449f}, .visible = false},
        {.member = &creamBubble, .name = "creamBubble", .file = "checkup scene/thinking/2.png", .at = {0.747429f, 0.81449f}, .visible = false},
        {.member = &thermometerBubble, .name = "thermometerBubble", .file = "checkup scene/thinking/7.png", .at = {0.747429f, 0.81449f}, .visible = false},
        {.member = &heartBubble, .name = "heartBubble", .file = "checkup scene/thinking/0.png", .at = {0.728679f, 0.616573f}, .visible = false},
        {.member = &heart, .name = "heart", .file = "checkup scene/thinking/heart.png", .at = {0.145554f, 0.12199f}, .parent = &heartBubble},

        {.member = &tissueTray, .name = "tissueTray", .file = "checkup scene/thinking/tray.png", .at = {0.5f, -1.122823f}},
        {.member = &tissueBox, .name = "tissueBox", .file = "checkup scene/thinking/tissu-box.png", .at = {0.428679f, 0.17074f}, .parent = &tissueTray},
        {.member = &boxTissue, .name = "boxTissue", .file = "checkup scene/thinking/tissu.png", .at = {0.159929f, 0.143657f}, .parent = &tissueBox},
        {.member = &cotton, .name = "cotton", .file = "checkup scene/buttons/cotton.png", .at = {0.081804f, 0.241574f}, .tag = 0, .visible = false},
        {.member = &spray, .name = "spray", .file = "checkup scene/tools/spray.png", .at = {0.091179f, 0.793657f}, .tag = 0, .visible = false},
        {.member = &sprayMist, .name = "sprayMist", .file = "checkup scene/buttons/spray-particle.png", .at = {0.272429f, 0.216574f}, .parent = &spray},
        {.member = &ecgWire, .name = "ecgWire", .file = "checkup scene/buttons/wire.png", .at = {0.500554f, -1.347824f}},
        {.member = &ecgMonitor, .name = "ecgMonitor", .file = "checkup scene/buttons/ecg.png", .at = {1.772429f, 0.179074f}},
        {.member = &ecgPulse, .name = "ecgPulse", .file = "checkup scene/buttons/current.png", .at = {0.091179f, 0.156157f}, .parent = &ecgMonitor},
        {.member = &probe, .name = "probe", .file = "checkup scene/led-2.png", .at = {0.55599f, 0.256836f}, .tag = 0, .anchor = {0.1f, 0.9f}, .visible = false},
    });

    // Hidden until tvScreenFun shows it, once the monitor has slid into place; scanerVisible hides
    // it again when the probe is back.
    babyView = BabyLayer::create();
    babyView->setName("babyView");
    babyView->setVisible(false);
    addChild(babyView, 0);

    // Has to exist before the first celebrate, which restarts this same system each time.
    sparkles = makeSparkles(kClinicSparkles, 0.7f, 0, 0.5f, 100);
    startBuildActions();
}

// The buttons drop in one after another, each starting 0.1 seconds after the one before, and
// squash briefly on landing.
void CheckUpScene::slideInFirstPage() {
    for (int i = 0; i < kFirstPage; ++i) {
        // Moves down by exactly one screen height, so button 0 goes from 1.171379 to 0.171379.
        // Button 4 waits 0.4 seconds, moves for 0.5 and squashes for 0.2, so the down arrow
        // appears after about 1.1 seconds.
        FiniteTimeAction* slide =
            Sequence::create({DelayTime::create(0.1f * static_cast<float>(i)), MoveTo::create(0.5f, w(kTrayX, kTrayStartY[i] - 1.0f)),
                              ScaleTo::create(0.1f, 1, 0.6f), ScaleTo::create(0.1f, 1, 1)});
        // The last button to land shows the down arrow.
        if (i == kFirstPage - 1) slide = Sequence::create({slide, CallFunc::create([this] { click(); })});
        trayButtons[i]->runAction(slide);
    }
}

// Loops that run for as long as their sprites do. The marker and the heart's bubble are hidden at
// this point, so their pulses are not tied to the moment they are shown.
void CheckUpScene::startBuildActions() {
    // A blink made of instant fades: the closed eyes show for 0.2 seconds, then vanish for 4,
    // giving a cycle of 4.2 seconds. The closing fade-in restores them for the next round.
    eyesClosed->runAction(RepeatForever::create(Sequence::create(
        {DelayTime::create(0.2f), FadeOut::create(0), DelayTime::create(4), FadeIn::create(0)})));
    marker->runAction(pulse(0.4f, 0.6f, 0.5f));
    machineSwitch->runAction(pulse(0.8f, 1.0f, 0.5f));
    heart->runAction(pulse(0.8f, 1.0f, 0.2f));
    // The mist flickers in a cycle of 0.8 seconds. It is a child of the spray, so it shows only
    // while the spray does.
    sprayMist->runAction(RepeatForever::create(Sequence::create(
        {FadeOut::create(0.2f), DelayTime::create(0.2f), FadeIn::create(0.2f), DelayTime::create(0.2f)})));
}

void CheckUpScene::ShowAd() { host::showInterstitial("mid"); }

// Call-back of the last sliding button. The arrow's visibility is also its touch gate, so the tray
// cannot be paged down while the first page is still dropping in.
void CheckUpScene::click() { downArrow->setVisible(true); }

void CheckUpScene::onKeyBackClicked() { flow::back(screenName()); }

// --- the patient ---

void CheckUpScene::setFace(Face face) {
    // All three are set from the same argument, so exactly one face shows, whichever was there
    // before. The blinking eyes are a separate sprite and are not affected.
    neutralFace->setVisible(face == Face::Neutral);
    sadFace->setVisible(face == Face::Sad);
    smileFace->setVisible(face == Face::Smile);
}

// Leaves the sad face on when the shaking ends; it stays until another setFace call, such as the
// one in releaseProbe.
void CheckUpScene::wince() {
    setFace(Face::Sad);
    // Only the height changes. Four squashes to 0.8, each followed by a return to 1, take 0.8
    // seconds and end at full height.
    auto squash = [](float sy) { return ScaleTo::create(0.1f, 1, sy); };
    sadFace->runAction(Sequence::create(
        {squash(0.8f), squash(1), squash(0.8f), squash(1), squash(0.8f), squash(1), squash(0.8f), squash(1)}));
}

// Called after a task has set its counter, as scanerVisible and toolsound do. The counters may
// reach 1 in any order; with nine at 1 and sprayDone still 0, it returns without effect.
void CheckUpScene::checkCompletion() {
    const int flags[] = {injectionDone, thermometerDone, stethoscopeDone, tissueDone, oxygenDone,
                         ecgDone, cottonDone, ultrasoundDone, creamDone, sprayDone};
    for (int flag : flags)
        if (flag != 1) return;
    // If the ECG is the last task, toolsound stops this sound right away and celebrates again
    // itself.
    celebrate();
    // 9, not 1: the check cannot pass a second time.
    injectionDone = 9;
    // Being visible is what lets onTouchesBegan pass a touch on to goNext.
    nextButton->setVisible(true);
}

// Restarts the one shared particle system, so a second call soon after the first begins the burst
// anew and does not add another beside it.
void CheckUpScene::celebrate() {
    sparkles->resetSystem();
    sound("sounds/sparkle.wav");
}

// --- helpers shared by the tool groups ---

void CheckUpScene::startPulse(Sprite* bubble) { bubble->runAction(pulse(0.8f, 1.0f, 1)); }

// Stopping the tool's actions also cancels a slide begun by sendBack, together with its put-back
// call-back, so a tool caught on its way home is simply held again. The wince runs on the face and
// is not touched by this.
void CheckUpScene::grabTool(Sprite* tool) {
    sound("sounds/click.mp3");
    wince();
    tool->stopAllActions();
    tool->setTag(1);
}

// The call-back is a step of the tool's own sequence, so it runs only if the slide is left to
// finish. The tag is not changed here: releaseProbe sets it to 0 first, since a tag left at 1
// would let onTouchesMoved go on dragging the tool during the slide.
void CheckUpScene::sendBack(Sprite* tool, Vec2 restingPlace, void (CheckUpScene::*putBack)()) {
    tool->runAction(
        Sequence::create({MoveTo::create(0.3f, restingPlace), CallFunc::create([this, putBack] { (this->*putBack)(); })}));
}

// Tests inside the button's space because the icon is its child, so the icon must have a parent.
// The result stays right while the tray moves.
bool CheckUpScene::onIcon(const Sprite* icon, Vec2 p) { return hitsIn(icon->getParent(), icon, p); }

// Keeps no handle to the sound it starts, so a looping one can be ended here only through
// stopSounds.
void CheckUpScene::sound(const char* file, bool loop) { AudioEngine::getInstance()->playEffect(file, loop); }

// Ends all effects at once, not just one tool's. A sound meant to be heard must start after this
// call, as in toolsound, which stops first and celebrates next.
void CheckUpScene::stopSounds() { AudioEngine::getInstance()->stopAllEffects(); }

// --- the three touch handlers: every test in its fixed order; a test sees
// what the tests before it changed, and none stops the later ones ---

void CheckUpScene::onTouchesBegan(const std::vector<Touch*>& touches) {
    // One point serves all the tests below, so a single touch can set off more than one of them.
    const Vec2 p = touchPoint(touches);
    if (tissueTrayShown && hits(tissueBox, p)) takeTissueFromBox();
    if (homeButton->isVisible() && hits(homeButton, p)) goHome();
    if (nextButton->isVisible() && hits(nextButton, p)) goNext();
    if (syringeGrabbable && syringe->isVisible() && syringe->getTag() != 2 && hits(syringe, p)) grabSyringe();
    // Gated by syringeFillable alone, with no look at visibility or tag, unlike the grab above it.
    // Both can run for one touch if both flags are set.
    if (syringeFillable && hits(syringe, p)) fillSyringe();
    // canTakeTool is read afresh by each icon test, so a take method that clears it shuts out the
    // icons further down for this same touch. scanerVisible and lockFun set it again when the
    // ultrasound and the ECG are over.
    if (canTakeTool && onIcon(ultrasoundIcon, p)) takeUltrasound();
    if (switchArmed && hitsIn(oxygenMachine, machineSwitch, p)) pressMachineSwitch();
    if (canTakeTool && onIcon(stethoscopeIcon, p)) takeStethoscope();
    if (canTakeTool && onIcon(ecgIcon, p)) takeEcg();
    if (tissueBoxUnlocked && canTakeTool && onIcon(tissueBoxIcon, p)) raiseTissueTray();
    if (canTakeTool && onIcon(thermometerIcon, p)) takeThermometer();
    if (canTakeTool && onIcon(creamIcon, p)) takeCream();
    if (canTakeTool && onIcon(oxygenIcon, p)) takeOxygenMask();
    if (canTakeTool && onIcon(sprayIcon, p)) takeSpray();
    if (canTakeTool && onIcon(cottonIcon, p)) takeCotton();
    // The one icon with a limit on its use: once injectionsTaken has left 0, the tray no longer
    // hands out the syringe.
    if (canTakeTool && injectionAvailable && injectionsTaken == 0 && onIcon(injectionIcon, p)) takeInjection();
    if (downArrow->isVisible() && hits(downArrow, p)) slideTray(true);
    if (upArrow->isVisible() && hits(upArrow, p)) slideTray(false);
    // The tools are tested after the icons, so a tool made visible by an icon in this same touch
    // can also be grabbed by it if it lies under the finger.
    if (stethoscope->isVisible() && !stethoscopeBusy && hits(stethoscope, p)) grabStethoscope();
    if (tissue->isVisible() && hits(tissue, p)) grabTool(tissue);
    if (spray->isVisible() && hits(spray, p)) grabSpray();
    if (cotton->isVisible() && hits(cotton, p)) grabTool(cotton);
    if (creamTube->isVisible() && hits(creamTube, p)) grabCreamTube();
    if (thermometer->isVisible() && !thermometerBusy && hits(thermometer, p)) grabTool(thermometer);
    if (oxygenMask->isVisible() && !oxygenMaskBusy && hits(oxygenMask, p)) grabTool(oxygenMask);
    // grabProbe clears probeArmed and scanerVisible sets it again, so the probe cannot be grabbed
    // a second time while it slides home.
    if (probeArmed && probe->isVisible() && hits(probe, p)) grabProbe();
}

void CheckUpScene::onTouchesMoved(const std::vector<Touch*>& touches) {
    const Vec2 p = touchPoint(touches);
    // The test for an empty list guards front(). The probe gets both the point, for its own
    // position, and the movement since the last event, for panning the baby picture.
    if (probe->getTag() == 1 && !touches.empty()) {
        const Touch* touch = touches.front();
        dragProbe(p, touch->getLocation() - touch->getPreviousLocation());
    }
    // Here 0 is the active tag, and the finger must also be over the blob.
    if (creamBlob->getTag() == 0 && hits(creamBlob, p)) spreadCream();
    // The syringe moves only while the finger is on it, so a quick finger can leave it behind and
    // pick it up again by moving back over it. The tools below follow the finger anywhere on the
    // screen once their tag is 1.
    if (syringe->isVisible() && syringe->getTag() == 1 && hits(syringe, p)) dragSyringe(p);
    if (stethoscope->getTag() == 1) dragStethoscope(p);
    if (oxygenMask->getTag() == 1) dragOxygenMask(p);
    if (creamTube->getTag() == 1) dragCreamTube(p);
    if (spray->getTag() == 1) dragSpray(p);
    if (cotton->getTag() == 1) dragCotton(p);
    if (thermometer->getTag() == 1) dragThermometer(p);
    if (tissue->getTag() == 1) dragTissue(p);
}

void CheckUpScene::onTouchesEnded(const std::vector<Touch*>&) {
    // Any lifted finger sends a shown, idle stethoscope, mask or thermometer back, grabbed or not.
    if (stethoscope->isVisible() && !stethoscopeBusy) releaseStethoscope();
    if (oxygenMask->isVisible() && !oxygenMaskBusy) releaseOxygenMask();
    if (thermometer->isVisible() && !thermometerBusy) releaseThermometer();
    // From here on the tool must really be held. releaseProbe, for one, sets its tag to 0, so a
    // second lifted finger does not send the probe back twice. The syringe and the tissue have no
    // test in this handler: lifting the finger leaves their tags as they are.
    if (spray->isVisible() && spray->getTag() == 1) releaseSpray();
    if (cotton->isVisible() && cotton->getTag() == 1) releaseCotton();
    if (probe->isVisible() && probe->getTag() == 1) releaseProbe();
    if (creamTube->isVisible() && creamTube->getTag() == 1) releaseCreamTube();
}

// Only reads, and reports each value under its member's name. Sprite tags and visibility, which
// gate touches as well, are not among the values added here.
void CheckUpScene::describeState(StateFields& out) const {
    addFlag(out, "canTakeTool", canTakeTool);
    addFlag(out, "stethoscopeBusy", stethoscopeBusy);
    addFlag(out, "thermometerBusy", thermometerBusy);
    addFlag(out, "oxygenMaskBusy", oxygenMaskBusy);
    addFlag(out, "switchArmed", switchArmed);
    addFlag(out, "tissueBoxUnlocked", tissueBoxUnlocked);
    addFlag(out, "tissueTrayShown", tissueTrayShown);
    addFlag(out, "probeArmed", probeArmed);
    addFlag(out, "injectionAvailable", injectionAvailable);
    addCounter(out, "injectionsTaken", injectionsTaken);
    addCounter(out, "fillStep", fillStep);
    addFlag(out, "syringeFillable", syringeFillable);
    addFlag(out, "syringeGrabbable", syringeGrabbable);
    addFlag(out, "sprayBurstPending", sprayBurstPending);
    // Reported as a number because it is more than a yes or no: it reads 9 after checkCompletion
    // has passed, when the other nine were at 1.
    addCounter(out, "injectionDone", injectionDone);
    addCounter(out, "thermometerDone", thermometerDone);
    addCounter(out, "stethoscopeDone", stethoscopeDone);
    addCounter(out, "tissueDone", tissueDone);
    addCounter(out, "oxygenDone", oxygenDone);
    addCounter(out, "ecgDone", ecgDone);
    addCounter(out, "cottonDone", cottonDone);
    addCounter(out, "ultrasoundDone", ultrasoundDone);
    addCounter(out, "creamDone", creamDone);
    addCounter(out, "sprayDone", sprayDone);
}
