// The frame-time record of a run (--frame-times FILE): one CSV row a frame,
// its update, draw and present in microseconds, the screen and what happened
// in it, and the main thread's CPU time in update and draw; and a short report
// of the whole run (median, p99, the worst frame and why), of the frame's own
// work (update and draw), of the whole frame and of that CPU time.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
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
    // Small, as a run keeps one a frame (15,000 in the two passes): the
    // record must not weigh on the memory of the run it measures.
    struct Frame {
        float work, whole, cpu;
        uint32_t cause;  // into causes_
    };
    explicit FrameTimeLog(std::FILE* file) : file_(file) {}
    uint32_t causeIndex(std::string cause);

    std::FILE* file_;
    std::vector<Frame> frames_;
    std::vector<std::string> causes_;  // each once: a screen, and what happened in the frame
    std::map<std::string, uint32_t> causeIndices_;
};

}  // namespace scenario
