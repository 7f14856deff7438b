/*
 * Turns command lines into steps and runs them on a Session, mapping each Outcome to an exit
 * status. A script takes two passes, reading all its lines and then running the kept steps, while
 * interactive input is read and run line by line through runLine. Both ways share read(), where no
 * step and no error together mean a blank or comment line.
 */
#include "ScenarioRunner.h"

#include <algorithm>
#include <cstdio>

#include "ScenarioCommands.h"
#include "ScenarioScript.h"

namespace scenario {
namespace {

struct Command {
    Line line;
    Step step;
};

int statusOf(const Outcome& outcome) {
    switch (outcome.status) {
        case Outcome::Status::Ok:
            return kPassed;
        case Outcome::Status::Failed:
            return kFailed;
        case Outcome::Status::BadScript:
            return kBadScript;
    }
    return kBadScript;
}

// Empty step (and why) for a line that is not a command.
Command read(const std::string& text, int number, std::string& error) {
    Command command;
    // Even on failure command.line holds the number and printable text, which the callers put in
    // their messages.
    if (!splitLine(text, number, command.line, error)) return command;
    if (!command.line.words.empty()) command.step = readCommand(command.line.words, error);
    return command;
}

}  // namespace

int runScript(Session& session, const std::vector<std::string>& lines) {
    std::vector<Command> script;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string error;
        Command command = read(lines[i], static_cast<int>(i + 1), error);
        if (!error.empty()) {
            Session::print("fail: line " + std::to_string(i + 1) + ": " + command.line.text + ": " + error);
            return kBadScript;
        }
        // Blank lines are dropped here, because calling an empty std::function throws; the
        // summary's count therefore covers real commands only.
        if (command.step) script.push_back(std::move(command));
    }
    for (const Command& command : script) {
        const Outcome outcome = command.step(session);
        if (outcome.status != Outcome::Status::Ok) {
            Session::print("fail: line " + std::to_string(command.line.number) + ": " + command.line.text + ": " +
                           outcome.message);
            return statusOf(outcome);
        }
    }
    char summary[96];
    std::snprintf(summary, sizeof summary, "ok: %zu commands, %.3f s of game time", script.size(), session.gameTime());
    Session::print(summary);
    return kPassed;
}

std::string runLine(Session& session, const std::string& text, int number, int& status) {
    std::string error;
    Command command = read(text, number, error);
    status = kPassed;
    if (!command.step && error.empty()) return {};
    // A line that could not be read becomes a BadScript outcome without touching the session, so
    // both kinds of failure share the answer format below.
    const Outcome outcome = command.step ? command.step(session) : badScript(error);
    status = statusOf(outcome);
    return outcome.status == Outcome::Status::Ok ? std::string("ok")
                                                 : "fail: " + command.line.text + ": " + outcome.message;
}

int runInteractive(Session& session, std::istream& in) {
    int worst = kPassed;
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        int status = kPassed;
        const std::string answer = runLine(session, text, number, status);
        // This relies on the statuses rising with severity: 0, 2, 1 in turn leaves 2.
        worst = std::max(worst, status);
        if (!answer.empty()) Session::print(answer);
    }
    return worst;
}

}  // namespace scenario
