// The second visit's play: once the spreaders have closed the cut, the child
// drags the stitching machine along it until the needle has passed all ten
// stitch points, right to left.
#include <string>

#include "engine/actions/Callbacks.h"
#include "engine/actions/Composites.h"
#include "engine/actions/Tweens.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "screens/delivery/SurgeryScene.h"

using namespace engine;

namespace {

void playSound(const char* file) { AudioEngine::getInstance()->playEffect(file); }

}  // namespace

void SurgeryScene::stich() {
    incision->setVisible(true);
    playSound("sounds/ToolsComingGoing.mp3");
    tray->runAction(Sequence::create({MoveTo::create(1, w(0.5f, 0.054493f))}));
    stitchingMachine->setVisible(true);
    isStitching = true;
    stitchingMachine->runAction(Sequence::create({MoveTo::create(1, w(0.78125f, 0.229167f))}));
    stitches->setVisible(true);
    idleHint.stepArmed();
}

// The tray leaves on the first drag only (the incision's tag is its switch).
void SurgeryScene::stitchingDrag(Vec2 p) {
    log("ssss");
    if (incision->getTag() == 1) {
        incision->setTag(0);
        playSound("sounds/ToolsComingGoing.mp3");
        tray->runAction(MoveTo::create(1, {tray->getPositionX(), -211}));
    }
    stichingmachineistouched(p);
}

// The machine follows only while the finger stays inside the box it had
// before this move; a stitch counts while the needle covers the next point.
void SurgeryScene::stichingmachineistouched(Vec2 p) {
    if (!isStitching || !stitchingMachine->isVisible() || !hits(stitchingMachine, p)) return;
    log("ssss....sssss");
    stitchingMachine->setPosition(p);
    needle->setVisible(true);
    const Vec2 point = stitchingMachine->convertToNodeSpace(stitchPoints[static_cast<size_t>(stitchCount)]);
    if (!hits(needle, point)) return;
    log("runnign stiches.......");
    needle->runAction(Sequence::create(
        {RotateBy::create(1, -360), CallFuncN::create([this](Node* node) { SetNidelRotation(node); })}));
    playSound("sounds/stitch.wav");
    playSound("sounds/ouch.wav");
    ++stitchCount;
    const std::string frame = "f" + std::to_string(stitchCount) + ".png";
    if (static_cast<size_t>(stitchCount) == stitchPoints.size()) {
        log("stiching machine goes outof screen............");
        sparkles->resetSystem();
        playSound("sounds/sparkle.wav");
        stitchingMachine->runAction(Sequence::create(
            {MoveTo::create(2, {-1111, stitchingMachine->getPositionY()}), CallFunc::create([this] { baby(); })}));
        needle->runAction(MoveTo::create(1, {-1111, needle->getPositionY()}));
        isStitching = false;
        needle->setVisible(false);
    }
    stitches->setVisible(true);
    stitches->setSpriteFrame(frame);
}

void SurgeryScene::SetNidelRotation(Node* node) { node->setRotation(0); }
