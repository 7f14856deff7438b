// Collects the engine's log lines while it lives.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Log.h"

// The sink holds this object's address, so copying is deleted: a copy would remove the same id
// again.
class LogCapture {
public:
    LogCapture() : id_(engine::addLogSink([this](const std::string& line) { lines.push_back(line); })) {}
    ~LogCapture() { engine::removeLogSink(id_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    size_t countContaining(const std::string& text) const {
        return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        }));
    }

    // Declared before id_, so the vector already exists when the constructor registers the sink
    // that pushes into it.
    std::vector<std::string> lines;

private:
    int id_;
};
