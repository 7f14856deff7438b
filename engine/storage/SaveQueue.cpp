/*
 * Keeps at most one save waiting for the worker, and runs saves and reports with the mutex
 * released, so that add need not wait for a slow write.
 */
#include "engine/storage/SaveQueue.h"

#include <utility>

namespace engine {

SaveQueue::SaveQueue() : thread_([this] { run(); }) {}

SaveQueue::~SaveQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    work_.notify_one();
    thread_.join();
}

void SaveQueue::add(Save save) {
    {
        std::lock_guard lock(mutex_);
        waiting_ = std::move(save);
    }
    work_.notify_one();
}

void SaveQueue::report(bool wait) {
    std::vector<Report> done;
    {
        std::unique_lock lock(mutex_);
        if (wait) idle_.wait(lock, [this] { return !waiting_ && !saving_; });
        // Taken out under the lock, so that each report runs once.
        done = std::exchange(done_, {});
    }
    for (const Report& tell : done)
        if (tell) tell();
}

void SaveQueue::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        work_.wait(lock, [this] { return stopping_ || waiting_; });
        // Stopping alone does not end the loop: a save still waiting is run first.
        if (!waiting_) return;
        Save save = std::move(*waiting_);
        waiting_.reset();
        saving_ = true;
        lock.unlock();
        Report told = save();
        lock.lock();
        saving_ = false;
        done_.push_back(std::move(told));
        idle_.notify_all();
    }
}

}  // namespace engine
