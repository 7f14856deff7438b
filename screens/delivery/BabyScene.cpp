/*
 * Plays the newborn's scene in one of two layouts, chosen once in init from SurgeryScene::game.
 * With the cord, a touch raises a dragging flag, moves feed the matching drag method, and reaching
 * the target hands the tool to a timed action. The callback of that action shows the placed
 * picture and arms the next tool, so the steps run strictly in order: first clamp, second clamp,
 * scissors. With the germ spot, a single tap starts a close-up that ends by leaving the scene.
 * Sprites of the layout not built stay null, and the availability flags and the germSpot test keep
 * the touch code away from them.
 */
#include "screens/delivery/BabyScene.h"

#include "app/Flow.h"
#include "app/Pulse.h"
#include "engine/actions/Callbacks.h"
#include "engine/actions/Composites.h"
#include "engine/actions/Tweens.h"
#include "engine/audio/AudioEngine.h"
#include "engine/particles/ParticleSystem.h"
#include "screens/delivery/SurgeryScene.h"

using namespace engine;

int BabyScene::screen = 0;

namespace {

void playSound(const char* file) { AudioEngine::getInstance()->playEffect(file); }

}  // namespace

bool BabyScene::init() {
    if (!ScreenLayer::init()) return false;
    setKeypadEnabled(true);
    screen = 1;
    // Loops, unlike the sounds sent through playSound. In the cord layout scissor ends it.
    AudioEngine::getInstance()->playEffect("sounds/Baby Cry-1.wav", true);
    buildCommon();
    if (SurgeryScene::game == 1)
        buildGermSpot();
    else
        buildCord();
    setTouchEnabled(true);
    sparkles = makeSparkles(kClinicSparkles, 0.9f, 0.3f, 0.1f, 15);
    // The names must match those given in buildCord. In the other layout these nodes do not exist,
    // and toolToUseNext returns null.
    idleHint.attach(this, {"clampOne", "clampTwo", "scissors"}, [this] { return toolToUseNext(); });
    return true;
}

// Three pictures share one spot on the face and one shows at a time: m3 at first, m2 from the
// first clamp on, m3 again at the cut.
void BabyScene::buildCommon() {
    build({
        {.member = &background, .name = "background", .file = "baby scene/bg.png", .at = {0.5f, 0.5f}, .flipX = true},
        {.member = &baby, .name = "baby", .file = "babyroomscene/baby.png", .at = {0.440625f, 0.495833f}},
        {.member = &dirt, .name = "dirt", .file = "surgery scene/baby care scene/dirt.png", .at = {0.468008f, 0.503252f}, .opacity = 255},
        {.member = &m2Picture, .name = "m2Picture", .file = "babyroomscene/m2.png", .at = {0.441133f, 0.626585f}, .visible = false},
        {.member = &m3Picture, .name = "m3Picture", .file = "babyroomscene/m3.png", .at = {0.441133f, 0.626585f}},
        {.member = &m1Picture, .name = "m1Picture", .file = "babyroomscene/m1.png", .at = {0.441133f, 0.626585f}, .visible = false},
        {.member = &eyeInside, .name = "eyeInside", .file = "babyroomscene/eyeinside.png", .at = {0.434375f, 0.68125f}},
        {.member = &eyeBall, .name = "eyeBall", .file = "babyroomscene/eyebol.png", .at = {0.43125f, 0.685417f}},
        {.member = &eyelid, .name = "eyelid", .file = "babyroomscene/eye.png", .at = {0.4375f, 0.685416f}},
    });
    // Eyes shut for 0.4 s, open for 4 s.
    eyelid->runAction(RepeatForever::create(Sequence::create(
        {DelayTime::create(0.4f), FadeOut::create(0), DelayTime::create(4), FadeIn::create(0)})));
    build({.member = &tray, .name = "tray", .file = "surgery scene/tray.png", .at = {0.5f, 0.060493f}});
}

