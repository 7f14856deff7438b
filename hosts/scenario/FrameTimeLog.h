// The frame-time record of a run (--frame-times FILE): one CSV row a frame,
// its update, draw and present in microseconds, the screen and what happened
// in it, and the main thread's CPU time in update and draw; and a short report
// of the whole run (median, p99, the worst frame and why), of the frame's own
// work (update and draw), of the whole frame and of that CPU time.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/FrameTiming.h"

namespace scenario {

class FrameTimeLog {
public:
    // Null (and a line on stderr) when the file cannot be written.
    static std::unique_ptr<FrameTimeLog> open(const std::string& path);
    ~FrameTimeLog();

    void record(const engine::FrameTiming& frame, const std::string& screen);
    // A few lines, empty before the first frame.
    std::string report() const;

private:
    struct Frame {
        double work, whole, cpu;
        std::string cause;
    };
    explicit FrameTimeLog(std::FILE* file) : file_(file) {}

    std::FILE* file_;
    std::vector<Frame> frames_;
};

}  // namespace scenario
