// The two ways to run scenario commands: a whole script (a file, or the
// autoplay), and standard input, where another program sends a command,
// reads its answer and decides the next.
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "ScenarioSession.h"

namespace scenario {

// Exit statuses of a run.
constexpr int kPassed = 0;
constexpr int kFailed = 1;     // an expectation failed (or a named thing is missing)
constexpr int kBadScript = 2;  // a line that is not a command, or one out of order

// Reads every line first (a bad one stops the run before anything happens),
// then runs them up to the first failure, which is printed with its line number.
int runScript(Session& session, const std::vector<std::string>& lines);
// Each command is answered by its event lines, then "ok" or "fail: WHY";
// reading goes on after a failure. Returns the worst status seen.
int runInteractive(Session& session, std::istream& in);
// One line of that protocol, run: its answer ("ok" or "fail: LINE: WHY", empty
// for a blank or comment line, which is no command) and its status.
std::string runLine(Session& session, const std::string& text, int number, int& status);

}  // namespace scenario
