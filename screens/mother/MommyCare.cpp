/*
 * Builds the feeding screen and holds its sounds and shared animations. init() lays out the
 * mother, then the food with its wish bubbles, then the hidden eating pieces, and tags the juice
 * boxes only afterwards, since the layout steps fill the sprite members. From then on the touch
 * handlers in MommyCareFood.cpp work on the same members and read the current wish from a bubble's
 * visible flag, so the flags set here hold every food but the apple in place at the start.
 */
#include "screens/mother/MommyCare.h"

#include "app/ChosenMother.h"
#include "app/Flow.h"
#include "app/Random.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Composites.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Tweens.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteFrameCache.h"

using namespace engine;

namespace {

// Each mother's dress sits a little differently on the body.
constexpr const char* kDressFiles[] = {"mommycare/character/2/b1.png", "mommycare/character/2/b2.png",
                                       "mommycare/character/2/b3.png"};
// Same order as kDressFiles: both are read at mother - 1 and must stay the same length. Mother 2
// takes b2.png at {0.505792, 0.253689}.
constexpr Vec2 kDressAt[] = {{0.509792f, 0.261935f}, {0.505792f, 0.253689f}, {0.519125f, 0.258936f}};
constexpr const char* kHeadFiles[] = {"mommycare/body/h-1.png", "mommycare/body/h-2.png", "mommycare/body/h-3.png"};

// One screen width to the right of the resting place in slideIn(): 1.82236 - 1 = 0.82236, at the
// same height, so a parked bubble comes in level.
constexpr Vec2 kBubbleParked{1.82236f, 0.759762f};
// createEffect() takes a remainder by 5, which must stay the length of this list. The last sound
// fills two of the five places.
constexpr const char* kPraise[] = {"sounds/delicious.wav", "sounds/Sweet.wav", "sounds/Tasty.wav",
                                   "sounds/Yummy.wav", "sounds/Yummy.wav"};

void loadSheet(const char* plist) { SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist); }

}  // namespace

bool MommyCare::init() {
    if (!ScreenLayer::init()) return false;
    setKeypadEnabled(true);
    layOutMother();
    layOutFood();
    layOutEating();
    // Tag 1 lets a juice box follow the finger until drink() sets it to 0. Strawberries and
    // cherries get their tag when touched, but no touch tags a box, so without these lines neither
    // juice could be moved.
    juiceBox1->setTag(1);
    juiceBox2->setTag(1);
    setTouchEnabled(true);
    showParticle();
    return true;
}

void MommyCare::layOutMother() {
    // Has to be 1, 2 or 3, as it indexes three-entry arrays below as mother - 1.
    const int mother = game::chosenMother();
    build({
        {.name = "background", .file = "mommycare/bg.png", .at = {0.5f, 0.5f}},
        {.member = &motherBody, .name = "motherBody", .file = "mommycare/body/body.png", .at = {0.500857f, 0.448028f}},
        {.member = &motherDress, .name = "motherDress", .file = kDressFiles[mother - 1], .at = kDressAt[mother - 1]},
    });
    log("cloth %d", mother);
    // Both faces lie on the same spot and are switched by opacity alone, so faceSimple keeps its
    // box while the smile shows, and onTouchesMoved() uses that box as the mouth. The closed eyes
    // start at opacity 0, so the first blink comes after 4.4 s.
    build({
        {.member = &eyesClosed, .name = "eyesClosed", .file = "mommycare/body/eye-close.png", .at = {0.498278f, 0.734791f}, .opacity = 0},
        {.member = &motherHead, .name = "motherHead", .file = kHeadFiles[mother - 1], .at = {0.508871f, 0.705064f}},
        {.member = &faceSmile, .name = "faceSmile", .file = "mommycare/body/smile.png", .at = {0.510913f, 0.624658f}, .opacity = 0},
        {.member = &faceSimple, .name = "faceSimple", .file = "mommycare/body/simple.png", .at = {0.510913f, 0.624658f}},
    });
    // Closed eyes for 0.4 s every 4.4 s.
    eyesClosed->runAction(RepeatForever::create(Sequence::create(
        {DelayTime::create(0.4f), FadeOut::create(0), DelayTime::create(4), FadeIn::create(0)})));
}

