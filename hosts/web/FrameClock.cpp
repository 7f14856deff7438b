#include "FrameClock.h"

#include <algorithm>
#include <cmath>

namespace web {

int FrameClock::framesDue(double now) {
    if (!started_) {
        started_ = true;
        last_ = now;
        owed_ = interval_;  // the first call draws at once
    } else {
        owed_ += std::max(0.0, now - last_);
        last_ = now;
    }
    // A quarter frame of slack: callbacks at 60 Hz come a little early or
    // late, and an early one is paid back by the next.
    const int due = static_cast<int>(std::floor(owed_ / interval_ + 0.25));
    if (due > kMostFramesAtOnce) {
        owed_ = 0;
        return kMostFramesAtOnce;
    }
    owed_ -= due * interval_;
    return due;
}

}  // namespace web
