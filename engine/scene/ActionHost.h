// What nodes need from the action manager, so that the scene layer does not
// depend on the actions layer: the director holds the one in use. A host links
// each target's actions from Node::actionLink, so a node whose count is 0 has
// no actions and need not ask.
#pragma once

#include <cstddef>

namespace engine {

class Action;
class Node;

class ActionHost {
public:
    virtual ~ActionHost() = default;
    // Starts action on target. Actions step only while their target is running
    // (in the running scene), so those started before it enters wait.
    virtual void addAction(Action* action, Node* target) = 0;
    virtual void removeAction(Action* action) = 0;
    virtual void removeAllActionsFromTarget(Node* target) = 0;
    virtual size_t runningActionCount(const Node* target) const = 0;
};

}  // namespace engine
