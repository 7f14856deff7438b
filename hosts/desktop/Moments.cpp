/*
 * Reads the table of moments and plays a moment's route. readMoments passes the file line by line
 * to addLine, which adds each line to the latest moment, so the order of lines decides where they
 * belong. Commands become callable steps while the table is read, so one that readCommand refuses
 * is reported before anything is played; reach then runs the steps in order on the session it is
 * given.
 */
#include "Moments.h"

#include <fstream>

#include "hosts/scenario/ScenarioScript.h"

namespace moments {
namespace {

// Reads one line into the moment being built; false (and why) when it is bad.
// pending: the mark the moment's next holds carry.
bool addLine(const scenario::Line& line, std::vector<Moment>& moments, std::string& pending, std::string& why) {
    const std::vector<std::string>& w = line.words;
    if (w[0] == "moment") {
        if (w.size() != 4) return why = "a moment needs NAME SCREEN \"caption\"", false;
        for (const Moment& m : moments)
            if (m.name == w[1]) return why = "a second moment named " + w[1], false;
        // A mark ends with its moment and does not reach the holds of the next.
        pending.clear();
        moments.push_back(Moment{line.number, w[1], w[2], w[3], {}, {}});
        return true;
    }
    if (moments.empty()) return why = "a line before the first moment", false;
    // The reference stays valid because only a "moment" line makes the vector grow, and that case
    // has returned above.
    Moment& moment = moments.back();
    if (w[0] == "pending") {
        if (w.size() != 2) return why = "pending needs one \"reason\"", false;
        pending = w[1];
    } else if (w[0] == "from") {
        if (w.size() != 2 || !moment.route.empty()) return why = "from OTHER comes once, before any command", false;
        const Moment* other = nullptr;
        for (const Moment& m : moments)
            if (m.name == w[1] && &m != &moment) other = &m;
        // Only moments read so far can be found, so a chain of from lines cannot run in a circle.
        if (!other) return why = "no earlier moment named " + w[1], false;
        // The copy already includes what the other moment took by its own from; its holds are not
        // copied. Commands keep their line numbers, so a failure in reach names the line where the
        // command is written.
        moment.route = other->route;
    } else if (w[0] == "hold") {
        if (w.size() < 2) return why = "hold needs what must hold", false;
        moment.holds.push_back(Hold{line.number, {w.begin() + 1, w.end()}, pending});
    } else {
        scenario::Step step = scenario::readCommand(w, why);
        if (!step) return false;
        moment.route.push_back(Command{line.number, line.text, std::move(step)});
    }
    return true;
}

}  // namespace

std::string Hold::text() const {
    std::string out = "hold";
    for (const std::string& word : words) out += " " + word;
    return out;
}

bool readMoments(const std::string& path, std::vector<Moment>& moments, std::string& error) {
    std::ifstream in(path);
    if (!in) return error = path + ": cannot be read", false;
    moments.clear();
    std::string text, why, pending;
    for (int number = 1; std::getline(in, text); ++number) {
        scenario::Line line;
        // Lines without words are skipped here, since addLine reads w[0] without checking.
        if (!scenario::splitLine(text, number, line, why) || (!line.words.empty() && !addLine(line, moments, pending, why))) {
            error = path + ":" + std::to_string(number) + ": " + why;
            // The moments before the bad line are still in the vector, so callers must go by the
            // result.
            return false;
        }
    }
    if (moments.empty()) return error = path + ": no moment", false;
    return true;
}

scenario::Outcome reach(scenario::Session& session, const Moment& moment) {
    for (const Command& command : moment.route) {
        // The first step that is not Ok ends the route, because later commands count on the state
        // it should have left.
        scenario::Outcome outcome = command.step(session);
        if (outcome.status != scenario::Outcome::Status::Ok) {
            outcome.message = "line " + std::to_string(command.line) + ": " + command.text + ": " + outcome.message;
            return outcome;
        }
    }
    const std::string running = session.game().screenName();
    if (running != moment.screen) return scenario::failed("the route ends on " + running + ", not " + moment.screen);
    return scenario::ok();
}

}  // namespace moments
