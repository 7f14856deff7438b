// Easing wrappers: the inner tween sees eased time.
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Base of the easings. The inner tween must be started and stopped with the wrapper because its
// update() needs a target; a null inner gives a wrapper of no length.
class EaseAction : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    explicit EaseAction(ActionInterval* inner);
    // Called only for t below 1; the result may lie outside 0..1.
    virtual float ease(float t) const = 0;
    RefPtr<ActionInterval> inner_;
};

class EaseBounceOut : public EaseAction {
public:
    static EaseBounceOut* create(ActionInterval* inner);
    static float curve(float t);

private:
    using EaseAction::EaseAction;
    float ease(float t) const override { return curve(t); }
};

class EaseBackInOut : public EaseAction {
public:
    static EaseBackInOut* create(ActionInterval* inner);
    static float curve(float t);

private:
    using EaseAction::EaseAction;
    float ease(float t) const override { return curve(t); }
};

}  // namespace engine
