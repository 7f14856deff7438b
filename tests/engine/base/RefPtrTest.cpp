/*
 * Checks that RefPtr keeps a counted object alive exactly as long as some owner holds it. Each
 * test creates probes that start out in the autorelease pool, drains the pool so that only the
 * pointers under test still count, and reads a counter that a probe raises when destroyed.
 */
#include <gtest/gtest.h>

#include "engine/base/Ref.h"
#include "engine/base/RefArray.h"
#include "engine/base/RefPtr.h"

using namespace engine;

namespace {

// Counts its own destruction, so a test sees exactly when the last reference went.
class Probe : public Ref {
public:
    explicit Probe(int& destroyed) : destroyed_(destroyed) {}
    ~Probe() override { ++destroyed_; }

    static Probe* create(int& destroyed) {
        auto* probe = new Probe(destroyed);
        probe->autorelease();
        return probe;
    }

private:
    int& destroyed_;
};

class RefPtrTest : public ::testing::Test {
protected:
    // Drained while the fixture still exists, because a probe destroyed here writes to its
    // counter.
    void TearDown() override { AutoreleasePool::current().drain(); }
    int destroyed = 0;
};

}  // namespace

TEST_F(RefPtrTest, KeepsAnAutoreleasedObjectUntilTheLastOwnerGoes) {
    {
        RefPtr<Probe> first = Probe::create(destroyed);
        // The pool's reference goes and the pointer's stays: 2 becomes 1.
        AutoreleasePool::current().drain();
        EXPECT_EQ(destroyed, 0);
        EXPECT_EQ(first->referenceCount(), 1u);
        {
            RefPtr<Probe> copy = first;
            EXPECT_EQ(first->referenceCount(), 2u);
            RefPtr<Probe> moved = std::move(copy);
            EXPECT_FALSE(copy);
            EXPECT_EQ(moved, first);
            // Moving hands over the copy's reference, so the count stays at 2 instead of rising to
            // 3.
            EXPECT_EQ(first->referenceCount(), 2u);
        }
        EXPECT_EQ(first->referenceCount(), 1u);
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST_F(RefPtrTest, ReassigningAndResettingGiveTheOldObjectBack) {
    int second = 0;
    RefPtr<Probe> held = Probe::create(destroyed);
    AutoreleasePool::current().drain();
    held = Probe::create(second);
    // The old probe had no other owner, so the assignment itself destroys it, without a drain.
    EXPECT_EQ(destroyed, 1);
    held = held;  // itself: nothing given back
    AutoreleasePool::current().drain();
    EXPECT_EQ(second, 0);
    held.reset();
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(held);
    held.reset();  // empty: nothing happens
}

TEST_F(RefPtrTest, TakingOverAnElementOnlyTheOldHolderKeptAliveKeepsIt) {
    RefPtr<Ref> held;
    {
        RefArray<Probe>* array = RefArray<Probe>::createWithCapacity(1);
        array->add(Probe::create(destroyed));
        held = array;
    }
    // From here the pointer alone keeps the array, and the array alone keeps the probe.
    AutoreleasePool::current().drain();
    // The array goes and with it its reference to the probe; the new one was taken first.
    held = static_cast<RefArray<Probe>*>(held.get())->at(0);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(held->referenceCount(), 1u);
    held.reset();
    EXPECT_EQ(destroyed, 1);
}
