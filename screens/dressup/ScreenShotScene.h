// The photo screen, last of the chain: the picture the dress-up screen saved,
// over a photo backdrop, with a star burst; home leads back to the character
// selection, and two buttons open our store pages.
#pragma once

#include <vector>

#include "app/Screen.h"

namespace engine {
class ParticleSystem;
}

class ScreenShotScene : public Screen<ScreenShotScene> {
public:
    bool init() override;
    const char* screenName() const override { return "ScreenShotScene"; }

    void ShowAd();
    void onKeyBackClicked() override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;

private:
    void buildPhoto();

    engine::Sprite* photo = nullptr;
    engine::Sprite* backdrop = nullptr;
    engine::Sprite* homeButton = nullptr;
    engine::Sprite* rateButton = nullptr;
    engine::Sprite* moreGamesButton = nullptr;
    engine::ParticleSystem* sparkles = nullptr;
};
