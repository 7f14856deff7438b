// The scenario commands: each line's words read into a step that runs on the
// session. Reading checks the whole line (names, counts, numbers), so a bad
// script is refused before anything runs.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ScenarioSession.h"

namespace scenario {

using Step = std::function<Outcome(Session&)>;

// words[0] is the command's name. An empty step, and why, for a bad line.
Step readCommand(const std::vector<std::string>& words, std::string& error);

// One line per command, for --help.
extern const char* const kCommandSummary;

}  // namespace scenario
