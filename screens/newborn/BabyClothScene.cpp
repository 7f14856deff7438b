/*
 * Runs two rounds of choosing from a row of thumbnails, then leaves for the next screen. init()
 * builds both grids on the same places, the mouth grid hidden, and starts two repeating voice
 * timers on the layer. A touch is tested against the next button and both grids; a hit thumbnail
 * passes its tag to removegridswaddle() or removegridmouth(), which changes the large picture and
 * shows the button. pressNext() reads isSwaddleChosen and isMouthChosen to tell a change of grid
 * from leaving.
 */
#include "screens/newborn/BabyClothScene.h"

#include <cstdio>
#include <functional>
#include <string>

#include "app/Flow.h"
#include "engine/actions/Callbacks.h"
#include "engine/actions/Composites.h"
#include "engine/actions/Tweens.h"
#include "engine/audio/AudioEngine.h"
#include "engine/particles/ParticleSystem.h"

using namespace engine;

namespace {

// Both grids stand on the same five places along the bottom.
constexpr float kGridX[BabyClothScene::kGridSize] = {0.109375f, 0.309375f, 0.509375f, 0.709375f, 0.909375f};
constexpr float kGridY = 0.06875f;

// The pattern must hold one %d and no other conversion. With "babyroomscene/swaddle/%d.png" and n
// = 3 the result is "babyroomscene/swaddle/3.png"; anything over 127 characters is cut short.
std::string numbered(const char* pattern, int n) {
    char text[128];
    std::snprintf(text, sizeof text, pattern, n);
    return text;
}

void playSound(const char* file) { AudioEngine::getInstance()->playEffect(file); }

// Delay, then the call-back, over and over.
RepeatForever* every(float seconds, std::function<void()> callback) {
    // The delay comes first, so the first call is made after a full interval, not at once.
    return RepeatForever::create(Sequence::create({DelayTime::create(seconds), CallFunc::create(std::move(callback))}));
}

}  // namespace

bool BabyClothScene::init() {
    if (!ScreenLayer::init()) return false;
    build({
        {.member = &background, .name = "background", .file = "babyroomscene/bg.png", .at = {0.5f, 0.5f}},
        {.member = &eyeInside, .name = "eyeInside", .file = "babyroomscene/eyeinside.png", .at = {0.496875f, 0.6875f}},
        {.member = &eyeBall, .name = "eyeBall", .file = "babyroomscene/eyebol.png", .at = {0.49375f, 0.6875f}},
        {.member = &baby, .name = "baby", .file = "babyroomscene/baby.png", .at = {0.5f, 0.5f}},
        {.member = &eyelid, .name = "eyelid", .file = "babyroomscene/eye.png", .at = {0.496875f, 0.689583f}},
    });
    // Eyes open for 4 s at a time.
    eyelid->runAction(RepeatForever::create(Sequence::create(
        {DelayTime::create(0.5f), FadeOut::create(0.1f), DelayTime::create(4), FadeIn::create(0.1f)})));
    // The hidden swaddlePicture gives replacePicture() something to remove at the first choice;
    // mouthPicture below starts the same way.
    build({
        {.name = "tray", .file = "babyroomscene/tray.png", .at = {0.5f, 0.077083f}},
        {.member = &m2Picture, .name = "m2Picture", .file = "babyroomscene/m2.png", .at = {0.5f, 0.63125f}, .z = 2, .visible = false},
        {.member = &m1Picture, .name = "m1Picture", .file = "babyroomscene/m1.png", .at = {0.5f, 0.63125f}, .z = 2},
        {.member = &swaddleFace, .name = "swaddleFace", .file = "babyroomscene/swaddle/face.png", .at = {0.5f, 0.647917f}, .z = 1, .visible = false},
        {.member = &swaddlePicture, .name = "swaddlePicture", .file = "babyroomscene/baby.png", .at = {0.5f, 0.5f}, .visible = false},
    });
    swaddleGrid = buildGrid("babyroomscene/swaddle/grid/%d.png", "swaddleGrid", true);
    build({.member = &mouthPicture, .name = "mouthPicture", .file = "babyroomscene/baby.png", .at = {0.5f, 0.5f}, .visible = false});
    mouthGrid = buildGrid("babyroomscene/fff/grid/%d.png", "mouthGrid", false);
    build({.member = &nextButton, .name = "nextButton", .file = "checkup scene/next.png", .at = {560, 820}, .inPoints = true, .z = 5, .visible = false});
    sparkles = makeSparkles(kRoomSparkles, 0.7f, 0.3f, 0.2f, 5);
    setKeypadEnabled(true);
    setTouchEnabled(true);
    // Both timers run on the layer itself, so stopAllActions() in pressNext() ends them together.
    runAction(every(7, [this] { childsound(); }));
    runAction(every(9, [this] { mamasound(); }));
    return true;
}

