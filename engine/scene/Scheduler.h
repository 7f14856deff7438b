// Per-tick updates in priority order (lower first; equal priorities in the
// order they were scheduled). The action manager runs first, then particle
// systems. Safe to schedule and unschedule from inside an update.
#pragma once

#include <functional>
#include <vector>

namespace engine {

class Scheduler {
public:
    using Update = std::function<void(float dt)>;
    static constexpr int kActionPriority = -100;
    static constexpr int kParticlePriority = 0;

    void scheduleUpdate(const void* key, int priority, Update update);
    void unscheduleUpdate(const void* key);
    bool isScheduled(const void* key) const;
    void update(float dt);

private:
    struct Entry {
        const void* key;
        int priority;
        unsigned order;
        Update update;
        bool removed = false;
    };
    std::vector<Entry> entries_;
    std::vector<Entry> pending_;
    unsigned nextOrder_ = 0;
    bool updating_ = false;
};

}  // namespace engine
