// The worker's saves: in the order asked, one waiting its turn replaced by a
// newer one, their reports run only where and when report is called, and the
// save waiting when the queue goes still made.
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/storage/SaveQueue.h"

namespace {

using engine::SaveQueue;

// What the saves did, on the worker, and what their reports told, on the caller.
struct Record {
    std::mutex mutex;
    std::vector<int> saved;
    std::vector<int> told;
    std::vector<std::thread::id> toldOn;
};

SaveQueue::Save numbered(Record& record, int n, std::shared_future<void> mayFinish = {}) {
    return [&record, n, mayFinish] {
        if (mayFinish.valid()) mayFinish.wait();
        {
            std::lock_guard lock(record.mutex);
            record.saved.push_back(n);
        }
        return [&record, n] {
            record.told.push_back(n);
            record.toldOn.push_back(std::this_thread::get_id());
        };
    };
}

TEST(SaveQueueTest, SavesRunInOrderAndOneWaitingItsTurnGivesWayToTheLatest) {
    Record record;
    SaveQueue queue;
    std::promise<void> gate;
    std::promise<void> started;
    queue.add([&, first = numbered(record, 1, gate.get_future().share())] {
        started.set_value();
        return first();
    });
    started.get_future().wait();  // the first is under way: the rest wait their turn
    for (int n = 2; n <= 5; ++n) queue.add(numbered(record, n));
    queue.report(false);
    EXPECT_TRUE(record.told.empty()) << "nothing is told before it is done";
    gate.set_value();
    queue.report(true);
    EXPECT_EQ(record.saved, (std::vector<int>{1, 5})) << "the one under way, then only the latest";
    EXPECT_EQ(record.told, (std::vector<int>{1, 5}));
    for (std::thread::id on : record.toldOn) EXPECT_EQ(on, std::this_thread::get_id()) << "told on the caller's thread";

    queue.add(numbered(record, 6));
    queue.report(true);
    EXPECT_EQ(record.told.back(), 6) << "the queue goes on after being idle";
}

TEST(SaveQueueTest, GoingAwayMakesTheSaveStillWaiting) {
    Record record;
    {
        SaveQueue queue;
        std::promise<void> gate;
        queue.add(numbered(record, 1, gate.get_future().share()));
        queue.add(numbered(record, 2));
        gate.set_value();
    }
    EXPECT_EQ(record.saved.back(), 2);
    EXPECT_TRUE(record.told.empty()) << "no one is left to tell";
}

}  // namespace
