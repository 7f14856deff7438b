// Timed actions: the base classes.
//
// An action is started on its target when it is run (start values are read
// then) and first stepped in the next tick. step(dt) advances it and returns
// the time left over past its end once it is done (so a sequence can hand it
// to the next step), or a negative number while it still runs.
#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr double kRunning = -1;

    virtual void startWithTarget(Node* target);
    // Ends the action where it stands; a stopped action does nothing more.
    virtual void stop() { done_ = true; }
    virtual double step(double dt) = 0;
    bool isDone() const { return done_; }
    Node* getTarget() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    Node* target_ = nullptr;
    bool done_ = false;
    int tag_ = -1;
};

class FiniteTimeAction : public Action {
public:
    double getDuration() const { return duration_; }

protected:
    double duration_ = 0;
};

// A tween over a duration: update(t) sets the target for t in [0, 1], and
// update(1) puts it exactly on its end value.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    double step(double dt) override;
    virtual void update(float t) = 0;
    double getElapsed() const { return elapsed_; }

protected:
    explicit ActionInterval(double duration = 0) { duration_ = duration < 0 ? 0 : duration; }
    double elapsed_ = 0;
};

// Happens at once when stepped, handing the whole step on.
class ActionInstant : public FiniteTimeAction {
public:
    double step(double dt) override;

protected:
    virtual void fire() = 0;
};

}  // namespace engine
