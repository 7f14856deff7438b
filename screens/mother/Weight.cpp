/*
 * Builds the weighing screen and runs it as a one-way chain. A touch on the mother hides the hint
 * hand and tags her 1, which lets onTouchesMoved() drag her; when her box meets the scale's,
 * putOnScale() fixes her there and starts the dial, and weightvalue() follows 3.3 s later. Two
 * tags hold the state: the hand's says whether she may still be picked up, the mother's whether
 * she can be dragged.
 */
#include "screens/mother/Weight.h"

#include "app/ChosenMother.h"
#include "app/Flow.h"
#include "engine/actions/Callbacks.h"
#include "engine/actions/Composites.h"
#include "engine/actions/Ease.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"

using namespace engine;

namespace {

constexpr const char* kMotherFiles[] = {"mommycare/character/1/1.png", "mommycare/character/1/2.png",
                                        "mommycare/character/1/3.png"};
constexpr Vec2 kHandStart{0.416659f, 0.680797f};

// The hint's tag while the mother can still be picked up.
constexpr int kHintShowing = 5;

}  // namespace

bool Weight::init() {
    if (!ScreenLayer::init()) return false;
    setKeypadEnabled(true);
    // The needle hangs on the dial and moves with it. Its parent is given as the member's address,
    // as meter is still null when this list is put together; the dial's row stands before the
    // needle's.
    build({
        {.name = "background", .file = "mommycare/bg.png", .at = {0.5f, 0.5f}},
        {.member = &scaleMachine, .name = "scaleMachine", .file = "mommycare/weight-m-check.png", .at = {0.726914f, 0.185955f}},
        {.member = &mother, .name = "mother", .file = kMotherFiles[game::chosenMother() - 1], .at = {0.157683f, 0.539571f}, .tag = 0, .scaleX = 0.8f, .scaleY = 0.8f},
        {.member = &meter, .name = "meter", .file = "mommycare/meter.png", .at = {1.783833f, 0.5f}, .scaleX = 0.8f, .scaleY = 0.8f},
        {.member = &needle, .name = "needle", .file = "mommycare/pin.png", .at = {0.276536f, 0.106626f}, .parent = &meter, .anchor = {0.55f, 0.07f}, .scaleX = 0.9f, .scaleY = 0.9f, .rotation = -45},
        {.member = &nextButton, .name = "nextButton", .file = "mommycare/next-1.png", .at = {0.88776f, 0.758306f}, .visible = false},
        {.member = &guideHand, .name = "guideHand", .file = "mommycare/hand.png", .at = kHandStart, .tag = kHintShowing},
    });
    nextButton->runAction(
        RepeatForever::create(Sequence::create({ScaleTo::create(0.8f, 1.0f), ScaleTo::create(0.5f, 0.8f)})));
    showTheWay();
    setTouchEnabled(true);
    showParticle();
    return true;
}

void Weight::showTheWay() {
    handPath.endPosition = w(0.791323f, 0.39175f);
    // The first control point is the start itself, so the curve sets out straight toward the
    // second. The zero-time move below puts the hand back for each round; without it the next
    // curve would begin at the scale.
    handPath.controlPoint1 = w(kHandStart.x, kHandStart.y);
    handPath.controlPoint2 = w(0.657039f, 0.512309f);
    guideHand->runAction(RotateTo::create(1, 90));
    guideHand->runAction(RepeatForever::create(
        Sequence::create({BezierTo::create(1, handPath), MoveTo::create(0, w(kHandStart.x, kHandStart.y))})));
}

void Weight::showParticle() { sparkles = makeSparkles(kRoomSparkles, 0.8f, 0, std::nullopt, 0); }

void Weight::onTouchesBegan(const std::vector<Touch*>& touches) {
    const Vec2 p = touchPoint(touches);
    if (nextButton->isVisible() && hits(nextButton, p)) {
        log("move to CheckUPScene");
        flow::moveOn(flow::Move::WeightNext);
    }
    // The hand keeps this tag until she is on the scale, so hiding it does not stop her from being
    // picked up again.
    if (guideHand->getTag() == kHintShowing && hits(mother, p)) {
        mother->setTag(1);
        // Hidden only: its path goes on unseen.
        guideHand->setVisible(false);
    }
}

void Weight::onTouchesMoved(const std::vector<Touch*>& touches) {
    log("TouchesMoved.....");
    const Vec2 p = touchPoint(touches);
    // A finger that outruns her leaves her behind until it is over her again.
    if (!hits(mother, p) || mother->getTag() != 1) return;
    mother->setPosition(p);
    if (mother->getBoundingBox().intersectsRect(scaleMachine->getBoundingBox())) putOnScale();
}

void Weight::putOnScale() {
    // The mother's tag ends the drag, so this runs once; the hand's keeps onTouchesBegan() from
    // starting another.
    guideHand->setTag(1);
    mother->setTag(0);
    mother->setPosition(w(0.646381f, 0.538585f));
    meter->runAction(EaseBounceOut::create(MoveTo::create(1.5f, w(0.383833f, 0.5f))));
    // Turns from -45 to 60 degrees, 105 in 3 s, while the dial slides in during the first 1.5 s.
    // The call-back waits 0.3 s more after the needle stops.
    needle->runAction(RotateTo::create(3, 60));
    meter->runAction(Sequence::create({DelayTime::create(3.3f), CallFunc::create([this] { weightvalue(); })}));
}

void Weight::weightvalue() {
    AudioEngine::getInstance()->playEffect("sounds/metal drop.wav");
    meter->runAction(EaseBounceOut::create(MoveTo::create(0.5f, w(2.783833f, 0.5f))));
    nextButton->setVisible(true);
    sparkles->resetSystem();
}

void Weight::onTouchesEnded(const std::vector<Touch*>&) { log("TouchesEnded....."); }

void Weight::onKeyBackClicked() { flow::back(screenName()); }
