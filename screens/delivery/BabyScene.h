// The newborn on the stage, visited twice in one pass of the chain. First
// layout: clamp the cord twice and cut it, then back to the surgery. Second
// layout: tap the germ spot, which a close-up picture flies to, then the
// germ-killing screen.
#pragma once

#include <vector>

#include "app/IdleHint.h"
#include "app/Screen.h"

namespace engine {
class ParticleSystem;
}

class BabyScene : public Screen<BabyScene> {
public:
    // 1 once the newborn has been seen; the surgery then builds its closing.
    static int screen;

    const char* screenName() const override { return "BabyScene"; }
    void describeState(StateFields& out) const override;

    bool init() override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;
    void onKeyBackClicked() override;

private:
    void buildCommon();
    void buildCord();
    void buildGermSpot();
    void tapGermSpot();
    void dragClampOne(engine::Vec2 p);
    void dragClampTwo(engine::Vec2 p);
    void dragScissors(engine::Vec2 p);
    // The tool of the step that waits for the child now, if any.
    engine::Node* toolToUseNext() const;

    void picker1();
    void picker2();
    void scissor();
    void scissor1();
    void germGame();

    engine::Sprite* background = nullptr;
    engine::Sprite* baby = nullptr;
    engine::Sprite* dirt = nullptr;
    engine::Sprite* tray = nullptr;
    engine::Sprite* eyeInside = nullptr;
    engine::Sprite* eyeBall = nullptr;
    engine::Sprite* eyelid = nullptr;
    engine::Sprite* m1Picture = nullptr;
    engine::Sprite* m2Picture = nullptr;
    engine::Sprite* m3Picture = nullptr;
    engine::Sprite* cord = nullptr;
    engine::Sprite* clampOne = nullptr;
    engine::Sprite* clampTwo = nullptr;
    engine::Sprite* clampOnePlaced = nullptr;
    engine::Sprite* clampTwoPlaced = nullptr;
    engine::Sprite* scissors = nullptr;
    engine::Sprite* scissorsBlade = nullptr;
    engine::Sprite* cutPoint = nullptr;
    engine::Sprite* cutScissors = nullptr;
    engine::Sprite* marker = nullptr;
    engine::Sprite* germSpot = nullptr;
    engine::Sprite* zoomInPicture = nullptr;
    engine::Sprite* hand = nullptr;
    engine::ParticleSystem* sparkles = nullptr;
    IdleHint idleHint;

    bool isClampOneAvailable = false;
    bool isClampTwoAvailable = false;
    bool isScissorsAvailable = false;
    bool isDraggingClampOne = false;
    bool isDraggingClampTwo = false;
    bool isDraggingScissors = false;
};
