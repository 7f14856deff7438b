// A soft glow that pulses under the tool a child should use next, for steps
// that show no hint of their own. It comes once 4 s have passed without a
// touch and without a new step, and goes at the first touch.
//
// The glow is a node of its own, a child of the tool drawn before everything
// else in it: the tool's place, scale, tag, opacity and box never change, and
// no touch is ever tested against the glow.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/ScreenLayer.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class IdleHint {
public:
    // How long the screen waits, in seconds.
    static constexpr float kIdleSeconds = 4;

    // Builds the glow and its clock in the screen and starts the clock.
    // tools: every tool the screen may hint, by node name, for the state dump.
    // nextTool: the tool the waiting step is played with, or null while none waits.
    void attach(engine::Node* screen, std::initializer_list<const char*> tools,
                std::function<engine::Node*()> nextTool);

    // The glow goes; no clock runs while the finger is down.
    void touchBegan();
    void touchEnded();
    // A step got ready without a touch: the wait starts again.
    void stepArmed();

    // "hintGlow.TOOL" for every tool: 1 while the glow shows under it.
    void describe(StateFields& out) const;

private:
    void restartClock();
    void hide();
    void showUnder(engine::Node* tool);

    engine::Sprite* glow_ = nullptr;
    engine::Node* clock_ = nullptr;
    std::vector<std::string> tools_;
    std::function<engine::Node*()> nextTool_;
    bool fingerDown_ = false;
};
