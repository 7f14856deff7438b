/*
 * Sets up the dressing table's pictures, music and counters, then turns each touch into a wardrobe
 * change, a menu movement or the step to the next screen. A touch on an icon is led by the icon's
 * tag to the matching show method. A touch on a corner button disarms that button and starts a
 * fold, and only the end of the fold rearms it and flips the menu's open flag. That flag therefore
 * tells where the menu stood before the running movement, and both the icon taps and the direction
 * of the next fold rely on it.
 */
#include "screens/dressup/DressUpScene.h"

#include <cstdio>

#include "app/ChosenMother.h"
#include "app/Flow.h"
#include "app/SoundEffects.h"
#include "engine/actions/Callbacks.h"
#include "engine/actions/Composites.h"
#include "engine/actions/Tweens.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/particles/KeptParticleFiles.h"
#include "engine/particles/ParticleSystem.h"
#include "screens/dressup/StarBurst.h"

using namespace engine;

namespace {

// The icon files, the column heights and both tables of show methods are sized by this number.
// Raising it alone would leave a height of 0 and a null method pointer in the new places.
constexpr int kIcons = 5;
// Where the icons wait, stacked under their button, and the column they spread to.
constexpr Vec2 kMomStack{0.09375f, 0.827083f};
constexpr Vec2 kChildStack{0.91875f, 0.827083f};
constexpr float kMomSpreadX = 0.084375f, kChildSpreadX = 0.915625f;
// Heights are fractions of the window, from top to bottom: in a window 480 high the first icon
// stops at about 343 points.
constexpr float kSpreadY[kIcons] = {0.714583f, 0.566667f, 0.408333f, 0.245833f, 0.089583f};
// Each icon starts 0.1 s after the one before; with its 0.7 s of moving and
// squashing the whole fold takes 1.1 s.
constexpr float kIconDelay = 0.1f, kIconMove = 0.5f, kIconSquash = 0.1f;

// Pictures not worn yet wait outside the window.
constexpr Vec2 kParked{2.600169f, 0.42822f};
// Gives the sprites of things not worn yet a real picture, so that they exist from the start;
// parked at 2.6 window widths, it is not seen.
constexpr const char* kPlaceholder = "mommy and baby dressup scene/model/hand-2.png";

// By then the pictures decoded ahead for this screen are up, and its frames
// have time to spare. The photo screen's star burst is read in a frame of its own.
constexpr float kPhotoTargetDelay = 0.5f;
constexpr float kPhotoSparklesDelay = 1.0f;

}  // namespace

bool DressUpScene::init() {
    if (!ScreenLayer::init()) return false;
    // The layout comes before keys and touches are switched on, because the touch handler uses the
    // sprites without testing them for null.
    buildLayout();
    setKeypadEnabled(true);
    AudioEngine* audio = AudioEngine::getInstance();
    audio->stopBackgroundMusic();
    audio->playBackgroundMusic(sounds::kDressingMusic, true);
    // The table holds pointers to members, so this loop clears the index and the used mark of each
    // category without naming them.
    for (const Category& category : kWardrobe) {
        this->*category.index = 0;
        this->*category.used = 0;
    }
    isMomMenuOpen = isChildMenuOpen = false;
    isMomButtonArmed = isChildButtonArmed = true;
    setTouchEnabled(true);
    // The two delays run side by side, not one after the other: the photo target is prepared at
    // 0.5 s and the particle file at 1 s.
    runAction(Sequence::create({DelayTime::create(kPhotoTargetDelay), CallFunc::create([this] { preparePhotoTarget(); })}));
    runAction(Sequence::create({DelayTime::create(kPhotoSparklesDelay), CallFunc::create([] { keepParticleFile(kPhotoSparkles); })}));
    return true;
}

