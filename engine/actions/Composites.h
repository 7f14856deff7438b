// Actions made of actions: one after another, side by side, forever.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Runs its steps in order; time left over by one step goes to the next, so a
// step of no length and the call-back after it run in the same tick.
class Sequence : public FiniteTimeAction {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> steps);
    void startWithTarget(Node* target) override;
    void stop() override;
    double step(double dt) override;

private:
    Sequence() = default;
    std::vector<RefPtr<FiniteTimeAction>> steps_;
    size_t current_ = 0;
};

// Runs its parts side by side; done when the longest is.
class Spawn : public FiniteTimeAction {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> parts);
    void startWithTarget(Node* target) override;
    void stop() override;
    double step(double dt) override;

private:
    Spawn() = default;
    std::vector<RefPtr<FiniteTimeAction>> parts_;
    double elapsed_ = 0;
};

// Restarts its body whenever it ends, carrying the leftover time into the next
// round; a body of no length runs at most once a tick.
class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* body);
    void startWithTarget(Node* target) override;
    void stop() override;
    double step(double dt) override;

private:
    RepeatForever() = default;
    RefPtr<FiniteTimeAction> body_;
};

}  // namespace engine