void BabyScene::buildCord() {
    build({.member = &cord, .name = "cord", .file = "baby scene/nn.png", .at = {0.721875f, 0.364583f}});
    build({.member = &clampOne, .name = "clampOne", .file = "baby scene/2.png", .at = {0.2375f, 0.160416f}});
    clampOne->runAction(pulse(0.8f, 1.0f, 1));
    // The placed tools are built hidden at their final spots and take over when the dragged ones
    // arrive. cutPoint and scissorsBlade stay hidden throughout; dragScissors uses just their
    // position and box.
    build({
        {.member = &clampOnePlaced, .name = "clampOnePlaced", .file = "baby scene/1.png", .at = {0.509375f, 0.352083f}, .visible = false},
        {.member = &clampTwo, .name = "clampTwo", .file = "baby scene/2.png", .at = {0.483633f, 0.159502f}},
        {.member = &clampTwoPlaced, .name = "clampTwoPlaced", .file = "baby scene/1.png", .at = {0.783633f, 0.440752f}, .visible = false, .rotation = -150},
        {.member = &scissors, .name = "scissors", .file = "baby scene/c1.png", .at = {0.721133f, 0.153252f}},
        {.member = &cutScissors, .name = "cutScissors", .file = "baby scene/c2.png", .at = {0.383633f, 0.367835f}, .visible = false, .rotation = 30},
        {.member = &cutPoint, .name = "cutPoint", .file = "baby scene/tape.png", .at = {0.458633f, 0.455335f}, .visible = false},
        {.member = &scissorsBlade, .name = "scissorsBlade", .file = "baby scene/tape.png", .at = {0.080508f, 0.188669f}, .parent = &scissors, .visible = false},
        {.member = &marker, .name = "marker", .file = "baby scene/point.png", .at = {0.511758f, 0.442835f}, .scaleX = 0.5f, .scaleY = 0.5f},
    });
    // Swings around the 0.5 scale the marker was built with.
    marker->runAction(pulse(0.4f, 0.6f, 1));
    // The first link of the chain: picker1 arms the second clamp and picker2 the scissors.
    isClampOneAvailable = true;
}

void BabyScene::buildGermSpot() {
    // Tag 1 means the spot can still be tapped; tapGermSpot sets it to 0.
    build({.member = &germSpot, .name = "germSpot", .file = "bodycutscene/1.png", .at = {0.459375f, 0.447993f}, .tag = 1});
    germSpot->runAction(
        RepeatForever::create(Sequence::create({RotateTo::create(0.2f, 2.8f), RotateTo::create(0.2f, 0)})));
    // The close-up waits far below the window until the tap sends it up to the spot.
    build({
        {.member = &zoomInPicture, .name = "zoomInPicture", .file = "baby scene/3 2.png", .at = {0.459375f, -1.447993f}},
        {.member = &hand, .name = "hand", .file = "checkup scene/hand.png", .at = {0.570311f, 0.452084f}, .z = 5},
    });
    hand->runAction(pulse(0.8f, 1.0f, 0.3f));
}

// The germ spot has its pointing hand, so the second layout hints nothing.
Node* BabyScene::toolToUseNext() const {
    // Asked in step order. While a placed tool is still gliding to its spot no flag is up, and the
    // answer is null.
    if (isClampOneAvailable) return clampOne;
    if (isClampTwoAvailable) return clampTwo;
    if (isScissorsAvailable) return scissors;
    return nullptr;
}

// Every test that holds fires.
void BabyScene::onTouchesBegan(const std::vector<Touch*>& touches) {
    idleHint.touchBegan();
    const Vec2 p = touchPoint(touches);
    // The null test matters because the scene can hold the cord layout, where no germSpot was
    // built.
    if (SurgeryScene::game == 1 && germSpot && germSpot->getTag() == 1 && hits(germSpot, p)) tapGermSpot();
    if (isClampOneAvailable && hits(clampOne, p)) {
        playSound("sounds/click.mp3");
        // Ends the pulse, so the clamp does not change size, and with it its bounding box, during
        // the drag.
        clampOne->stopAllActions();
        isDraggingClampOne = true;
    }
    if (isClampTwoAvailable && hits(clampTwo, p)) {
        playSound("sounds/click.mp3");
        clampTwo->stopAllActions();
        isDraggingClampTwo = true;
    }
    if (isScissorsAvailable && hits(scissors, p)) {
        playSound("sounds/click.mp3");
        scissors->stopAllActions();
        isDraggingScissors = true;
    }
}

void BabyScene::tapGermSpot() {
    // Cleared first, so a second tap cannot start another flight. The scene is left 1 + 0.5 + 3 =
    // 4.5 seconds later, through germGame.
    germSpot->setTag(0);
    playSound("sounds/click.mp3");
    zoomInPicture->runAction(Sequence::create({MoveTo::create(1, germSpot->getPosition()), DelayTime::create(0.5f),
                                               ScaleTo::create(3, 3.0f), CallFunc::create([this] { germGame(); })}));
    hand->setVisible(false);
}

void BabyScene::onTouchesMoved(const std::vector<Touch*>& touches) {
    const Vec2 p = touchPoint(touches);
    if (isDraggingClampOne) dragClampOne(p);
    if (isDraggingClampTwo) dragClampTwo(p);
    if (isDraggingScissors) dragScissors(p);
}

