// The cream tube, the cotton and the spray, which all act on the one cream
// blob on the belly. The blob's tag is its state: 1 waiting for a dab, 0 a
// dab dropped, 2 spreading or spread.
#include "engine/actions/Callbacks.h"
#include "engine/actions/Composites.h"
#include "engine/actions/Tweens.h"
#include "engine/particles/ParticleSystem.h"
#include "screens/checkup/CheckUpScene.h"

using namespace engine;

namespace {
constexpr Vec2 kCreamTubeRest{0.121875f, 0.58125f};
constexpr Vec2 kCottonRest{0.081804f, 0.241574f};
constexpr Vec2 kSprayRest{0.091179f, 0.793657f};
}  // namespace

// --- cream tube ---

void CheckUpScene::grabCreamTube() {
    marker->setPosition(w(0.507845f, 0.246379f));
    marker->setVisible(true);
    grabTool(creamTube);
}

void CheckUpScene::dragCreamTube(Vec2 p) {
    creamTube->setPosition(p);
    if (creamBlob->getTag() != 1 || !creamTube->getBoundingBox().intersectsRect(marker->getBoundingBox())) return;
    creamBlob->setOpacity(255);
    creamBlob->setTag(0);
    creamBlob->setVisible(true);
    marker->setVisible(false);
    runAction(CallFunc::create([this] { dropSound(); }));
}

void CheckUpScene::dropSound() { sound("sounds/Water Drop Sound Medium.mp3"); }

// Any finger, tool or not, spreads a dropped dab.
void CheckUpScene::spreadCream() {
    setFace(Face::Neutral);
    marker->setVisible(false);
    creamBlob->setTag(2);
    creamBlob->runAction(Sequence::create({ScaleTo::create(3, 1.0f), CallFunc::create([this] { lips(); })}));
}

void CheckUpScene::lips() {
    celebrate();
    creamDone = 1;
    checkCompletion();
    setFace(Face::Smile);
}

void CheckUpScene::releaseCreamTube() {
    marker->setVisible(false);
    creamBubble->setVisible(false);
    creamTube->setTag(0);
    sound("sounds/ToolsComingGoing.mp3");
    sendBack(creamTube, w(kCreamTubeRest.x, kCreamTubeRest.y), &CheckUpScene::woundVisible);
}

void CheckUpScene::woundVisible() {
    canTakeTool = true;
    creamTube->setVisible(false);
    creamIcon->setVisible(true);
}

// --- cotton ---

void CheckUpScene::dragCotton(Vec2 p) {
    cotton->setPosition(p);
    // 255 falls to 0 in steps of 3.
    if (cotton->getBoundingBox().intersectsRect(creamBlob->getBoundingBox()) && creamBlob->getOpacity() > 0)
        creamBlob->setOpacity(static_cast<uint8_t>(creamBlob->getOpacity() - 3));
}

void CheckUpScene::releaseCotton() {
    setFace(Face::Neutral);
    cottonBubble->setVisible(false);
    cotton->setTag(0);
    sound("sounds/ToolsComingGoing.mp3");
    sendBack(cotton, w(kCottonRest.x, kCottonRest.y), &CheckUpScene::tweezerVisible);
}

// Done once the grabbed cotton is back, cream or no cream.
void CheckUpScene::tweezerVisible() {
    cottonDone = 1;
    checkCompletion();
    canTakeTool = true;
    cotton->setVisible(false);
    cottonIcon->setVisible(true);
}

// --- spray ---

void CheckUpScene::grabSpray() {
    sprayBubble->setVisible(true);
    grabTool(spray);
}

void CheckUpScene::dragSpray(Vec2 p) {
    spray->setPosition(p);
    sprayMist->setVisible(true);
    sprayDone = 1;
    // One small burst at the blob per screen, cream or not.
    if (sprayBurstPending && spray->getBoundingBox().intersectsRect(creamBlob->getBoundingBox())) {
        sparkles->setPosition(creamBlob->getPosition());
        sparkles->setScale(0.2f);
        sparkles->resetSystem();
        sprayBurstPending = false;
    }
    checkCompletion();
}

void CheckUpScene::releaseSpray() {
    // The burst's settings from the build, before mirrorVisible shows it at the centre.
    sparkles->setPosition(w(0.5f, 0.5f));
    sparkles->setScale(0.7f);
    sparkles->setLife(0);
    sparkles->setDuration(0.5f);
    setFace(Face::Neutral);
    sprayBubble->setVisible(false);
    spray->setTag(0);
    sound("sounds/ToolsComingGoing.mp3");
    sprayMist->setVisible(false);
    sendBack(spray, w(kSprayRest.x, kSprayRest.y), &CheckUpScene::mirrorVisible);
}

void CheckUpScene::mirrorVisible() {
    celebrate();
    setFace(Face::Smile);
    canTakeTool = true;
    spray->setVisible(false);
    sprayIcon->setVisible(true);
}
