#include "engine/actions/Action.h"

namespace engine {
namespace {
// Sums of 1/60 drift below exact sums of whole frames: treat such a hair as done.
constexpr double kTimeSlack = 1e-9;
}  // namespace

void Action::startWithTarget(Node* target) {
    target_ = target;
    done_ = false;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
}

double ActionInterval::step(double dt) {
    if (done_) return 0;
    elapsed_ += dt;
    if (elapsed_ >= duration_ - kTimeSlack) {
        update(1.0f);
        done_ = true;
        const double left = elapsed_ - duration_;
        return left > 0 ? left : 0;
    }
    update(static_cast<float>(elapsed_ / duration_));
    return kRunning;
}

double ActionInstant::step(double dt) {
    if (done_) return 0;
    done_ = true;
    fire();
    return dt;
}

}  // namespace engine