// Thumbnail i (1 to 5) has tag i and is named name[i].
RefPtr<RefArray<Sprite>> BabyClothScene::buildGrid(const char* pattern, const char* name, bool visible) {
    RefPtr<RefArray<Sprite>> grid = RefArray<Sprite>::createWithCapacity(kGridSize);
    for (int i = 1; i <= kGridSize; ++i) {
        const std::string file = numbered(pattern, i);
        const std::string member = std::string(name) + "[" + std::to_string(i) + "]";
        // For i = 3 the sprite has tag 3 and x 0.509375, but sits at index 2 of the array.
        grid->add(build({.name = member.c_str(), .file = file.c_str(), .at = {kGridX[i - 1], kGridY}, .tag = i, .visible = visible}));
    }
    return grid;
}

void BabyClothScene::childsound() { playSound("sounds/gugu_gaga_boy.wav"); }

void BabyClothScene::mamasound() { playSound("sounds/mama_boy.wav"); }

// Three tests, in this order, on every touch.
void BabyClothScene::onTouchesBegan(const std::vector<Touch*>& touches) {
    const Vec2 p = touchPoint(touches);
    // pressNext() may show the mouth grid, and the tests below then see it: the same touch would
    // also choose a mouth item lying under it.
    if (nextButton->isVisible() && hits(nextButton, p)) pressNext();
    touchGrid(swaddleGrid.get(), p, &BabyClothScene::removegridswaddle);
    touchGrid(mouthGrid.get(), p, &BabyClothScene::removegridmouth);
}

// First press: the grids swap, one click per thumbnail in the same instant.
// Once a mouth item is chosen: on to the dress-up, the voices stopped.
void BabyClothScene::pressNext() {
    // The flag is cleared after the swap and a hidden grid takes no touches, so a later press goes
    // on to the second test. One index serves both grids because each holds kGridSize sprites.
    if (isSwaddleChosen) {
        for (size_t i = 0; i < swaddleGrid->count(); ++i) {
            playSound("sounds/btn_click.wav");
            swaddleGrid->at(i)->setVisible(false);
            mouthGrid->at(i)->setVisible(true);
        }
        // Stays hidden until removegridmouth() shows it again, so the button cannot be pressed
        // before a mouth item is chosen.
        nextButton->setVisible(false);
        isSwaddleChosen = false;
    }
    if (isMouthChosen) {
        stopAllActions();
        playSound("sounds/btn_click.wav");
        flow::moveOn(flow::Move::BabyClothSceneNext);
    }
}

void BabyClothScene::touchGrid(RefArray<Sprite>* grid, Vec2 p, void (BabyClothScene::*choose)(int)) {
    // The loop does not stop at a hit. choose replaces the large picture and leaves the thumbnails
    // alone, so the grid being walked stays unchanged and the player can choose again before
    // pressing next.
    for (Sprite* thumbnail : *grid) {
        if (!thumbnail->isVisible() || !hits(thumbnail, p)) continue;
        m1Picture->setVisible(false);
        m2Picture->setVisible(false);
        playSound("sounds/btn_click.wav");
        (this->*choose)(thumbnail->getTag());
    }
}

void BabyClothScene::celebrateChoice() {
    // The blink works on opacity and keeps running; hiding the sprite keeps the eyelid out of
    // sight all the same.
    eyelid->setVisible(false);
    m2Picture->setVisible(false);
    sparkles->resetSystem();
    playSound("sounds/sparkle_short.wav");
}

Sprite* BabyClothScene::replacePicture(Sprite* old, const char* name, const char* pattern, int n, Vec2 at, int z) {
    // The old pointer must not be used after this. Callers store the returned sprite in the same
    // member, ready for the next choice.
    old->removeFromParent();
    const std::string file = numbered(pattern, n);
    return build({.name = name, .file = file.c_str(), .at = at, .z = z});
}

void BabyClothScene::removegridswaddle(int n) {
    celebrateChoice();
    isSwaddleChosen = true;
    nextButton->setVisible(true);
    baby->setVisible(false);
    swaddleFace->setVisible(true);
    // At z 0 the wrap stays below swaddleFace, which is at z 1.
    swaddlePicture = replacePicture(swaddlePicture, "swaddlePicture", "babyroomscene/swaddle/%d.png", n,
                                    {0.497956f, 0.551904f}, 0);
}

void BabyClothScene::removegridmouth(int n) {
    celebrateChoice();
    nextButton->setVisible(true);
    isMouthChosen = true;
    // At z 2 the item lies over swaddleFace.
    mouthPicture = replacePicture(mouthPicture, "mouthPicture", "babyroomscene/fff/%d.png", n, {0.510456f, 0.583154f}, 2);
}

// The voices end with the screen.
void BabyClothScene::onKeyBackClicked() { flow::back(screenName()); }

void BabyClothScene::describeState(StateFields& out) const {
    // Goes back to false when pressNext() swaps the grids.
    addFlag(out, "isSwaddleChosen", isSwaddleChosen);
    addFlag(out, "isMouthChosen", isMouthChosen);
}
