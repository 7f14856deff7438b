// Steps every running action once a tick, in the order the actions were
// started, across all nodes. Actions started during a tick wait for the next.
// A target's actions step only while the target is running. Targets and
// actions are retained while they are in here.
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/scene/ActionHost.h"

namespace engine {

class ActionManager : public ActionHost {
public:
    ~ActionManager() override;

    void addAction(Action* action, Node* target) override;
    void removeAction(Action* action) override;
    void removeAllActionsFromTarget(Node* target) override;
    size_t runningActionCount(const Node* target) const override;
    size_t totalActionCount() const;

    void update(float dt);
    // Drops everything (end of a test or of the game).
    void removeAllActions();

private:
    struct Entry {
        Action* action;
        Node* target;
        bool removed = false;
    };
    void markRemoved(Entry& entry);
    void compact();

    std::vector<Entry> running_;
    // Live actions per target: most nodes have none, and leaving a scene asks for each.
    std::unordered_map<const Node*, size_t> liveCount_;
    std::vector<Entry> added_;
    bool updating_ = false;
    bool dirty_ = false;
};

}  // namespace engine
