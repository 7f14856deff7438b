// The dress-up screen: mother and baby side by side, two folding menus of
// category icons in the upper corners, and ten numbered sets of pictures that
// each tap on an icon cycles through. Once every category has been used the
// next button pulses; touching it saves the dressed-up pair as a picture and
// leads on to the photo screen.
#pragma once

#include <functional>
#include <vector>

#include "app/Screen.h"
#include "engine/base/RefArray.h"
#include "engine/base/RefPtr.h"
#include "engine/render/RenderTexture.h"

namespace engine {
class ParticleSystem;
}

class DressUpScene : public Screen<DressUpScene> {
public:
    bool init() override;
    const char* screenName() const override { return "DressUpScene"; }
    void describeState(StateFields& out) const override;

    void onKeyBackClicked() override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;

    void showHairs();
    void showDresses();
    void showMomGlasses();
    void showBrac();
    void showNecklace();
    void showCap();
    void showShirt();
    void showChildGlasses();
    void showDiaper();
    void showToys();
    void createEffect();
    void momClick();
    void childClick();
    void takeScreenShot();

private:
    // One wardrobe category: its picture set, where the worn picture sits,
    // and the members that keep it, its counter and its used mark.
    struct Category {
        const char* name;  // the sprite's member name; counter and mark add "Index" and "Used"
        engine::Sprite* DressUpScene::*sprite;
        int DressUpScene::*index;
        int DressUpScene::*used;
        int count;
        const char* pattern;
        engine::Vec2 at;
        int z;
        bool praiseOnFirst;
    };
    enum Wear { Hair,
                Dress,
                MomGlasses,
                Bracelet,
                Necklace,
                Cap,
                Shirt,
                ChildGlasses,
                Diaper,
                Toy,
                kWearCount };
    static const Category kWardrobe[kWearCount];

    void buildLayout();
    engine::RefPtr<engine::RefArray<engine::Sprite>> buildIcons(const char* name, const char* pattern, engine::Vec2 stack);
    void putOn(const Category& category);
    bool everyCategoryUsed() const;
    // Taps on the icons of an open menu that have left the stack.
    void tapIcons(engine::RefArray<engine::Sprite>* icons, engine::Vec2 stack, void (DressUpScene::*const shows[])(),
                  engine::Vec2 p);
    // Spreads the icons down the edge, or folds them back under the button.
    void fold(engine::RefArray<engine::Sprite>* icons, bool open, engine::Vec2 stack, float spreadX,
              std::function<void()> done);
    void hideAllButTheModels();
    // Made a moment after the screen opens, so that the tap's frame does not
    // allocate and clear a window-sized picture.
    void preparePhotoTarget();
    engine::RenderTexture* newPhotoTarget() const;

    engine::Sprite* background = nullptr;
    engine::RefPtr<engine::RefArray<engine::Sprite>> momIcons;
    engine::RefPtr<engine::RefArray<engine::Sprite>> childIcons;
    engine::Sprite* momButton = nullptr;
    engine::Sprite* childButton = nullptr;
    bool isMomMenuOpen = false;
    bool isChildMenuOpen = false;
    bool isMomButtonArmed = false;
    bool isChildButtonArmed = false;

    engine::Sprite* momBody = nullptr;
    engine::Sprite* childBody = nullptr;
    engine::Sprite* modelMouth = nullptr;
    engine::Sprite* sadFace = nullptr;
    engine::Sprite* neutralFace = nullptr;
    engine::Sprite* smileFace = nullptr;
    engine::Sprite* momHand1 = nullptr;
    engine::Sprite* momHand2 = nullptr;

    engine::Sprite* hair = nullptr;
    engine::Sprite* dress = nullptr;
    engine::Sprite* momGlasses = nullptr;
    engine::Sprite* bracelet = nullptr;
    engine::Sprite* necklace = nullptr;
    engine::Sprite* cap = nullptr;
    engine::Sprite* shirt = nullptr;
    engine::Sprite* childGlasses = nullptr;
    engine::Sprite* diaper = nullptr;
    engine::Sprite* toy = nullptr;

    int hairIndex = 0, dressIndex = 0, momGlassesIndex = 0, braceletIndex = 0, necklaceIndex = 0;
    int capIndex = 0, shirtIndex = 0, childGlassesIndex = 0, diaperIndex = 0, toyIndex = 0;
    int hairUsed = 0, dressUsed = 0, momGlassesUsed = 0, braceletUsed = 0, necklaceUsed = 0;
    int capUsed = 0, shirtUsed = 0, childGlassesUsed = 0, diaperUsed = 0, toyUsed = 0;

    engine::Sprite* praisePicture = nullptr;
    engine::ParticleSystem* stars = nullptr;
    engine::Sprite* nextButton = nullptr;
    // Clear, for the next photo; each photo takes its own, as the last one is
    // still shown and read back.
    engine::RefPtr<engine::RenderTexture> photoTarget;
};
