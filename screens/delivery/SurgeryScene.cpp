// The surgery's stage: which visit is built, the order in which every touch
// is tested, the frame animation of the cut, and the way out of each visit.
#include "screens/delivery/SurgeryScene.h"

#include <cstdio>

#include "app/Flow.h"
#include "engine/actions/Animate.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "screens/delivery/BabyScene.h"

using namespace engine;

// Statics, so the values outlive the scene: init sets operation on either visit, game on the
// second.
int SurgeryScene::game = 0;
int SurgeryScene::operation = 0;

bool SurgeryScene::init() {
    if (!ScreenLayer::init()) return false;
    setKeypadEnabled(true);
    operation = 1;
    // Comes before the build, because buildFirstVisit starts the tools' sound, which a later stop
    // would cut off.
    AudioEngine::getInstance()->stopAllEffects();
    // Chooses the visit. picker, Animation, baby and onTouchesMoved read the same static again
    // later, so it has to hold still while the scene runs.
    if (BabyScene::screen == 1) {
        game = 1;
        buildSecondVisit();
    } else {
        buildFirstVisit();
    }
    babyPicture->setTag(1);
    incision->setTag(1);
    showParticle1();
    // Attached after the build, by the names given there. The list holds the eleven tools that
    // toolToUseNext can return; a new tool has to be added to both.
    idleHint.attach(this,
                    {"markerButton", "marker", "tongs", "scalpel", "bloodRemover", "picker2LowerButton",
                     "picker2UpperButton", "picker2Lower", "picker2Upper", "picker1AButton", "stitchingMachine"},
                    [this] { return toolToUseNext(); });
    setTouchEnabled(true);
    setKeypadEnabled(true);
    return true;
}

void SurgeryScene::showParticle1() {
    sparkles = makeSparkles(kClinicSparkles, 0.9f, 0.3f, 0.1f, 15);
}

// First visit counts the cut's frames up (it opens), the second counts them
// down from the last one (it closes).
Animate* SurgeryScene::Animation(const char* format, int count, float delay) {
    // The engine:: is needed: inside the class, plain Animation means this method.
    engine::Animation* animation = engine::Animation::create(delay);
    auto addFrame = [&](int number) {
        // format takes one number: "d%d.png" with 6 gives "d6.png". A name longer than 63
        // characters would be cut short.
        char name[64];
        std::snprintf(name, sizeof name, format, number);
        animation->addSpriteFrameWithName(name);
    };
    // count is the last frame on the first visit but the stopping frame on the second: 6 plays d1
    // to d6 on the first, 3 plays d6, d5, d4 and d3 on the second. Above 6 the second visit's loop
    // adds no frame.
    if (BabyScene::screen == 1)
        for (int number = 6; number >= count; --number) addFrame(number);
    else
        for (int number = 1; number <= count; ++number) addFrame(number);
    return Animate::create(animation);
}

void SurgeryScene::baby() {
    if (BabyScene::screen == 1) {
        log("move to BabyScene");
        flow::moveOn(flow::Move::SurgerySceneNewborn);
    } else {
        log("move to OperationScene1");
        flow::moveOn(flow::Move::SurgerySceneDoor);
    }
}

// A spreader already out goes before the other's button. One touch on the
// tray takes and places both clamps, so the first button stands for both.
Node* SurgeryScene::toolToUseNext() const {
    // The first raised flag wins, so the order of these lines decides which tool is named when
    // several are up.
    if (isMarkerButtonActive) return markerButton;
    if (isMarkerReady || isSecondStrokeReady) return marker;
    if (isTongsActive) return tongs;
    if (isScalpelActive) return scalpel;
    if (isRemoverAvailable) return bloodRemover;
    if (isPicker2LowerReady) return picker2Lower;
    if (isPicker2UpperReady) return picker2Upper;
    if (isPicker2LowerButtonActive) return picker2LowerButton;
    if (isPicker2UpperButtonActive) return picker2UpperButton;
    if (isPicker1AButtonActive) return picker1AButton;
    if (isStitching) return stitchingMachine;
    // No tool waits, for instance while both spreaders travel or the clamps are still rising.
    return nullptr;
}