// The clamps are placed when any part of them meets the cord.
void BabyScene::dragClampOne(Vec2 p) {
    clampOne->setPosition(p);
    if (!clampOne->getBoundingBox().intersectsRect(cord->getBoundingBox())) return;
    m3Picture->setVisible(false);
    m2Picture->setVisible(true);
    // Both flags have to fall before the glide starts. Otherwise the next move would pull the
    // clamp back to the finger and start a second sequence, and picker1 would run twice.
    isDraggingClampOne = false;
    isClampOneAvailable = false;
    clampOne->runAction(
        Sequence::create({MoveTo::create(1, w(0.486758f, 0.351169f)), CallFunc::create([this] { picker1(); })}));
}

void BabyScene::dragClampTwo(Vec2 p) {
    clampTwo->setPosition(p);
    if (!clampTwo->getBoundingBox().intersectsRect(cord->getBoundingBox())) return;
    isDraggingClampTwo = false;
    isClampTwoAvailable = false;
    clampTwo->runAction(
        Sequence::create({MoveTo::create(1, w(0.843008f, 0.440752f)), CallFunc::create([this] { picker2(); })}));
    // Lasts as long as the glide, so the clamp arrives at the same angle as clampTwoPlaced, which
    // then replaces it without a jump.
    clampTwo->runAction(RotateTo::create(1, -150));
}

// The scissors cut when the fixed cut point falls between their blades.
void BabyScene::dragScissors(Vec2 p) {
    scissors->setPosition(p);
    // The blade is a child of the scissors, so its box is in their coordinates. The cut point is
    // converted into the same space, which keeps the test right wherever the scissors have been
    // dragged.
    if (!hits(scissorsBlade, scissors->convertToNodeSpace(cutPoint->getPosition()))) return;
    m3Picture->setVisible(true);
    m2Picture->setVisible(false);
    isDraggingScissors = false;
    isScissorsAvailable = false;
    // The snip comes after 1 second, once the scissors are in place and turned, and the scene is
    // left half a second later.
    scissors->runAction(Sequence::create({MoveTo::create(1, w(0.402383f, 0.372002f)),
                                          CallFunc::create([this] { scissor(); }), DelayTime::create(0.5f),
                                          CallFunc::create([this] { scissor1(); })}));
    scissors->runAction(RotateTo::create(1, 30));
}

// A tool let go short of its target stays where it is and can be taken again.
void BabyScene::onTouchesEnded(const std::vector<Touch*>&) {
    // Ends the drag but not the step: the availability flags stay as they are. A tool that has met
    // its target has already lost both flags, and its glide goes on after the finger lifts.
    isDraggingClampOne = false;
    isDraggingClampTwo = false;
    isDraggingScissors = false;
    idleHint.touchEnded();
}

void BabyScene::picker1() {
    playSound("sounds/pluck.wav");
    clampOne->setVisible(false);
    clampOnePlaced->setVisible(true);
    isClampTwoAvailable = true;
    marker->setPosition(w(0.718008f, 0.359502f));
    clampTwo->runAction(pulse(0.8f, 1.0f, 1));
    // Comes after the flag is raised, so that toolToUseNext already names the second clamp.
    idleHint.stepArmed();
}

// Same handover as picker1, one step on: the scissors are armed and the marker moves to the place
// of the cut.
void BabyScene::picker2() {
    playSound("sounds/pluck.wav");
    clampTwo->setVisible(false);
    clampTwoPlaced->setVisible(true);
    isScissorsAvailable = true;
    marker->setPosition(w(0.452383f, 0.451169f));
    scissors->runAction(pulse(0.8f, 1.0f, 1));
    idleHint.stepArmed();
}

// The snip ends the crying.
void BabyScene::scissor() {
    // Has to come first, since it stops every effect and would silence the snip and the sparkle
    // too.
    AudioEngine::getInstance()->stopAllEffects();
    playSound("sounds/scisorsound.mp3");
    playSound("sounds/sparkle.wav");
    sparkles->resetSystem();
    scissors->setVisible(false);
    cutScissors->setVisible(true);
}

void BabyScene::scissor1() { flow::moveOn(flow::Move::BabySceneCordCut); }

void BabyScene::germGame() { flow::moveOn(flow::Move::BabySceneGerms); }

void BabyScene::onKeyBackClicked() { flow::back(screenName()); }

// At most one availability flag is up at a time, and a dragging flag is up only together with the
// availability flag of the same tool.
void BabyScene::describeState(StateFields& out) const {
    addFlag(out, "isClampOneAvailable", isClampOneAvailable);
    addFlag(out, "isClampTwoAvailable", isClampTwoAvailable);
    addFlag(out, "isScissorsAvailable", isScissorsAvailable);
    addFlag(out, "isDraggingClampOne", isDraggingClampOne);
    addFlag(out, "isDraggingClampTwo", isDraggingClampTwo);
    addFlag(out, "isDraggingScissors", isDraggingScissors);
    idleHint.describe(out);
}
