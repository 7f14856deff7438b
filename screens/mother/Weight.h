// The weighing screen: a hand shows the way, the child drags the mother onto
// the scale, the dial slides in and its needle swings over; then the next
// button leads to the check-up.
#pragma once

#include "app/Screen.h"
#include "engine/actions/Tweens.h"

namespace engine {
class ParticleSystem;
}

class Weight : public Screen<Weight> {
public:
    const char* screenName() const override { return "Weight"; }

    bool init() override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;
    void onKeyBackClicked() override;

    void showParticle();
    // The weighing is over: the dial leaves and the next button shows.
    void weightvalue();

private:
    void showTheWay();
    void putOnScale();

    engine::Sprite* mother = nullptr;
    engine::Sprite* scaleMachine = nullptr;
    engine::Sprite* meter = nullptr;
    engine::Sprite* needle = nullptr;
    engine::Sprite* guideHand = nullptr;
    engine::Sprite* nextButton = nullptr;
    engine::ParticleSystem* sparkles = nullptr;
    engine::BezierConfig handPath;
};
