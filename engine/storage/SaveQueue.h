// Saves run on a worker thread, one after another in the order they were
// asked for, so that a frame only hands them over. Each save writes a whole
// state, so a save still waiting its turn is replaced by a newer one: only
// the latest has to reach the disk. What a save has to tell (a failure) is
// told on the caller's thread, by report, never on the worker.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace engine {

class SaveQueue {
public:
    // Runs on the caller's thread once the save is done.
    using Report = std::function<void()>;
    // Runs on the worker.
    using Save = std::function<Report()>;

    SaveQueue();
    // Finishes the saves asked for, then ends the worker; their reports are dropped.
    ~SaveQueue();
    SaveQueue(const SaveQueue&) = delete;
    SaveQueue& operator=(const SaveQueue&) = delete;

    void add(Save save);
    // Runs the reports of the saves done, in order; with wait, first waits for every save.
    void report(bool wait);

private:
    void run();

    std::mutex mutex_;
    std::condition_variable work_, idle_;
    std::optional<Save> waiting_;
    bool saving_ = false;
    bool stopping_ = false;
    std::vector<Report> done_;
    std::thread thread_;
};

}  // namespace engine
