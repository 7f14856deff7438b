// The first treatment: the machine slides in, the switch brings the oxygen
// to the baby, the pump works and steam rises, then the baby laughs and the
// machine leaves as the injection button comes up with the tray.
#include "app/Pulse.h"
#include "engine/actions/Callbacks.h"
#include "engine/actions/Composites.h"
#include "engine/actions/Tweens.h"
#include "engine/audio/AudioEngine.h"
#include "engine/particles/ParticleSystem.h"
#include "screens/newborn/BabyBathScene2.h"

using namespace engine;

void BabyBathScene2::play() {
    hand->setVisible(true);
    isOxygenArmed = true;
}

// No sound here: the pump starts with the oxygen.
void BabyBathScene2::pressSwitch() {
    hand->setVisible(false);
    machineSwitch->runAction(Sequence::create({ScaleTo::create(0.1f, 0.8f), ScaleTo::create(0.1f, 1.0f)}));
    oxygenPicture->runAction(Sequence::create({DelayTime::create(0.5f), MoveTo::create(1, w(0.71519f, 0.290109f)),
                                               DelayTime::create(0.5f), CallFunc::create([this] { oxygen(); }),
                                               DelayTime::create(2), CallFunc::create([this] { oxygenEnd(); })}));
    isOxygenArmed = false;
}

void BabyBathScene2::oxygen() {
    AudioEngine::getInstance()->playEffect("sounds/pump.wav", true);
    machinePump->runAction(
        RepeatForever::create(Sequence::create({ScaleTo::create(0.3f, 1, 0.5f), ScaleTo::create(0.3f, 1, 1)})));
    steam->runAction(Sequence::create({FadeIn::create(0.3f), DelayTime::create(1.5f), FadeOut::create(0.2f)}));
}

// The effects stop twice, around the laugh; the order of these calls is kept
// as it is.
void BabyBathScene2::oxygenEnd() {
    AudioEngine* audio = AudioEngine::getInstance();
    audio->stopAllEffects();
    audio->playEffect("sounds/Baby laugh.wav");

    m3Picture->setOpacity(0);
    m1Picture->runAction(Sequence::create(
        {FadeIn::create(0.2f), FadeOut::create(0.2f), FadeIn::create(0.2f), FadeOut::create(0.2f), FadeIn::create(0.2f)}));
    m2Picture->runAction(Sequence::create(
        {FadeOut::create(0.2f), FadeIn::create(0.2f), FadeOut::create(0.2f), FadeIn::create(0.2f), FadeOut::create(0.2f)}));

    audio->stopAllEffects();
    sparkles->resetSystem();
    audio->playEffect("sounds/sparkle.wav");
    machinePump->stopAllActions();

    // The blinking fades end on these same values.
    showMouth(m1Picture);

    audio->playEffect("sounds/ToolsComingGoing.mp3");
    for (Sprite* leaving : {oxygenPicture, oxygenMachine})
        leaving->runAction(MoveTo::create(1, {-111, leaving->getPositionY()}));

    injectionButton->runAction(pulse(0.8f, 1.0f, 0.5f));
    isInjectionButtonArmed = true;

    dipTray();
    injectionButton->runAction(Sequence::create({DelayTime::create(1), MoveTo::create(1, w(0.536916f, 0.126572f))}));
}
