// The second treatment: the injection button brings the syringe up to the
// vial, a tap on the syringe fills it, and the filled syringe dragged onto
// the baby gives the injection; syringe and vial leave and the cotton comes.
#include "engine/actions/Callbacks.h"
#include "engine/actions/Composites.h"
#include "engine/actions/Tweens.h"
#include "engine/audio/AudioEngine.h"
#include "engine/particles/ParticleSystem.h"
#include "screens/newborn/BabyBathScene2.h"

using namespace engine;

namespace {

constexpr Vec2 kHintAtVial{564.03296f, 303.68558f};
constexpr Vec2 kHintAtVialLow{564.03296f, 369.68552f};

// Up and down between two points, 0.7 s each way, for ever.
RepeatForever* bob(Vec2 from, Vec2 to) {
    return RepeatForever::create(Sequence::create({MoveTo::create(0.7f, to), MoveTo::create(0.7f, from)}));
}

}  // namespace

// The button goes for good: its member is cleared so no later touch finds it.
void BabyBathScene2::tapInjectionButton() {
    AudioEngine::getInstance()->playEffect("sounds/click.mp3");
    injectionButton->setTag(1);
    injectionButton->setVisible(false);
    injectionButton->removeFromParent();
    injectionButton = nullptr;

    syringe->setVisible(true);
    syringe->runAction(MoveTo::create(1.5f, {553.69495f, 570.45526f}));
    for (Sprite* glass : {vial, vialFill}) glass->runAction(Sequence::create({DelayTime::create(1), FadeIn::create(0.7f)}));

    hintHand->setRotation(-90);
    hintHand->setFlippedX(false);
    hintHand->setPosition(kHintAtVial);
    hintHand->runAction(
        Sequence::create({DelayTime::create(1.7f), FadeIn::create(0), CallFunc::create([this] { injectionFill(); })}));
    hintHand->runAction(bob(kHintAtVial, kHintAtVialLow));
}

// First run: the syringe stands at the vial, ready for its tap. Second run:
// it is full, and the hint moves over to the baby's arm.
void BabyBathScene2::injectionFill() {
    ++fillStep;
    if (fillStep == 1) {
        hintHand->setVisible(true);
        isSyringeReadyToFill = true;
    } else if (fillStep == 2) {
        isSyringeFilled = true;
        vial->runAction(MoveTo::create(1.5f, {571.72186f, 724.5042f}));
        vialFill->setVisible(false);
        hintHand->stopAllActions();
        hintHand->setRotation(45);
        hintHand->setFlippedX(true);
        const Vec2 atArm = w(0.484426f, 0.501756f);
        hintHand->setPosition(atArm);
        hintHand->setVisible(true);
        hintHand->runAction(bob(atArm, w(0.484426f, 0.491756f)));
    }
}

void BabyBathScene2::fillSyringe() {
    AudioEngine::getInstance()->playEffect("sounds/inj_push.wav");
    hintHand->setVisible(false);
    hintHand->stopAllActions();
    isSyringeReadyToFill = false;
    plunger->runAction(MoveTo::create(1.5f, {34.565304f, -46.073883f}));
    syringeFill->runAction(ScaleTo::create(1.5f, 1));
    vialFill->runAction(Sequence::create({ScaleTo::create(1.5f, 1, 0), CallFunc::create([this] { injectionFill(); })}));
}

// A finger that leaves the syringe's box leaves the syringe behind until it
// comes back over it.
void BabyBathScene2::dragSyringe(Vec2 p) {
    if (!syringe->isVisible() || syringe->getTag() != kSyringeHeld || !hits(syringe, p)) return;
    syringe->setPosition(p);
    if (syringe->getBoundingBox().intersectsRect(injectionTarget->getBoundingBox())) giveInjection();
}

void BabyBathScene2::giveInjection() {
    AudioEngine* audio = AudioEngine::getInstance();
    audio->stopAllEffects();
    audio->playEffect("sounds/Baby Cry-1.wav", true);
    showMouth(m3Picture);
    audio->playEffect("sounds/inj_push.wav");
    audio->playEffect("sounds/Eeeeeh !!!.mp3");

    hintHand->setVisible(false);
    hintHand->stopAllActions();
    syringe->setTag(kSyringeUsed);
    syringe->runAction(RotateTo::create(0, 45));
    syringe->setAnchorPoint({0.5f, 1});
    syringe->setPosition(w(0.421875f, 0.55f));

    plunger->runAction(Sequence::create({DelayTime::create(0), MoveTo::create(0.7f, w(0.054f, 0.064474f))}));
    syringeFill->runAction(Sequence::create({DelayTime::create(0), ScaleTo::create(0.7f, 1, 0)}));

    syringe->runAction(Sequence::create({DelayTime::create(0.8f), RotateTo::create(0, 0),
                                         MoveTo::create(1, {-111, syringe->getPositionY()}),
                                         CallFunc::create([this] { wound2Action(); })}));
    vial->runAction(Sequence::create(
        {DelayTime::create(0.8f), RotateTo::create(0, 0), MoveTo::create(1, {1111, vial->getPositionY()})}));
}

// The crying ends and the cotton comes up with the tray.
void BabyBathScene2::wound2Action() {
    AudioEngine* audio = AudioEngine::getInstance();
    audio->stopAllEffects();
    sparkles->resetSystem();
    audio->playEffect("sounds/sparkle.wav");
    vial->setVisible(false);
    audio->playEffect("sounds/ToolsComingGoing.mp3");
    dipTray();
    cotton->runAction(Sequence::create({DelayTime::create(1), MoveTo::create(1, w(0.495f, 0.120833f))}));
    isCottonAvailable = true;
}