void DressUpScene::buildLayout() {
    build({.member = &background, .name = "background", .file = "mommy and baby dressup scene/bg.png", .inPoints = true});
    const Size backgroundSize = background->getContentSize();
    // Half of the picture's own size, not of the window's, so the placement follows the picture
    // when the two differ.
    background->setPosition(backgroundSize.width / 2, backgroundSize.height / 2);
    childIcons = buildIcons("childIcons", "mommy and baby dressup scene/baby/%d.png", kChildStack);
    momIcons = buildIcons("momIcons", "mommy and baby dressup scene/mommy/%d.png", kMomStack);

    char hairFile[64];
    // The hair is the one wardrobe picture here chosen at run time: it follows the chosen mother,
    // so mother 2 starts with hairs/2.png.
    std::snprintf(hairFile, sizeof hairFile, "mommy and baby dressup scene/hairs/%d.png", game::chosenMother());
    // The three faces share one place and only the neutral one starts visible, so changing the
    // expression is a matter of visibility. The buttons' z of 14 puts them above the icons' 13,
    // which hides the folded stacks.
    build({
        {.member = &momButton, .name = "momButton", .file = "mommy and baby dressup scene/mommy/22.png", .at = {0.100169f, 0.826137f}, .z = 14, .scaleX = 1.3f, .scaleY = 1.3f},
        {.member = &childButton, .name = "childButton", .file = "mommy and baby dressup scene/baby/11.png", .at = {0.900169f, 0.826137f}, .z = 14, .scaleX = 1.3f, .scaleY = 1.3f},
        {.member = &momBody, .name = "momBody", .file = "mommy and baby dressup scene/model/body.png", .at = {0.587669f, 0.426137f}},
        {.member = &dress, .name = "dress", .file = "mommy and baby dressup scene/dress/1.png", .at = {0.600169f, 0.301723f}},
        {.member = &childBody, .name = "childBody", .file = "mommy and baby dressup scene/model/body-2.png", .at = {0.378294f, 0.399054f}, .z = 1},
        {.member = &shirt, .name = "shirt", .file = "mommy and baby dressup scene/baby shirts/2.png", .at = {0.387669f, 0.411553f}, .z = 2},
        {.member = &modelMouth, .name = "modelMouth", .file = "mommy and baby dressup scene/model/mouth.png", .at = {0.375169f, 0.401137f}, .z = 2},
        {.member = &sadFace, .name = "sadFace", .file = "mommy and baby dressup scene/model/sad.png", .at = {0.375169f, 0.401137f}, .z = 2, .visible = false},
        {.member = &neutralFace, .name = "neutralFace", .file = "mommy and baby dressup scene/model/simple.png", .at = {0.375169f, 0.401137f}, .z = 2},
        {.member = &smileFace, .name = "smileFace", .file = "mommy and baby dressup scene/model/smile.png", .at = {0.375169f, 0.401137f}, .z = 2, .visible = false},
        {.member = &momHand1, .name = "momHand1", .file = "mommy and baby dressup scene/model/hand-1.png", .at = {0.612669f, 0.405304f}, .z = 4},
        {.member = &momHand2, .name = "momHand2", .file = "mommy and baby dressup scene/model/hand-2.png", .at = {0.600169f, 0.42822f}, .z = 2},
        {.member = &bracelet, .name = "bracelet", .file = kPlaceholder, .at = kParked, .z = 2},
        {.member = &necklace, .name = "necklace", .file = kPlaceholder, .at = kParked, .z = 2},
        {.member = &momGlasses, .name = "momGlasses", .file = kPlaceholder, .at = kParked, .z = 2},
        {.member = &childGlasses, .name = "childGlasses", .file = kPlaceholder, .at = kParked, .z = 2},
        {.member = &diaper, .name = "diaper", .file = kPlaceholder, .at = kParked, .z = 2},
        {.member = &toy, .name = "toy", .file = kPlaceholder, .at = kParked, .z = 2},
        {.member = &hair, .name = "hair", .file = hairFile, .at = {0.665417f, 0.70776f}, .z = 3},
        {.member = &cap, .name = "cap", .file = kPlaceholder, .at = kParked, .z = 2},
        {.member = &nextButton, .name = "nextButton", .file = "checkup scene/next.png", .at = {0.37625f, 0.820416f}, .z = 3, .visible = false},
    });
    // The pulse runs from the start even though the button is hidden, so showing it is enough to
    // have it moving. One round takes two seconds.
    nextButton->runAction(RepeatForever::create(Sequence::create({ScaleTo::create(1, 0.8f), ScaleTo::create(1, 1.0f)})));
    stars = addStarBurst(this, kClothStars, "stars");
    // Stopped straight after it is made, so the screen does not open with a burst.
    stars->stopSystem();
}

RefPtr<RefArray<Sprite>> DressUpScene::buildIcons(const char* name, const char* pattern, Vec2 stack) {
    RefPtr<RefArray<Sprite>> icons = RefArray<Sprite>::createWithCapacity(kIcons);
    // Counting from 1 matches the file names and the tags, while the member name counts from 0:
    // for i = 3 the mother's icon is 3.png, momIcons[2], with tag 3.
    for (int i = 1; i <= kIcons; ++i) {
        char file[64], member[32];
        // The pattern must hold exactly one %d, as the number is the only argument passed.
        std::snprintf(file, sizeof file, pattern, i);
        std::snprintf(member, sizeof member, "%s[%d]", name, i - 1);
        icons->add(build({.name = member, .file = file, .at = stack, .z = 13, .tag = i}));
    }
    return icons;
}

