/*
 * Wraps a std::function as an instant action: ActionInstant::step() calls fire(), which skips an
 * empty function.
 */
#include "engine/actions/Callbacks.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> callback) {
    auto* action = new CallFunc();
    action->callback_ = std::move(callback);
    action->autorelease();
    return action;
}

void CallFunc::fire() {
    if (callback_) callback_();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> callback) {
    auto* action = new CallFuncN();
    action->callback_ = std::move(callback);
    action->autorelease();
    return action;
}

void CallFuncN::fire() {
    // target_ is the node that startWithTarget() stored when the action was run.
    if (callback_) callback_(target_);
}

}  // namespace engine
