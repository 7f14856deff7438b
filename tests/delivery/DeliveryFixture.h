// The delivery's screens with the three route statics back at their launch
// values, plus the touch drivers that play the surgery's steps the way a
// child would.
#pragma once

#include <string>

#include "screens/delivery/BabyScene.h"
#include "screens/delivery/SurgeryScene.h"
#include "support/ScreenFixture.h"

class DeliveryTest : public ScreenFixture {
protected:
    void SetUp() override {
        BabyScene::screen = 0;
        SurgeryScene::game = 0;
        SurgeryScene::operation = 0;
        ScreenFixture::SetUp();
    }

    // Where the finger must be so that a child at local point of the held
    // node lands on target, the node's position being the finger.
    engine::Vec2 fingerFor(const std::string& held, engine::Vec2 childPoint, engine::Vec2 target) {
        engine::Sprite* node = sprite(held);
        const engine::Vec2 offset = node->convertToWorldSpace(childPoint) - node->getPosition();
        return target - offset;
    }

    // The first visit's steps, each from the moment the one before has ended.
    void markTheCut();
    void disinfect();
    void cutTheLines();
    void removeTheBlood();
    void spreadTheCut();
    void clampTheWound();
    // The newborn's cord, from the build to the scissors' last move.
    void clampAndCutTheCord();
    // The second visit: the finger that puts the middle of the needle on
    // stitch point i, and all ten stitches, each once the needle has turned.
    engine::Vec2 fingerForStitch(int i);
    void stitchTheCut();
};
