// Swaddling the newborn: a row of five swaddles along the bottom; the chosen
// one wraps the baby and a next button swaps the row for five mouth items;
// the chosen item goes on the baby's face and the button then leads to the
// dress-up. A baby voice and a mother's voice repeat every 7 s and 9 s until
// the player leaves by that button.
#pragma once

#include <vector>

#include "app/Screen.h"
#include "engine/base/RefArray.h"
#include "engine/base/RefPtr.h"

namespace engine {
class ParticleSystem;
}

class BabyClothScene : public Screen<BabyClothScene> {
public:
    static constexpr int kGridSize = 5;

    const char* screenName() const override { return "BabyClothScene"; }
    void describeState(StateFields& out) const override;

    bool init() override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onKeyBackClicked() override;

    void childsound();
    void mamasound();
    // Swaddle or mouth item number n (1 to 5) goes on the baby.
    void removegridswaddle(int n);
    void removegridmouth(int n);

private:
    engine::RefPtr<engine::RefArray<engine::Sprite>> buildGrid(const char* pattern, const char* name, bool visible);
    void pressNext();
    // Every visible thumbnail of the grid under p, in order, calls choose with its tag.
    void touchGrid(engine::RefArray<engine::Sprite>* grid, engine::Vec2 p, void (BabyClothScene::*choose)(int));
    // Hides the sleepy face and bursts the sparkles for a choice.
    void celebrateChoice();
    // The previous picture leaves the layer; a new one takes its place.
    engine::Sprite* replacePicture(engine::Sprite* old, const char* name, const char* pattern, int n, engine::Vec2 at, int z);

    engine::Sprite* background = nullptr;
    engine::Sprite* eyeInside = nullptr;
    engine::Sprite* eyeBall = nullptr;
    engine::Sprite* baby = nullptr;
    engine::Sprite* eyelid = nullptr;
    engine::Sprite* m1Picture = nullptr;
    engine::Sprite* m2Picture = nullptr;
    engine::Sprite* swaddleFace = nullptr;
    engine::Sprite* swaddlePicture = nullptr;
    engine::Sprite* mouthPicture = nullptr;
    engine::RefPtr<engine::RefArray<engine::Sprite>> swaddleGrid;
    engine::RefPtr<engine::RefArray<engine::Sprite>> mouthGrid;
    engine::Sprite* nextButton = nullptr;
    engine::ParticleSystem* sparkles = nullptr;
    bool isSwaddleChosen = false;
    bool isMouthChosen = false;
};