void DressUpScene::onTouchesBegan(const std::vector<Touch*>& touches) {
    const Vec2 p = touchPoint(touches);
    if (nextButton->isVisible() && hits(nextButton, p)) {
        // The picture has to be taken before moving on, while this screen is still the one
        // showing.
        takeScreenShot();
        flow::moveOn(flow::Move::DressUpSceneNext);
    }
    // The order is that of the icon tags: the child's icon 1 calls showCap and icon 5 showToys.
    // Reordering the icon files means reordering this table.
    static constexpr void (DressUpScene::*kChildShows[kIcons])() = {
        &DressUpScene::showCap, &DressUpScene::showShirt, &DressUpScene::showChildGlasses, &DressUpScene::showDiaper,
        &DressUpScene::showToys};
    static constexpr void (DressUpScene::*kMomShows[kIcons])() = {
        &DressUpScene::showHairs, &DressUpScene::showDresses, &DressUpScene::showMomGlasses, &DressUpScene::showBrac,
        &DressUpScene::showNecklace};
    // The open flags change only when a fold ends. While a menu spreads, its icons are not yet
    // tested; while it folds back, those that have not reached the stack still answer.
    if (isChildMenuOpen) tapIcons(childIcons.get(), kChildStack, kChildShows, p);
    if (isMomMenuOpen) tapIcons(momIcons.get(), kMomStack, kMomShows, p);

    // While the mother's menu folds, neither button reacts.
    if (!isMomButtonArmed) return;
    if (hits(momButton, p)) {
        // Disarmed before the fold starts, since a second fold over a running one would give the
        // icons two movements at once.
        isMomButtonArmed = false;
        fold(momIcons.get(), isMomMenuOpen, kMomStack, kMomSpreadX, [this] { momClick(); });
    }
    // The child's fold holds back only its own button; the mother's menu can still be opened or
    // closed meanwhile.
    if (isChildButtonArmed && hits(childButton, p)) {
        isChildButtonArmed = false;
        fold(childIcons.get(), isChildMenuOpen, kChildStack, kChildSpreadX, [this] { childClick(); });
    }
}

void DressUpScene::tapIcons(RefArray<Sprite>* icons, Vec2 stack, void (DressUpScene::*const shows[])(), Vec2 p) {
    // Made by the same conversion of the same constants as the fold's target, so the exact
    // comparison below holds once an icon is back in the stack.
    const Vec2 stacked = w(stack.x, stack.y);
    for (Sprite* icon : *icons) {
        // Icons still under the button, or hidden for the picture, do not count.
        if (!icon->isVisible() || icon->getPosition() == stacked) continue;
        // Tags start at 1 and the table at 0. The loop does not stop at a hit, so icons that
        // overlap under the finger would each answer.
        if (hits(icon, p)) (this->*shows[icon->getTag() - 1])();
    }
}

// The open argument is the state before the movement: true brings the icons home, false spreads
// them. The caller's flag is not touched here; flipping it is left to done.
void DressUpScene::fold(RefArray<Sprite>* icons, bool open, Vec2 stack, float spreadX, std::function<void()> done) {
    for (int k = 0; k < kIcons; ++k) {
        const Vec2 target = open ? w(stack.x, stack.y) : w(spreadX, kSpreadY[k]);
        Sequence* steps = Sequence::create({DelayTime::create(kIconDelay * static_cast<float>(k)),
                                            MoveTo::create(kIconMove, target), ScaleTo::create(kIconSquash, 1, 0.6f),
                                            ScaleTo::create(kIconSquash, 1, 1)});
        // Only the last icon carries the callback. It starts latest, at 0.4 s, and needs 0.7 s, so
        // when done runs at 1.1 s the other icons are already at rest.
        icons->at(k)->runAction(k + 1 < kIcons ? static_cast<Action*>(steps)
                                               : Sequence::create({steps, CallFunc::create(done)}));
    }
}

void DressUpScene::momClick() {
    isMomButtonArmed = true;
    // Flipping the flag is what makes the next fold go the other way, so this must run once per
    // fold.
    isMomMenuOpen = !isMomMenuOpen;
}

void DressUpScene::childClick() {
    isChildButtonArmed = true;
    isChildMenuOpen = !isChildMenuOpen;
}

void DressUpScene::onKeyBackClicked() {
    log("showing startapp interstial here.....");
    flow::back(screenName());
}

void DressUpScene::describeState(StateFields& out) const {
    addFlag(out, "isMomMenuOpen", isMomMenuOpen);
    addFlag(out, "isChildMenuOpen", isChildMenuOpen);
    addFlag(out, "isMomButtonArmed", isMomButtonArmed);
    addFlag(out, "isChildButtonArmed", isChildButtonArmed);
    // A target is made only some time after opening, so this reads false at first.
    addFlag(out, "photoTargetReady", static_cast<bool>(photoTarget));
    for (const Category& category : kWardrobe) {
        // The names are put together from the category's name: "hair" gives hairIndex and
        // hairUsed.
        addCounter(out, std::string(category.name) + "Index", this->*category.index);
        addCounter(out, std::string(category.name) + "Used", this->*category.used);
    }
}
