/*
 * Formats each line once, hands it to the output function or else standard error, then to the
 * sinks in the order of their ids. All of them live in one state, used without a lock.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <map>
#include <vector>

namespace engine {
namespace {

struct LogState {
    std::map<int, LogSink> sinks;
    int nextId = 1;
    void (*output)(const char*) = nullptr;
};

LogState& state() {
    static LogState s;
    return s;
}

}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // Only measures. It uses up the argument list it is given, so the writing pass needs the other
    // one.
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    // The extra byte is for the terminator, which the string already has room for.
    if (length > 0) std::vsnprintf(line.data(), line.size() + 1, format, args);
    va_end(args);

    LogState& s = state();
    if (s.output)
        s.output(line.c_str());
    else
        std::fprintf(stderr, "%s\n", line.c_str());
    // A sink may remove itself while it runs: walk a copy.
    const auto sinks = s.sinks;
    // A sink removed by an earlier one still gets this line.
    for (const auto& [id, sink] : sinks) sink(line);
}

int addLogSink(LogSink sink) {
    LogState& s = state();
    const int id = s.nextId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void removeLogSink(int id) { state().sinks.erase(id); }

void setLogOutput(void (*output)(const char* line)) { state().output = output; }

}  // namespace engine