// Every test whose condition holds fires, so one touch can take a tool and
// already use it. The points are never corrected for the zoomed layer.
void SurgeryScene::onTouchesBegan(const std::vector<Touch*>& touches) {
    idleHint.touchBegan();
    const Vec2 p = touchPoint(touches);
    if (isPicker1AButtonActive) log("p1");
    if (isPicker1BButtonActive) log("p2");
    // The flag comes first in each test because some sprites exist on one visit only: the second
    // builds no clamps, marker or tongs, and && skips the sprite while its flag is down.
    if (isPicker1AButtonActive && hits(tray, p)) takeClampA();
    if (isPicker1BButtonActive && hits(tray, p)) takeClampB();
    if (isPicker1AReady && picker1A->isVisible() && hits(tray, p)) placeClampA();
    if (isPicker1BReady && picker1B->isVisible() && hits(tray, p)) placeClampB();
    if (isPicker2LowerButtonActive && hits(picker2LowerButton, p)) takeLowerSpreader();
    if (isPicker2UpperButtonActive && hits(picker2UpperButton, p)) takeUpperSpreader();
    if (isPicker2LowerReady && hits(picker2Lower, p)) placeLowerSpreader();
    if (isPicker2UpperReady && hits(picker2Upper, p)) placeUpperSpreader();
    if (isRemoverAvailable && hits(bloodRemover, p)) grabRemover();
    // The scalpel, like the tongs below, cannot be grabbed while it is still fading in: its
    // opacity has to have reached 255.
    if (isScalpelActive && scalpel->getOpacity() == 255 && hits(scalpel, p)) grabScalpel();
    if (isTongsActive && tongs->getOpacity() == 255 && hits(tongs, p)) grabTongs();
    if (isMarkerButtonActive && hits(markerButton, p)) takeMarker();
    if (isMarkerReady && hits(marker, p)) firstStroke();
    if (isSecondStrokeReady && hits(marker, p)) secondStroke();
}

void SurgeryScene::onTouchesMoved(const std::vector<Touch*>& touches) {
    const Vec2 p = touchPoint(touches);
    if (BabyScene::screen == 1 && isStitching) stitchingDrag(p);
    if (isRemoverHeld) dragRemover(p);
    // Tag 1 stands for a tool in the hand: without it a moving finger leaves the tongs alone, even
    // when they are active.
    if (isTongsActive && tongs->getTag() == 1) dragTongs(p);
    if (isScalpelActive && scalpel->getTag() == 1) dragScalpel(p);
}

void SurgeryScene::onTouchesEnded(const std::vector<Touch*>&) {
    if (isRemoverOut && bloodRemover->getTag() == 1) releaseRemover();
    if (isTongsActive && tongs->getTag() == 1) releaseTongs();
    if (isScalpelActive && scalpel->getTag() == 1) releaseScalpel();
    // Comes after the releases, so the hint sees the flags they leave behind.
    idleHint.touchEnded();
}

void SurgeryScene::onKeyBackClicked() { flow::back(screenName()); }

void SurgeryScene::describeState(StateFields& out) const {
    // Each flag goes out under its member's own name, in the order of play from the marker to the
    // stitching.
    addFlag(out, "isMarkerButtonActive", isMarkerButtonActive);
    addFlag(out, "isMarkerReady", isMarkerReady);
    addFlag(out, "isSecondStrokeReady", isSecondStrokeReady);
    addFlag(out, "isTongsActive", isTongsActive);
    addFlag(out, "isRubSoundPending", isRubSoundPending);
    addFlag(out, "isScalpelActive", isScalpelActive);
    addFlag(out, "isCutSoundPending", isCutSoundPending);
    addFlag(out, "isRemoverOut", isRemoverOut);
    addFlag(out, "isRemoverAvailable", isRemoverAvailable);
    addFlag(out, "isRemoverHeld", isRemoverHeld);
    addFlag(out, "isPicker2LowerButtonActive", isPicker2LowerButtonActive);
    addFlag(out, "isPicker2UpperButtonActive", isPicker2UpperButtonActive);
    addFlag(out, "isPicker2LowerReady", isPicker2LowerReady);
    addFlag(out, "isPicker2UpperReady", isPicker2UpperReady);
    addFlag(out, "isPicker1AButtonActive", isPicker1AButtonActive);
    addFlag(out, "isPicker1BButtonActive", isPicker1BButtonActive);
    addFlag(out, "isPicker1AReady", isPicker1AReady);
    addFlag(out, "isPicker1BReady", isPicker1BReady);
    addFlag(out, "isStitching", isStitching);
    addCounter(out, "stitchCount", stitchCount);
    idleHint.describe(out);
}
