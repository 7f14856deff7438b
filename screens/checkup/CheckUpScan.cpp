// The ultrasound probe with its wall monitor and clipped baby picture, and
// the ECG that runs by itself once started.
#include <algorithm>

#include "engine/actions/Callbacks.h"
#include "engine/actions/Composites.h"
#include "engine/actions/Tweens.h"
#include "engine/particles/ParticleSystem.h"
#include "screens/checkup/BabyLayer.h"
#include "screens/checkup/CheckUpScene.h"

using namespace engine;

namespace {
constexpr Vec2 kProbeOnBelly{0.55599f, 0.256836f};
}

// --- ultrasound ---

void CheckUpScene::grabProbe() {
    sound("sounds/click.mp3");
    probe->stopAllActions();
    probeArmed = false;
    monitor->runAction(Sequence::create(
        {MoveTo::create(0.3f, w(0.771874f, 0.711459f)), CallFunc::create([this] { tvScreenFun(); })}));
    probe->setTag(1);
    // The click of a grab, on top of the first.
    grabTool(probe);
}

void CheckUpScene::tvScreenFun() { babyView->setVisible(true); }

void CheckUpScene::dragProbe(Vec2 p, Vec2 movement) {
    probe->setPosition(std::clamp(p.x, 0.347811f * windowSize.width, 0.754686f * windowSize.width),
                       std::clamp(p.y, 0.179584f * windowSize.height, 0.333334f * windowSize.height));
    // The picture pans the other way by the whole movement, even with the probe held at an edge.
    if (BabyLayer::baby) BabyLayer::baby->setPosition(BabyLayer::baby->getPosition() - movement);
}

void CheckUpScene::releaseProbe() {
    setFace(Face::Neutral);
    probe->setTag(0);
    sound("sounds/ToolsComingGoing.mp3");
    sendBack(probe, w(0.142186f, 0.410834f), &CheckUpScene::scanerVisible);
}

void CheckUpScene::scanerVisible() {
    ultrasoundDone = 1;
    checkCompletion();
    canTakeTool = true;
    probeArmed = true;
    babyView->setVisible(false);
    probe->setPosition(w(kProbeOnBelly.x, kProbeOnBelly.y));
    probe->setVisible(false);
    monitor->runAction(MoveTo::create(0.1f, w(1.812499f, 0.765626f)));
    ultrasoundIcon->setVisible(true);
}

// --- ECG ---

void CheckUpScene::runEcg() {
    ecgWire->runAction(Sequence::create({MoveTo::create(0.5f, w(0.494304f, 0.354074f)), DelayTime::create(4),
                                         MoveTo::create(1, w(0.494304f, -1.354074f))}));
    ecgMonitor->runAction(Sequence::create({MoveTo::create(0.5f, w(0.772429f, 0.179074f)), DelayTime::create(4),
                                            MoveTo::create(1, w(1.772429f, 0.179074f)),
                                            CallFunc::create([this] { lockFun(); })}));
    runAction(Sequence::create({DelayTime::create(5), CallFunc::create([this] { toolsound(); })}));
    // Never stopped: a second run adds a second pulse beside the first.
    ecgPulse->runAction(RepeatForever::create(Sequence::create({MoveTo::create(0.4f, w(0.369304f, 0.156157f)),
                                                                MoveTo::create(0, w(0.091179f, 0.156157f)),
                                                                MoveTo::create(0.4f, w(0.369304f, 0.156157f))})));
}

void CheckUpScene::toolsound() {
    ecgDone = 1;
    checkCompletion();
    stopSounds();
    celebrate();
    sound("sounds/ToolsComingGoing.mp3");
}

void CheckUpScene::lockFun() { canTakeTool = true; }
