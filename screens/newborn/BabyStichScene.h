// Taping the newborn's wound: the tray and the tape rise from below, a
// pulsing point marks the spot, and the child drags the tape onto it. The
// tape slides into place, the baby laughs and a pulsing next button leads to
// the treatment.
#pragma once

#include <vector>

#include "app/Screen.h"

namespace engine {
class ParticleSystem;
}

class BabyStichScene : public Screen<BabyStichScene> {
public:
    const char* screenName() const override { return "BabyStichScene"; }
    void describeState(StateFields& out) const override;

    bool init() override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;
    void onKeyBackClicked() override;

    // The tape has slid into place.
    void end();

private:
    void placeTape();

    engine::Sprite* background = nullptr;
    engine::Sprite* eyeInside = nullptr;
    engine::Sprite* eyeBall = nullptr;
    engine::Sprite* baby = nullptr;
    engine::Sprite* m2Picture = nullptr;
    engine::Sprite* dirt = nullptr;
    engine::Sprite* tray = nullptr;
    engine::Sprite* nextButton = nullptr;
    engine::Sprite* tape = nullptr;
    engine::Sprite* marker = nullptr;
    engine::Sprite* tapeTarget = nullptr;
    engine::ParticleSystem* sparkles = nullptr;
    bool isTapeAvailable = false;
    bool isDraggingTape = false;
};
