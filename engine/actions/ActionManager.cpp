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
    added_.push_back(Entry{action, target});
    ++liveCount_[target];
}

void ActionManager::markRemoved(Entry& entry) {
    if (entry.removed) return;
    entry.removed = true;
    dirty_ = true;
    if (auto it = liveCount_.find(entry.target); it != liveCount_.end() && --it->second == 0) liveCount_.erase(it);
    entry.action->stop();
}

void ActionManager::removeAction(Action* action) {
    for (auto* list : {&running_, &added_})
        for (Entry& e : *list)
            if (e.action == action) markRemoved(e);
    if (!updating_) compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (!liveCount_.count(target)) return;
    bool any = false;
    for (auto* list : {&running_, &added_})
        for (Entry& e : *list)
            if (e.target == target && !e.removed) {
                markRemoved(e);
                any = true;
            }
    if (any && !updating_) compact();
}

size_t ActionManager::runningActionCount(const Node* target) const {
    auto it = liveCount_.find(target);
    return it == liveCount_.end() ? 0 : it->second;
}

size_t ActionManager::totalActionCount() const {
    size_t count = 0;
    for (auto* list : {&running_, &added_})
        for (const Entry& e : *list)
            if (!e.removed) ++count;
    return count;
}

void ActionManager::compact() {
    // Releasing may destroy a node, whose destructor comes back here: take the
    // dead entries out first, release them after. One pass in place, as
    // stable_partition allocates and fills a buffer as long as the whole list
    // on every removal.
    dirty_ = false;
    std::vector<Entry> dead;
    for (auto* list : {&running_, &added_}) {
        auto kept = list->begin();
        for (const Entry& e : *list) {
            if (e.removed)
                dead.push_back(e);
            else
                *kept++ = e;
        }
        list->erase(kept, list->end());
    }
    for (Entry& e : dead) {
        e.action->release();
        e.target->release();
    }
}

void ActionManager::update(float dt) {
    if (!added_.empty()) {
        running_.insert(running_.end(), added_.begin(), added_.end());
        added_.clear();
    }
    updating_ = true;
    const size_t count = running_.size();
    for (size_t i = 0; i < count; ++i) {
        // Index, not reference: nothing is inserted into running_ while updating.
        if (running_[i].removed || !running_[i].target->isRunning()) continue;
        Action* action = running_[i].action;
        action->step(dt);
        if (action->isDone()) markRemoved(running_[i]);
    }
    updating_ = false;
    if (dirty_) compact();
}

void ActionManager::removeAllActions() {
    for (auto* list : {&running_, &added_})
        for (Entry& e : *list) markRemoved(e);
    compact();
}

}  // namespace engine
