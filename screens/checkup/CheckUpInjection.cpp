// The injection: the syringe comes out beside the vial, a tap fills it, and
// carried onto the arm it gives the injection. Once per screen.
//
// The hint hand shows the way during the two waits: bobbing beside the vial
// until the syringe is tapped, then beside the filled syringe until it is
// carried to the arm.
#include "app/ChosenMother.h"
#include "engine/actions/Callbacks.h"
#include "engine/actions/Composites.h"
#include "engine/actions/Tweens.h"
#include "screens/checkup/CheckUpScene.h"

using namespace engine;

namespace {

void bob(Sprite* hand, Vec2 from, Vec2 to) {
    hand->runAction(RepeatForever::create(Sequence::create({MoveTo::create(0.7f, to), MoveTo::create(0.7f, from)})));
}

void hideHint(Sprite* hand) {
    hand->setVisible(false);
    hand->stopAllActions();
}

}  // namespace

void CheckUpScene::bringOutSyringe() {
    syringe->setVisible(true);
    syringe->runAction(MoveTo::create(1.5f, Vec2(553.69495f, 570.45526f)));
    vial->runAction(Sequence::create({DelayTime::create(1), FadeIn::create(0.7f)}));
    vialFill->runAction(Sequence::create({DelayTime::create(1), FadeIn::create(0.7f)}));

    const Vec2 low{564.03296f, 303.68558f}, high{564.03296f, 369.68552f};
    hintHand->setRotation(-90);
    hintHand->setFlippedX(false);
    hintHand->setPosition(low);
    hintHand->setOpacity(0);
    hintHand->setVisible(true);
    bob(hintHand, low, high);
    // The hand's sequence carries the 1.7 s timer.
    hintHand->runAction(Sequence::create(
        {DelayTime::create(1.7f), CallFunc::create([this] { injectionFill(); }), FadeIn::create(0.3f)}));
}

void CheckUpScene::injectionFill() {
    ++fillStep;
    if (fillStep == 1) syringeFillable = true;
    if (fillStep == 2) {
        syringeGrabbable = true;
        vialFill->setVisible(false);
        const Vec2 low = w(0.693802f, 0.353839f), high = w(0.684427f, 0.366339f);
        hintHand->setRotation(45);
        hintHand->setFlippedX(true);
        hintHand->setPosition(low);
        hintHand->setOpacity(255);
        hintHand->setVisible(true);
        bob(hintHand, low, high);
    }
}

void CheckUpScene::fillSyringe() {
    sound("sounds/inj_push.wav");
    marker->setPosition(w(0.839095f, 0.423461f));
    marker->setVisible(true);
    syringeFillable = false;
    hideHint(hintHand);
    plunger->runAction(MoveTo::create(1, Vec2(34.565304f, -46.073883f)));
    syringeFill->runAction(ScaleTo::create(1, 1.0f));
    vialFill->runAction(Sequence::create({ScaleTo::create(1, 1, 0), CallFunc::create([this] { injectionFill(); })}));
}

void CheckUpScene::grabSyringe() {
    // No wince: the patient has not felt it yet.
    sound("sounds/click.mp3");
    syringe->setTag(1);
}

void CheckUpScene::dragSyringe(Vec2 p) {
    syringe->setPosition(p);
    if (syringe->getBoundingBox().intersectsRect(armTarget->getBoundingBox())) inject();
}

void CheckUpScene::inject() {
    injectionBubble->setVisible(false);
    marker->setVisible(false);
    hideHint(hintHand);
    stopSounds();
    sound("sounds/inj_push.wav");
    cry();
    setFace(Face::Sad);

    syringe->setTag(2);
    syringe->runAction(RotateTo::create(0, 0));
    syringe->setAnchorPoint(Vec2(0.5f, 1));
    syringe->setPosition(w(0.83925f, 0.420833f));
    plunger->runAction(Sequence::create({DelayTime::create(0), MoveTo::create(1, Vec2(34.56f, 63.89525f))}));
    syringeFill->runAction(Sequence::create({DelayTime::create(0), ScaleTo::create(1, 1, 0)}));
    wound->runAction(ScaleTo::create(1, 0));

    syringe->runAction(Sequence::create({DelayTime::create(1.1f), RotateTo::create(0, 0),
                                         MoveTo::create(1, w(-1.126572f, -1.136916f)),
                                         CallFunc::create([this] { wound2Action(); })}));
    vial->runAction(Sequence::create({DelayTime::create(1.1f), RotateTo::create(0, 0),
                                      MoveTo::create(1, Vec2(1111, vial->getPositionY()))}));
}

void CheckUpScene::cry() {
    const int mother = game::charSelected;
    if (mother == 1 || mother == 3) sound("sounds/Ouch Small Boy.wav");
    if (mother == 2) sound("sounds/It Hurts.wav");
}

void CheckUpScene::wound2Action() {
    canTakeTool = true;
    injectionDone = 1;
    checkCompletion();
    celebrate();
    setFace(Face::Smile);
    vial->setVisible(false);
    syringe->setVisible(false);
    sound("sounds/ToolsComingGoing.mp3");
}