void MommyCare::layOutFood() {
    build({
        {.name = "table", .file = "mommycare/table.png", .at = {0.498573f, 0.093483f}},
        {.member = &bananaButton, .name = "bananaButton", .file = "mommycare/btns/banana.png", .at = {0.582514f, 0.221257f}},
        {.member = &appleButton, .name = "appleButton", .file = "mommycare/btns/apple.png", .at = {0.435635f, 0.210137f}},
        {.member = &strawberryButton1, .name = "strawberryButton1", .file = "mommycare/btns/strawberry.png", .at = {0.629673f, 0.167215f}},
        {.member = &strawberryButton2, .name = "strawberryButton2", .file = "mommycare/btns/strawberry.png", .at = {0.48f, 0.167215f}, .flipX = true},
        {.member = &cherryButton1, .name = "cherryButton1", .file = "mommycare/btns/cherry.png", .at = {0.55462f, 0.131938f}},
        {.member = &cherryButton2, .name = "cherryButton2", .file = "mommycare/btns/cherry.png", .at = {0.460447f, 0.138149f}},
        {.member = &cherryButton3, .name = "cherryButton3", .file = "mommycare/btns/cherry.png", .at = {0.407578f, 0.138149f}, .flipX = true},
        {.member = &juiceBox1, .name = "juiceBox1", .file = "mommycare/btns/J-1.png", .at = {0.179482f, 0.190068f}},
        {.member = &juiceBox2, .name = "juiceBox2", .file = "mommycare/btns/J-2.png", .at = {0.863169f, 0.188069f}},
        {.member = &appleBubble, .name = "appleBubble", .file = "mommycare/thinking/apple.png", .at = kBubbleParked},
        {.member = &bananaBubble, .name = "bananaBubble", .file = "mommycare/thinking/banana.png", .at = kBubbleParked, .visible = false},
        {.member = &cherryBubble, .name = "cherryBubble", .file = "mommycare/thinking/cherry.png", .at = kBubbleParked, .visible = false},
        {.member = &strawberryBubble, .name = "strawberryBubble", .file = "mommycare/thinking/strawberry.png", .at = kBubbleParked, .visible = false},
        {.member = &juice1Bubble, .name = "juice1Bubble", .file = "mommycare/thinking/J-1.png", .at = kBubbleParked, .visible = false},
        {.member = &juice2Bubble, .name = "juice2Bubble", .file = "mommycare/thinking/J-2.png", .at = kBubbleParked, .visible = false},
        {.member = &nextButton, .name = "nextButton", .file = "mommycare/next-1.png", .at = {0.88776f, 0.761236f}, .visible = false},
    });
    // The banana's bubble waits off screen and slides in only when it is wished.
    for (Sprite* bubble : {appleBubble, bananaBubble, cherryBubble, strawberryBubble, juice1Bubble, juice2Bubble}) {
        // Apart from the apple's, these bubbles slide in unseen, so their first wish shows them
        // already at the resting place.
        if (bubble != bananaBubble) slideIn(bubble);
        pulse(bubble);
    }
    pulse(nextButton);
}

// Each sheet is loaded before the sprites that name its frames, and the same frames serve the
// animations in eat(). The pieces stay hidden until eat() shows them.
void MommyCare::layOutEating() {
    loadSheet("mommycare/apple.plist");
    build({.member = &appleEating, .name = "appleEating", .frame = "apple - 1.png", .at = {0.480208f, 0.6f}, .z = 9, .visible = false});
    loadSheet("mommycare/banana.plist");
    build({.member = &bananaEating, .name = "bananaEating", .frame = "banana1.png", .at = {0.500208f, 0.56f}, .z = 9, .visible = false});
    loadSheet("mommycare/strabry.plist");
    build({
        {.member = &strawberryEating1, .name = "strawberryEating1", .frame = "strawberry1.png", .at = {0.480208f, 0.61f}, .z = 9, .visible = false},
        {.member = &strawberryEating2, .name = "strawberryEating2", .frame = "strawberry2.png", .at = {0.480208f, 0.61f}, .z = 9, .visible = false},
    });
    loadSheet("mommycare/chery.plist");
    build({
        {.member = &cherryEating1, .name = "cherryEating1", .frame = "cherry1.png", .at = {0.490208f, 0.62f}, .z = 9, .visible = false},
        {.member = &cherryEating2, .name = "cherryEating2", .frame = "cherry1.png", .at = {0.490208f, 0.62f}, .z = 9, .visible = false},
        {.member = &cherryEating3, .name = "cherryEating3", .frame = "cherry1.png", .at = {0.490208f, 0.62f}, .z = 9, .visible = false},
    });
}

void MommyCare::showParticle() { sparkles = makeSparkles(kRoomSparkles, 0.5f, 0, std::nullopt, 0); }

// Moves from wherever the bubble is: from the right when parked, from the left after eat() has
// sent it away.
void MommyCare::slideIn(Sprite* bubble) {
    bubble->runAction(EaseBounceOut::create(MoveTo::create(0.5f, w(0.82236f, 0.759762f))));
}

// One round takes 0.8 + 0.5 = 1.3 s. It changes only the scale, so a bubble can slide while it
// pulses.
void MommyCare::pulse(Sprite* node) {
    node->runAction(RepeatForever::create(Sequence::create({ScaleTo::create(0.8f, 1.0f), ScaleTo::create(0.5f, 0.8f)})));
}

// This method hides the engine class of the same name, which therefore needs its engine:: prefix
// here. The number in the pattern starts at 1: "apple - %d.png" with count 6 and 0.3 s plays
// "apple - 1.png" to "apple - 6.png" in 1.8 s.
Animate* MommyCare::Animation(const char* frameFormat, int count, float delayPerFrame) {
    return Animate::create(engine::Animation::createWithPattern(frameFormat, 1, count, delayPerFrame));
}

void MommyCare::eatingsound() { AudioEngine::getInstance()->playEffect("sounds/Eating.wav"); }
void MommyCare::juicesound() { AudioEngine::getInstance()->playEffect("sounds/Drink.wav"); }

void MommyCare::createEffect() {
    // A unit value of 0.635 gives 63 and index 3. Even exactly 1 gives 100 and index 0, so the
    // index stays inside kPraise.
    const int r = static_cast<int>(randomUnit() * 100) % 5;
    AudioEngine::getInstance()->playEffect(kPraise[r]);
}

void MommyCare::onKeyBackClicked() { flow::back(screenName()); }

// True from picking up a strawberry or cherry until eat() takes it; the other foods do not touch
// this flag.
void MommyCare::describeState(StateFields& out) const { addFlag(out, "holdingFruit", holdingFruit); }
