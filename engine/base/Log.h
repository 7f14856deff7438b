// The debug log. Every line goes to the platform's log output (SDL's log once
// the platform layer is up, standard error before) and to any sinks that tests
// or the scenario runner have added.
#pragma once

#include <functional>
#include <string>

namespace engine {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

using LogSink = std::function<void(const std::string& line)>;

// Returns an id for removeLogSink.
int addLogSink(LogSink sink);
void removeLogSink(int id);
// Where lines go besides the sinks; null restores standard error.
void setLogOutput(void (*output)(const char* line));

}  // namespace engine
