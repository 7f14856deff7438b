// Call-backs as actions: a method of the screen, with or without the node
// the action runs on.
#pragma once

#include <functional>

#include "engine/actions/Action.h"

namespace engine {

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> callback);

private:
    void fire() override;
    std::function<void()> callback_;
};

class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> callback);

private:
    void fire() override;
    std::function<void(Node*)> callback_;
};

}  // namespace engine
