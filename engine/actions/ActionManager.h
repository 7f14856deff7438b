// Steps every running action once a tick, in the order the actions were
// started, across all nodes. Actions started during a tick wait for the next.
// A target's actions step only while the target is running. Targets and
// actions are retained while they are in here.
//
// Each action has a slot; the running order is a list of slots, and the
// slots of one target are linked from the target (Node::actionLink), so
// nothing is searched. Removing an action clears its slot at once (tearing
// down N nodes costs O(N) in all); the order list drops cleared slots later,
// in one pass: at the end of a tick, or once they are half of it.
#pragma once

#include <cstdint>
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
    size_t totalActionCount() const { return live_; }

    void update(float dt);
    // Drops everything (end of a test or of the game).
    void removeAllActions();

private:
    using SlotId = uint32_t;
    struct Slot {
        Action* action = nullptr;  // null: cleared, waiting for the order list to drop it
        Node* target = nullptr;
        SlotId next = 0;  // the target's next action
    };
    struct Released {
        Action* action;
        Node* target;
    };
    // Unlinks and clears the slot; releaseCleared() releases what it held.
    void remove(SlotId id);
    void releaseCleared();
    void compactIfWorthIt();
    void compact();

    std::vector<Slot> slots_;
    std::vector<SlotId> freeSlots_;
    std::vector<SlotId> order_;  // start order; may hold cleared slots
    std::vector<Released> cleared_;
    size_t live_ = 0;
    bool updating_ = false;
    bool releasing_ = false;
};

}  // namespace engine
