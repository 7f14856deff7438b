// The character selection: three expectant mothers on a small carousel.
// Dragging the front mother sideways and letting go turns it by one place;
// tapping her chooses her and starts the game proper.
#pragma once

#include <vector>

#include "app/Screen.h"
#include "engine/base/RefArray.h"
#include "engine/base/RefPtr.h"

class Selection : public Screen<Selection> {
public:
    // The chosen mother, 1 to 3: the number of her picture "selection/%d.png".
    // The game-wide choice itself (app/ChosenMother.h), under the selection's name.
    static int& charSelected;

    bool init() override;
    const char* screenName() const override { return "Selection"; }
    void describeState(StateFields& out) const override;

    void ShowAd();
    void onKeyBackClicked() override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;

private:
    void choose(int index);
    // step +1 turns forward (the one behind left comes to the front), -1 backward.
    void turn(engine::Sprite* front, int step);
    // z-orders and flips for the arrangement carouselCount gives.
    void arrange();

    engine::Sprite* titleText = nullptr;
    engine::RefPtr<engine::RefArray<engine::Sprite>> characters;
    int carouselCount = 0;
    engine::Vec2 touchStart;
    engine::Vec2 touchEnd;
};
