// How many game frames each of the browser's animation frames runs. The
// game's clock moves by a fixed 1/60 s a frame, while browsers call back at
// the display's rate (60, 90, 120 Hz or anything between): a frame runs
// when a frame's worth of real time has passed, a late one catches up a
// little, and a long pause (a hidden tab) is forgotten rather than replayed.
#pragma once

namespace web {

class FrameClock {
public:
    static constexpr int kMostFramesAtOnce = 4;

    explicit FrameClock(double interval) : interval_(interval) {}

    // The game frames due at this time (seconds).
    int framesDue(double now);
    // After a pause: the next call runs no frames for the time in between.
    void restart() { started_ = false; }

private:
    double interval_;
    double last_ = 0;
    double owed_ = 0;
    bool started_ = false;
};

}  // namespace web
