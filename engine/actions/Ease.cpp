/*
 * Bends the time of a wrapped tween: the wrapper runs its own clock for the same duration and
 * calls the inner tween's update() with the eased time, never its step().
 */
#include "engine/actions/Ease.h"

namespace engine {

EaseAction::EaseAction(ActionInterval* inner) : ActionInterval(inner ? inner->getDuration() : 0), inner_(inner) {}

void EaseAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

void EaseAction::stop() {
    ActionInterval::stop();
    if (inner_) inner_->stop();
}

void EaseAction::update(float t) {
    // The end is passed as exactly 1, so rounding in a curve cannot leave the tween short of it.
    if (inner_) inner_->update(t >= 1 ? 1.0f : ease(t));
}

// Four parabolas that peak or end at height 1; t = 0.5 falls in the second and gives about 0.766.
float EaseBounceOut::curve(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// Leaves 0..1 on both sides: about -0.1 at t = 0.25 and 1.1 at 0.75.
float EaseBackInOut::curve(float t) {
    constexpr float overshoot = 1.70158f * 1.525f;
    t *= 2;
    if (t < 1) return (t * t * ((overshoot + 1) * t - overshoot)) / 2;
    t -= 2;
    return (t * t * ((overshoot + 1) * t + overshoot)) / 2 + 1;
}

EaseBounceOut* EaseBounceOut::create(ActionInterval* inner) {
    auto* ease = new EaseBounceOut(inner);
    ease->autorelease();
    return ease;
}

EaseBackInOut* EaseBackInOut::create(ActionInterval* inner) {
    auto* ease = new EaseBackInOut(inner);
    ease->autorelease();
    return ease;
}

}  // namespace engine
