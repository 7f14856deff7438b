// The table of moments (tests/composition/moments.txt): named points of play,
// each reached from a fresh game by scenario commands, with what must hold
// there. The composition check judges them; the autoplay pictures them.
//
//   moment NAME SCREEN "caption"
//     from OTHER             optional, first: OTHER's commands come first
//     launch                 scenario commands, one a line
//     hold KIND ...          what must hold; the check reads the words
//     pending "why"          a known defect: the holds after it warn, not fail
#pragma once

#include <string>
#include <vector>

#include "hosts/scenario/ScenarioCommands.h"

namespace moments {

struct Command {
    int line = 0;
    std::string text;
    scenario::Step step;
};

struct Hold {
    int line = 0;
    std::vector<std::string> words;  // after "hold"
    std::string pending;             // why it only warns; empty: it must hold
    std::string text() const;
};

struct Moment {
    int line = 0;
    std::string name, screen, caption;
    std::vector<Command> route;
    std::vector<Hold> holds;
};

// Reads the whole table; false, with "FILE:LINE: why" for the first bad line.
bool readMoments(const std::string& path, std::vector<Moment>& moments, std::string& error);

// Plays the moment's route on a fresh session and checks that its screen runs.
scenario::Outcome reach(scenario::Session& session, const Moment& moment);

}  // namespace moments
