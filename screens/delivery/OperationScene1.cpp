#include "screens/delivery/OperationScene1.h"

#include "app/Flow.h"
#include "app/HostBridge.h"
#include "app/Pulse.h"
#include "engine/actions/Callbacks.h"
#include "engine/actions/Composites.h"
#include "engine/actions/Tweens.h"
#include "engine/audio/AudioEngine.h"
#include "screens/delivery/SurgeryScene.h"

using namespace engine;

// Only the surgery leads here, and it has set SurgeryScene::operation: the
// advertisement waits for that. The popup comes however the door was reached,
// so that it never strands the player.
bool OperationScene1::init() {
    if (!ScreenLayer::init()) return false;
    if (SurgeryScene::operation == 1)
        runAction(Sequence::create({DelayTime::create(0.2f), CallFunc::create([this] { showad(); })}));
    setKeypadEnabled(true);
    AudioEngine::getInstance()->playEffect("sounds/OperationScene.wav");
    build({
        {.member = &door, .name = "door", .file = "operationscene/door.png", .at = {0.5f, 0.5f}},
        {.member = &light, .name = "light", .file = "operationscene/lit.png", .at = {0.496875f, 0.502083f}, .visible = false},
        {.member = &popup, .name = "popup", .file = "operationscene/popup.png", .at = {0.5f, 0.5f}, .visible = false},
    });
    // The lamp never shows; it only carries the delay.
    light->runAction(Sequence::create({DelayTime::create(1), CallFunc::create([this] { displayPopup(); })}));
    build({.member = &nextButton, .name = "nextButton", .file = "checkup scene/next.png", .at = {560, 820}, .inPoints = true, .z = 5, .visible = false});
    setTouchEnabled(true);
    return true;
}

void OperationScene1::showad() { host::showInterstitial("mid"); }

// Cuts the door sound short if it still plays.
void OperationScene1::displayPopup() {
    AudioEngine* audio = AudioEngine::getInstance();
    audio->stopAllEffects();
    audio->playEffect("sounds/sparkle.wav");
    audio->playEffect("sounds/pop_sounds.wav");
    nextButton->setVisible(true);
    popup->runAction(pulse(1.0f, 1.2f, 1));
    popup->setVisible(true);
}

void OperationScene1::onTouchesBegan(const std::vector<Touch*>& touches) {
    if (!nextButton->isVisible() || !hits(nextButton, touchPoint(touches))) return;
    AudioEngine::getInstance()->playEffect("sounds/btn_click.wav");
    flow::moveOn(flow::Move::OperationScene1Next);
}

void OperationScene1::onKeyBackClicked() { flow::back(screenName()); }
