// The ten wardrobe categories: every tap puts on the next picture of the set,
// some taps bring the praise, and using all ten shows the next button.
#include <cstdio>

#include "app/Random.h"
#include "engine/actions/Composites.h"
#include "engine/actions/Tweens.h"
#include "engine/audio/AudioEngine.h"
#include "engine/particles/ParticleSystem.h"
#include "screens/dressup/DressUpScene.h"

using namespace engine;

namespace {

constexpr const char* kSparkle = "sounds/sparkle.wav";

// The counter values, before the tap, that bring the praise.
bool praisedAt(int counter, bool onFirst) {
    switch (counter) {
        case 0:
            return onFirst;
        case 1:
        case 3:
        case 5:
        case 7:
        case 9:
            return true;
        default:
            return false;
    }
}

struct Praise {
    const char* sound;
    // Where it flies in from, as the window's corner less half the picture (0 or 1 each).
    int fromRight, fromTop;
};
// Variant 0 pops up in the middle; the others fly in from a corner.
constexpr Praise kPraises[] = {{"sounds/10 - that's amazing.wav", 0, 0},
                               {"sounds/awesome.wav", 0, 0},
                               {"sounds/15 - Fabulous.wav", 1, 0},
                               {"sounds/Great.wav", 0, 1},
                               {"sounds/WOW.wav", 1, 1}};

}  // namespace

const DressUpScene::Category DressUpScene::kWardrobe[kWearCount] = {
    {"hair", &DressUpScene::hair, &DressUpScene::hairIndex, &DressUpScene::hairUsed, 20, "mommy and baby dressup scene/hairs/%d.png", {0.665417f, 0.70776f}, 3, true},
    {"dress", &DressUpScene::dress, &DressUpScene::dressIndex, &DressUpScene::dressUsed, 14, "mommy and baby dressup scene/dress/%d.png", {0.600169f, 0.301723f}, 0, true},
    {"momGlasses", &DressUpScene::momGlasses, &DressUpScene::momGlassesIndex, &DressUpScene::momGlassesUsed, 10, "mommy and baby dressup scene/glasses 2/%d.png", {0.656042f, 0.743827f}, 2, true},
    {"bracelet", &DressUpScene::bracelet, &DressUpScene::braceletIndex, &DressUpScene::braceletUsed, 20, "mommy and baby dressup scene/braslate/%d.png", {0.640417f, 0.318827f}, 3, true},
    // The first necklace comes without praise.
    {"necklace", &DressUpScene::necklace, &DressUpScene::necklaceIndex, &DressUpScene::necklaceUsed, 13, "mommy and baby dressup scene/necklace/%d.png", {0.671667f, 0.556327f}, 1, false},
    {"cap", &DressUpScene::cap, &DressUpScene::capIndex, &DressUpScene::capUsed, 10, "mommy and baby dressup scene/baby cap/%d.png", {0.290417f, 0.610494f}, 3, true},
    // A new shirt goes over the starting one's z-order 2.
    {"shirt", &DressUpScene::shirt, &DressUpScene::shirtIndex, &DressUpScene::shirtUsed, 10, "mommy and baby dressup scene/baby shirts/%d.png", {0.387669f, 0.411553f}, 3, true},
    {"childGlasses", &DressUpScene::childGlasses, &DressUpScene::childGlassesIndex, &DressUpScene::childGlassesUsed, 10, "mommy and baby dressup scene/glasses/%d.png", {0.305521f, 0.533541f}, 2, true},
    {"diaper", &DressUpScene::diaper, &DressUpScene::diaperIndex, &DressUpScene::diaperUsed, 10, "mommy and baby dressup scene/diaper/%d.png", {0.431042f, 0.360494f}, 3, true},
    {"toy", &DressUpScene::toy, &DressUpScene::toyIndex, &DressUpScene::toyUsed, 10, "mommy and baby dressup scene/toys/%d.png", {0.555782f, 0.524491f}, 3, true},
};

void DressUpScene::showHairs() { putOn(kWardrobe[Hair]); }
void DressUpScene::showDresses() { putOn(kWardrobe[Dress]); }
void DressUpScene::showMomGlasses() { putOn(kWardrobe[MomGlasses]); }
void DressUpScene::showBrac() { putOn(kWardrobe[Bracelet]); }
void DressUpScene::showNecklace() { putOn(kWardrobe[Necklace]); }
void DressUpScene::showCap() { putOn(kWardrobe[Cap]); }
void DressUpScene::showShirt() { putOn(kWardrobe[Shirt]); }
void DressUpScene::showChildGlasses() { putOn(kWardrobe[ChildGlasses]); }
void DressUpScene::showDiaper() { putOn(kWardrobe[Diaper]); }
void DressUpScene::showToys() { putOn(kWardrobe[Toy]); }

void DressUpScene::putOn(const Category& category) {
    AudioEngine::getInstance()->playEffect(kSparkle);
    int& counter = this->*category.index;
    if (praisedAt(counter, category.praiseOnFirst)) createEffect();
    // The counter still holds the last number here, so picture 1 of a later round comes unpraised.
    if (counter == category.count) counter = 0;
    this->*category.used = 1;
    ++counter;

    Sprite*& worn = this->*category.sprite;
    worn->removeFromParent();
    char file[64];
    std::snprintf(file, sizeof file, category.pattern, counter);
    worn = build({.name = category.name, .file = file, .at = category.at, .z = category.z});

    if (everyCategoryUsed()) {
        AudioEngine::getInstance()->playEffect(kSparkle);
        // Marks the set as seen: the test passes again only after the next cap.
        capUsed = 9;
        nextButton->setVisible(true);
        nextButton->setTag(1);
    }
}

bool DressUpScene::everyCategoryUsed() const {
    for (const Category& category : kWardrobe)
        if (this->*category.used != 1) return false;
    return true;
}

void DressUpScene::createEffect() {
    stars->resetSystem();
    if (praisePicture) praisePicture->removeFromParent();

    const int variant = static_cast<int>(100 * randomUnit()) % 5;
    char file[48];
    std::snprintf(file, sizeof file, "mommy and baby dressup scene/%d.png", variant + 1);
    praisePicture = build({.name = "praisePicture", .file = file, .z = 10});
    const Size size = praisePicture->getContentSize();
    praisePicture->setPosition(variant == 0 ? w(0.5f, 0.5f) : Vec2(-size.width / 2, -size.height / 2));

    smileFace->setVisible(true);
    neutralFace->setVisible(false);

    const Praise& praise = kPraises[variant];
    if (variant == 0) {
        praisePicture->setScale(0);
        praisePicture->runAction(Sequence::create({ScaleTo::create(0.2f, 1), ScaleTo::create(0.2f, 0.5f),
                                                   ScaleTo::create(0.2f, 1), DelayTime::create(0.25f),
                                                   ScaleTo::create(0.2f, 0)}));
    } else {
        // In from a corner, then the same bounce, pause and shrink to nothing.
        const Vec2 corner{static_cast<float>(praise.fromRight) * (windowSize.width - size.width / 2),
                          static_cast<float>(praise.fromTop) * (windowSize.height - size.height / 2)};
        praisePicture->runAction(Sequence::create({MoveTo::create(0, corner), MoveTo::create(0.2f, w(0.5f, 0.5f)),
                                                   ScaleTo::create(0.2f, 0.5f), ScaleTo::create(0.2f, 1),
                                                   DelayTime::create(0.25f), ScaleTo::create(0.2f, 0)}));
    }
    AudioEngine::getInstance()->playEffect(praise.sound);
}
