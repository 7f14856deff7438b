#include <vector>

#include <gtest/gtest.h>

#include "hosts/web/FrameClock.h"

using web::FrameClock;

namespace {

constexpr double kFrame = 1.0 / 60;

// The frames due at each of count callbacks every interval seconds from start.
std::vector<int> framesAt(FrameClock& clock, double start, double interval, int count) {
    std::vector<int> due;
    for (int i = 0; i < count; ++i) due.push_back(clock.framesDue(start + i * interval));
    return due;
}

int total(const std::vector<int>& due) {
    int sum = 0;
    for (int frames : due) sum += frames;
    return sum;
}

}  // namespace

// Whatever the display's rate, the game runs 60 frames a second of real time.
TEST(FrameClockTest, KeepsSixtyFramesASecondAtAnyDisplayRate) {
    struct Case {
        double hertz;
        int mostAtOnce;
    };
    for (const Case& c : {Case{60, 1}, Case{59.94, 2}, Case{90, 1}, Case{120, 1}, Case{144, 1}, Case{30, 2}}) {
        SCOPED_TRACE(c.hertz);
        FrameClock clock(kFrame);
        const std::vector<int> due = framesAt(clock, 100, 1 / c.hertz, static_cast<int>(c.hertz * 10) + 1);
        EXPECT_NEAR(total(due), 601, 1);
        for (int frames : due) EXPECT_LE(frames, c.mostAtOnce);
    }
}

// Callbacks that come a little early or late still run one frame each.
TEST(FrameClockTest, JitterAroundSixtyHertzRunsOneFrameEach) {
    FrameClock clock(kFrame);
    double now = 5;
    EXPECT_EQ(clock.framesDue(now), 1);
    for (int i = 0; i < 120; ++i) {
        now += kFrame * (i % 2 ? 0.9 : 1.1);
        EXPECT_EQ(clock.framesDue(now), 1) << "callback " << i;
    }
}

// A long stall (a hidden tab, a slow load) catches up a little, not the whole gap.
TEST(FrameClockTest, ALongStallIsForgottenNotReplayed) {
    FrameClock clock(kFrame);
    clock.framesDue(0);
    EXPECT_EQ(clock.framesDue(10), FrameClock::kMostFramesAtOnce);
    EXPECT_EQ(clock.framesDue(10 + kFrame), 1);
}

// After restart the first callback draws at once and the pause counts for nothing.
TEST(FrameClockTest, RestartStartsAfreshWithOneFrame) {
    FrameClock clock(kFrame);
    clock.framesDue(0);
    clock.framesDue(kFrame);
    clock.restart();
    EXPECT_EQ(clock.framesDue(3600), 1);
    EXPECT_EQ(clock.framesDue(3600 + kFrame / 2), 0);
    EXPECT_EQ(clock.framesDue(3600 + kFrame), 1);
}

// A clock that steps back (a new time origin) runs nothing rather than a negative count.
TEST(FrameClockTest, TimeGoingBackwardsRunsNoFrame) {
    FrameClock clock(kFrame);
    clock.framesDue(50);
    EXPECT_EQ(clock.framesDue(40), 0);
    EXPECT_EQ(clock.framesDue(40 + kFrame), 1);
}
