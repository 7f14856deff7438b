/*
 * Keeps callbacks sorted by priority, then by order of scheduling, and leaves the layout of
 * entries_ alone while update walks it: removals are only flagged and additions wait in pending_
 * for the next update.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>

namespace engine {

void Scheduler::scheduleUpdate(const void* key, int priority, Update update) {
    // Scheduling a key again replaces its old entry and puts the new one behind others of equal
    // priority.
    unscheduleUpdate(key);
    Entry entry{key, priority, nextOrder_++, std::move(update)};
    if (updating_) {
        pending_.push_back(std::move(entry));
        return;
    }
    auto at = std::upper_bound(entries_.begin(), entries_.end(), entry, [](const Entry& a, const Entry& b) {
        return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
    });
    entries_.insert(at, std::move(entry));
}

void Scheduler::unscheduleUpdate(const void* key) {
    for (Entry& e : entries_)
        if (e.key == key) e.removed = true;
    std::erase_if(pending_, [key](const Entry& e) { return e.key == key; });
    if (!updating_) std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

bool Scheduler::isScheduled(const void* key) const {
    for (const Entry& e : entries_)
        if (e.key == key && !e.removed) return true;
    for (const Entry& e : pending_)
        if (e.key == key) return true;
    return false;
}

void Scheduler::update(float dt) {
    updating_ = true;
    for (size_t i = 0; i < entries_.size(); ++i)
        if (!entries_[i].removed) entries_[i].update(dt);
    updating_ = false;
    // Flagged entries go only now: erasing during the walk would shift the indexes and could
    // destroy a callback while it runs.
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    auto pending = std::move(pending_);
    pending_.clear();
    for (Entry& e : pending) scheduleUpdate(e.key, e.priority, std::move(e.update));
}

}  // namespace engine
