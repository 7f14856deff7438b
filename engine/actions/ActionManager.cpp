/*
 * Keeps actions in reusable slots and steps them in start order. Adding takes a reference to both
 * action and target, then enters the slot in the target's chain and in order_. Removal goes
 * through remove(), which unlinks the slot and queues its references; releaseCleared() gives these
 * up and compact() frees the slot ids. During update(), removing an action or a target's actions
 * leaves both jobs to the end of the tick.
 */
#include "engine/actions/ActionManager.h"

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::~ActionManager() { removeAllActions(); }

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) return;
    action->retain();
    target->retain();
    action->startWithTarget(target);
    SlotId id;
    if (freeSlots_.empty()) {
        id = static_cast<SlotId>(slots_.size());
        slots_.emplace_back();
    } else {
        id = freeSlots_.back();
        freeSlots_.pop_back();
    }
    Node::ActionLink& link = target->actionLink();
    // A target's first slot takes whatever link.first held as next, so link.count, not a special
    // id, marks the end of a chain.
    slots_[id] = Slot{action, target, link.first};
    link.first = id;
    ++link.count;
    order_.push_back(id);
    ++live_;
}

// The id stays in order_ until compact() frees it, so a new action can't take a slot the order
// list still names.
void ActionManager::remove(SlotId id) {
    Slot& slot = slots_[id];
    if (!slot.action) return;
    Node::ActionLink& link = slot.target->actionLink();
    if (link.first == id) {
        link.first = slot.next;
    } else {
        SlotId before = link.first;
        while (slots_[before].next != id) before = slots_[before].next;
        slots_[before].next = slot.next;
    }
    --link.count;
    cleared_.push_back(Released{slot.action, slot.target});
    slot.action->stop();
    slot.action = nullptr;
    --live_;
}

void ActionManager::releaseCleared() {
    // Releasing may destroy a node, whose destructor may come back here: the
    // loop picks up what that adds.
    if (releasing_) return;
    releasing_ = true;
    for (size_t i = 0; i < cleared_.size(); ++i) {
        // Copied, because a release that comes back to remove() can grow cleared_ and move its
        // elements.
        const Released r = cleared_[i];
        r.action->release();
        r.target->release();
    }
    cleared_.clear();
    releasing_ = false;
}

void ActionManager::removeAction(Action* action) {
    Node* target = action ? action->getTarget() : nullptr;
    if (!target) return;
    const Node::ActionLink& link = target->actionLink();
    for (SlotId id = link.first, n = 0; n < link.count; id = slots_[id].next, ++n)
        if (slots_[id].action == action) {
            remove(id);
            break;
        }
    if (!updating_) {
        releaseCleared();
        compactIfWorthIt();
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (!target || target->actionLink().count == 0) return;
    while (target->actionLink().count > 0) remove(target->actionLink().first);
    if (!updating_) {
        releaseCleared();
        compactIfWorthIt();
    }
}

size_t ActionManager::runningActionCount(const Node* target) const { return target ? target->actionLink().count : 0; }

void ActionManager::compactIfWorthIt() {
    // With 10 entries, 5 cleared ones stay (5 > 5 fails) and a sixth triggers the pass.
    if (order_.size() - live_ > order_.size() / 2) compact();
}

void ActionManager::compact() {
    auto kept = order_.begin();
    for (SlotId id : order_) {
        if (slots_[id].action)
            *kept++ = id;
        else
            freeSlots_.push_back(id);
    }
    order_.erase(kept, order_.end());
}

void ActionManager::update(float dt) {
    updating_ = true;
    // Actions started during the tick are appended past count: they wait.
    const size_t count = order_.size();
    for (size_t i = 0; i < count; ++i) {
        const SlotId id = order_[i];
        Action* action = slots_[id].action;
        if (!action || !slots_[id].target->isRunning()) continue;
        // If the step removes its own action through removeAction(), the reference queued in
        // cleared_ keeps it alive for the isDone() call below.
        action->step(dt);
        if (action->isDone() && slots_[id].action == action) remove(id);
    }
    updating_ = false;
    releaseCleared();
    if (order_.size() != live_) compact();
}

void ActionManager::removeAllActions() {
    for (SlotId id : order_) remove(id);
    releaseCleared();
    compact();
}

}  // namespace engine
