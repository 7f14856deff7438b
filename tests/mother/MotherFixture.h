// A headless game for the feeding and weighing screens, with a chosen mother.
#pragma once

#include <algorithm>
#include <cmath>

#include "screens/front/Selection.h"
#include "support/ScreenFixture.h"

class MotherTest : public ScreenFixture {
protected:
    // A fresh screen of that name for that mother, entered, with the records cleared.
    void open(const char* screen, int mother = 2) {
        Selection::charSelected = mother;
        ScreenFixture::open(screen);
        host().clearRecords();
    }

    // The finger goes down on from, moves to to in steps of at most 10 points
    // (one a frame), and lifts.
    void drag(engine::Vec2 from, engine::Vec2 to) {
        const int steps = std::max(1, static_cast<int>(std::ceil((to - from).length() / 10)));
        host().touchDown(from);
        for (int i = 1; i <= steps; ++i) host().touchMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        host().touchUp(to);
    }
};
