/*
 * Writes one CSV row for each recorded frame and keeps a compact copy in memory, from which the
 * closing report is made. An object comes only from open, which writes the header row first.
 * record then formats the row and stores the times as floats, with an index into the list of
 * distinct causes. report works on sorted copies of those times, so calling it does not disturb
 * the record.
 */
#include "FrameTimeLog.h"

#include <algorithm>

namespace scenario {
namespace {

// A field as CSV wants it: quoted, inner quotes doubled.
std::string csvField(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

struct Spread {
    double median, p99, worst;
    size_t worstFrame;
};

template <class Value>
Spread spreadOf(const std::vector<Value>& frames, float Value::*field) {
    // Sorts a copy, because the worst frame's position must be found in the original order. frames
    // must not be empty: the last index is taken as size() - 1.
    std::vector<double> sorted;
    sorted.reserve(frames.size());
    for (const Value& f : frames) sorted.push_back(f.*field);
    std::sort(sorted.begin(), sorted.end());
    // Takes the sample at the rounded-down rank, without interpolating: with 5 frames the median
    // is index 2 and p99 is index 3 (0.99 * 4 = 3.96).
    const auto at = [&](double q) { return sorted[static_cast<size_t>(q * static_cast<double>(sorted.size() - 1))]; };
    const auto worst = std::max_element(frames.begin(), frames.end(),
                                        [&](const Value& a, const Value& b) { return a.*field < b.*field; });
    return {at(0.5), at(0.99), sorted.back(), static_cast<size_t>(worst - frames.begin())};
}

}  // namespace

std::unique_ptr<FrameTimeLog> FrameTimeLog::open(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) {
        std::fprintf(stderr, "cannot write the frame times to %s\n", path.c_str());
        return nullptr;
    }
    std::fputs("frame,update_us,draw_us,present_us,cpu_us,screen,events\n", file);
    return std::unique_ptr<FrameTimeLog>(new FrameTimeLog(file));
}

FrameTimeLog::~FrameTimeLog() { std::fclose(file_); }

void FrameTimeLog::record(const engine::FrameTiming& frame, const std::string& screen) {
    // The row number is the count before this frame is added, so it equals the index report prints
    // for the worst frame.
    std::fprintf(file_, "%zu,%.0f,%.0f,%.0f,%.0f,%s,%s\n", frames_.size(), frame.updateMicros, frame.drawMicros,
                 frame.presentMicros, frame.cpuMicros, csvField(screen).c_str(), csvField(frame.events).c_str());
    const double work = frame.updateMicros + frame.drawMicros;
    std::string cause = screen.empty() ? "no screen" : screen;
    if (!frame.events.empty()) cause += ": " + frame.events;
    frames_.push_back({static_cast<float>(work), static_cast<float>(work + frame.presentMicros),
                       static_cast<float>(frame.cpuMicros), causeIndex(std::move(cause))});
}

uint32_t FrameTimeLog::causeIndex(std::string cause) {
    // The size passed here is the index a new cause gets from the push_back below; a known cause
    // keeps its old one.
    const auto [found, added] = causeIndices_.try_emplace(cause, static_cast<uint32_t>(causes_.size()));
    if (added) causes_.push_back(std::move(cause));
    return found->second;
}

std::string FrameTimeLog::report() const {
    if (frames_.empty()) return "";
    std::string out;
    char line[256];
    const auto describe = [&](const char* what, float Frame::*field) {
        const Spread s = spreadOf(frames_, field);
        std::snprintf(line, sizeof line,
                      "frame times, %s: median %.2f ms, p99 %.2f ms, worst %.2f ms (%.1f times the median), frame "
                      "%zu, ",
                      what, s.median / 1000, s.p99 / 1000, s.worst / 1000, s.median > 0 ? s.worst / s.median : 0.0,
                      s.worstFrame);
        // The cause is joined outside the fixed buffer, so a long one is not cut short.
        out += line + causes_[frames_[s.worstFrame].cause] + "\n";
    };
    std::snprintf(line, sizeof line, "frame times: %zu frames\n", frames_.size());
    out += line;
    describe("update and draw", &Frame::work);
    describe("whole frame", &Frame::whole);
    describe("update and draw on the CPU", &Frame::cpu);
    return out;
}

}  // namespace scenario
