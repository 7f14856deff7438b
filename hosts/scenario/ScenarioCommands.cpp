/*
 * Turns one line of a scenario, already split into words, into a step that can be run later.
 * readCommand finds the command's reader in a table, and the reader takes its words from an Args,
 * which keeps the first problem. A reader that fails leaves its reason in error and returns an
 * empty step; otherwise it returns a closure over copies of the parsed values. Mistakes of form
 * are thus found on reading, while names of nodes, screens and statics are looked up when the step
 * runs against the Session.
 */
#include "ScenarioCommands.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <optional>

#include "GameState.h"
#include "NodeCheck.h"
#include "Numbers.h"
#include "app/Registry.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace scenario {

// This is plain text, not built from the constants and tables below. A changed bound, default or
// command name has to be changed here by hand as well.
const char* const kCommandSummary = R"(Scenario commands (one a line, # starts a comment, places are X Y in design
points with the origin lower left, or @name for the centre of that node's box):
  consent yes|no              the stored "UserConsent" the consent screen finds
  launch [W H]                the first surface, W x H pixels (default 640 960)
  wait SECONDS | frames N
  tap P | down P | move P | up [P]
  drag A B [STEPS]            down on A, STEPS moves (default 10, one a frame) to B, up
  back | background | foreground | surface W H
  goto SCREEN                 a fresh scene of that screen (by class name)
  set STATIC VALUE            e.g. set Selection::charSelected 2
  expect screen NAME
  expect node @name visible|hidden|opacity N|tag N|scale S|scalexy X Y|pos X Y|rotation R|zorder N|flipx B|flipy B [TOL]
  expect flag NAME VALUE      a flag or counter of the running screen, a static, or UserConsent
  expect sound "FILE" [N]     played since the last clear (N: exactly N times)
  expect nosound "FILE"
  expect host METHOD "ARG" [N]
  expect log "TEXT"           a log line containing TEXT since the last clear
  clear                       forget recorded sounds, host calls and log lines
  dump [FILE]                 JSON: time, screen, flags, statics, node tree
  screenshot FILE.png
Every input takes one frame (tap two); the game's clock is a fixed 1/60 s.
Numbers are finite: a wait at most 3600 s, frames, steps and counts at most
1000000, a surface 1 to 8192 pixels a side, places within 1000000 points, a
static's value an int. A line out of range, or with a control byte, is refused.)";

namespace {

constexpr int kDefaultDragSteps = 10;
// Bounds that keep a typing slip from hanging the run or overflowing a count.
constexpr double kMostSeconds = 3600;
constexpr int kMostFrames = 1000000;  // also drag steps and expected counts
constexpr int kMostPixels = 8192;     // a side of a surface
// Just below this bound neighbouring floats are 0.0625 apart, so a place still keeps fractions of
// a point once it is cast to float.
constexpr double kFarthestPoint = 1e6;

// Ten significant digits keep the bounds readable in messages: 1000000 stays as it is, where a
// plain %g would print 1e+06, and the limits of an int, ten digits long, come out whole.
std::string shown(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

// Reads the words after a command's name, keeping the first problem.
class Args {
public:
    // Starts at 1 by default because word 0 is the command's own name.
    explicit Args(const std::vector<std::string>& words, size_t first = 1) : words_(words), next_(first) {}

    bool more() const { return next_ < words_.size(); }
    // Takes the next word. When there is none it records the problem, naming what was expected,
    // and returns an empty string, so a reader can go on without checking and ask finish at the
    // end.
    std::string word(const char* what) {
        if (more()) return words_[next_++];
        problem(std::string("missing ") + what);
        return {};
    }
    double number(const char* what) {
        const std::string text = word(what);
        double value = 0;
        if (good() && !parseNumber(text, value)) problem("\"" + text + "\" is not a finite number");
        return value;
    }
    double number(const char* what, double least, double most) {
        // The value is returned even when it is out of range; the recorded problem is what stops
        // the reader, at finish.
        const double value = number(what);
        if (good() && !(value >= least && value <= most))
            problem(std::string(what) + " must be from " + shown(least) + " to " + shown(most));
        return value;
    }
    // A number, or true/false/yes/no.
    double value(const char* what) {
        const std::string text = word(what);
        double value = 0;
        if (good() && !parseValue(text, value)) problem("\"" + text + "\" is neither a finite number nor true or false");
        return value;
    }
    // A whole number from least to most; 0 when it is not one.
    int count(const char* what, int least, int most) {
        // Goes through double, so "3.0" and "1e3" count as whole numbers while "2.5" is refused.
        // The cast to int is reached only after the range check has passed, as a double outside
        // int's range must not be cast.
        const double value = number(what);
        if (good() && (value != std::floor(value) || value < least || value > most))
            problem(std::string(what) + " must be a whole number from " + shown(least) + " to " + shown(most));
        return good() ? static_cast<int>(value) : 0;
    }
    Place place() {
        // A lone "@" is not a name: it falls through and is refused as a number. The result holds
        // either a node name or a point, and an empty node name marks the point.
        if (more() && words_[next_].size() > 1 && words_[next_][0] == '@') return Place{words_[next_++].substr(1), {}};
        // X and Y are read in separate statements because the order in which constructor arguments
        // are evaluated is not fixed, and each read moves on to the next word.
        const float x = static_cast<float>(number("X (or @name)", -kFarthestPoint, kFarthestPoint));
        const float y = static_cast<float>(number("Y", -kFarthestPoint, kFarthestPoint));
        return Place{{}, Vec2(x, y)};
    }
    // Hands over all remaining words and marks them as read, so finish will not count them as too
    // many. Whoever takes them has to check their number.
    std::vector<std::string> rest() {
        std::vector<std::string> out(words_.begin() + static_cast<long>(next_), words_.end());
        next_ = words_.size();
        return out;
    }
    bool good() const { return error_.empty(); }
    // Later problems are often consequences of the first, so they are dropped.
    void problem(std::string why) {
        if (error_.empty()) error_ = std::move(why);
    }
    // True when the line was read whole and well.
    bool finish(std::string& error) {
        // Leftover words are reported only if nothing went wrong before. error is assigned in
        // either case, so anything a reader wrote there directly would be lost; reasons have to go
        // through problem.
        if (error_.empty() && more()) error_ = "too many words (from \"" + words_[next_] + "\")";
        error = error_;
        return error_.empty();
    }

private:
    // Refers to the caller's words, which must outlive this object. Steps run later, so they
    // capture copies and not the Args.
    const std::vector<std::string>& words_;
    size_t next_;
    std::string error_;
};

using Reader = Step (*)(Args&, std::string& error);

// Steps that drive the game need it launched.
Step needsGame(Step step) {
    // The check is made when the step runs, not when the line is read, since the launch is itself
    // a step that may not have run yet.
    return [step = std::move(step)](Session& s) {
        if (!s.launched()) return badScript("the game is not launched yet (launch first)");
        return step(s);
    };
}

// Resolves the place when the step runs, so @name means where the node is at that moment. If it
// cannot be found, act is not called and the outcome of the search becomes that of the step.
Step withPlace(const Place& place, std::function<void(Session&, Vec2)> act) {
    return needsGame([place, act = std::move(act)](Session& s) {
        Vec2 p;
        Outcome found = s.locate(place, p);
        if (found.status == Outcome::Status::Ok) act(s, p);
        return found;
    });
}

std::string listed(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names) out += (out.empty() ? "" : ", ") + name;
    return out.empty() ? "none" : out;
}

std::string times(int n) { return n == 1 ? "once" : std::to_string(n) + " times"; }

// "at least once" without a count, "exactly N" with one.
Outcome counted(int seen, std::optional<int> wanted) {
    // A wanted count of 0 is different from no count: 0 passes only if nothing was seen, no count
    // only if something was.
    if (wanted ? seen == *wanted : seen > 0) return ok();
    return failed("saw it " + (seen == 0 ? std::string("never") : times(seen)));
}

Step readConsent(Args& a, std::string& error) {
    const std::string answer = a.word("yes or no");
    if (!answer.empty() && answer != "yes" && answer != "no") a.problem("consent takes yes or no");
    if (!a.finish(error)) return {};
    // Not wrapped in needsGame, so the consent can be stored before the launch.
    return [yes = answer == "yes"](Session& s) {
        s.game().setStoredConsent(yes);
        return ok();
    };
}

Step readLaunch(Args& a, std::string& error) {
    int w = 640, h = 960;
    // Either both sides or neither: "launch 800" fails because H is missing.
    if (a.more()) {
        w = a.count("W", 1, kMostPixels);
        h = a.count("H", 1, kMostPixels);
    }
    if (!a.finish(error)) return {};
    return [w, h](Session& s) {
        if (s.launched()) return badScript("the game is already launched (surface W H reports a new surface)");
        s.surface(w, h);
        return ok();
    };
}

Step readSurface(Args& a, std::string& error) {
    // The two declarations are evaluated from left to right, so W is read first.
    const int w = a.count("W", 1, kMostPixels), h = a.count("H", 1, kMostPixels);
    if (!a.finish(error)) return {};
    return [w, h](Session& s) {
        s.surface(w, h);
        return ok();
    };
}

Step readWait(Args& a, std::string& error) {
    const double seconds = a.number("SECONDS", 0, kMostSeconds);
    if (!a.finish(error)) return {};
    return needsGame([seconds](Session& s) {
        // Converts seconds to frames, rounded to the nearest: at 1/60 s a wait of 0.5 is 30
        // frames, and 0.005 (0.3 of a frame) is none. Truncating could drop a frame when the
        // quotient falls just under a whole number.
        s.frames(static_cast<int>(std::lround(seconds / Director::getInstance()->getAnimationInterval())));
        return ok();
    });
}

Step readFrames(Args& a, std::string& error) {
    const int n = a.count("N", 0, kMostFrames);
    if (!a.finish(error)) return {};
    return needsGame([n](Session& s) {
        s.frames(n);
        return ok();
    });
}

Step readTouch(Args& a, std::string& error, TouchPhase phase) {
    const Place place = a.place();
    if (!a.finish(error)) return {};
    return withPlace(place, [phase](Session& s, Vec2 p) { s.touch(phase, p); });
}
Step readDown(Args& a, std::string& error) { return readTouch(a, error, TouchPhase::Down); }
Step readMove(Args& a, std::string& error) { return readTouch(a, error, TouchPhase::Move); }

Step readUp(Args& a, std::string& error) {
    // With a place this is an ordinary touch. Without one the finger is lifted where the last
    // touch was, which is known only when the step runs.
    if (a.more()) return readTouch(a, error, TouchPhase::Up);
    if (!a.finish(error)) return {};
    return needsGame([](Session& s) {
        s.touch(TouchPhase::Up, s.lastTouch());
        return ok();
    });
}

Step readTap(Args& a, std::string& error) {
    const Place place = a.place();
    if (!a.finish(error)) return {};
    return withPlace(place, [](Session& s, Vec2 p) {
        // Both touches use the point found once, so the finger does not follow a node that moves
        // in response to the press.
        s.touch(TouchPhase::Down, p);
        s.touch(TouchPhase::Up, p);
    });
}

Step readDrag(Args& a, std::string& error) {
    const Place from = a.place();
    const Place to = a.place();
    const int steps = a.more() ? a.count("STEPS", 1, kMostFrames) : kDefaultDragSteps;
    if (!a.finish(error)) return {};
    return needsGame([from, to, steps](Session& s) {
        Vec2 start, end;
        // Both ends are found before the finger goes down, so nothing the drag causes can shift
        // its target, and a missing node fails the step with no touch sent. The list is evaluated
        // in order, so a problem with the start is reported first.
        for (Outcome found : {s.locate(from, start), s.locate(to, end)})
            if (found.status != Outcome::Status::Ok) return found;
        s.touch(TouchPhase::Down, start);
        for (int i = 1; i <= steps; ++i) {
            // Counts from 1 to steps, so the first move already leaves the start and the last has
            // done equal to 1. From x 0 to 100 in 10 steps the moves go to 10, 20 and so on up to
            // 100.
            const float done = static_cast<float>(i) / static_cast<float>(steps);
            s.touch(TouchPhase::Move, start + (end - start) * done);
        }
        s.touch(TouchPhase::Up, end);
        return ok();
    });
}

// Shared by the keys, which take no words: finish refuses anything after the command.
Step readKey(Args& a, std::string& error, Key key) {
    if (!a.finish(error)) return {};
    return needsGame([key](Session& s) {
        s.press(key);
        return ok();
    });
}
Step readBack(Args& a, std::string& error) { return readKey(a, error, Key::Back); }
Step readBackground(Args& a, std::string& error) { return readKey(a, error, Key::Background); }
Step readForeground(Args& a, std::string& error) { return readKey(a, error, Key::Foreground); }

Step readGoto(Args& a, std::string& error) {
    const std::string screen = a.word("SCREEN");
    if (!a.finish(error)) return {};
    return needsGame([screen](Session& s) {
        // Checked before makeScene, so that a wrong name ends in a failure listing the screens
        // there are.
        if (!registry::hasScreen(screen))
            return failed("no screen " + screen + " in this build (screens: " + listed(registry::screenNames()) + ")");
        Director::getInstance()->replaceScene(registry::makeScene(screen));
        // Runs a frame after the replacement, before the next command gets its turn.
        s.frame();
        return ok();
    });
}

Step readSet(Args& a, std::string& error) {
    const std::string name = a.word("STATIC");
    // Every static is an int.
    const int value = a.count("VALUE", std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    if (!a.finish(error)) return {};
    return [name, value](Session&) {
        // Looked up when the step runs; the pointer leads to the game's own variable, so the write
        // below takes effect at once. No launch is required, so a static can be set beforehand.
        int* variable = registry::findStatic(name);
        if (!variable) {
            std::vector<std::string> names;
            for (const auto& [known, v] : registry::statics()) names.push_back(known);
            return failed("no static named " + name + " (statics: " + listed(names) + ")");
        }
        *variable = value;
        return ok();
    };
}

Step readExpectScreen(Args& a, std::string& error) {
    const std::string name = a.word("NAME");
    if (!a.finish(error)) return {};
    return [name](Session& s) {
        const std::string running = s.game().screenName();
        return running == name ? ok() : failed("saw " + (running.empty() ? std::string("no screen") : running));
    };
}

Step readExpectNode(Args& a, std::string& error) {
    const Place place = a.place();
    // A place given as coordinates has an empty node name and is refused here.
    if (place.node.empty()) a.problem("expect node takes @name");
    NodeCheck check;
    std::string why;
    // parseNodeCheck gets every word after @name and counts them itself. Its reason is passed on
    // through problem, because finish overwrites error.
    if (a.good() && !parseNodeCheck(a.rest(), check, why)) a.problem(why);
    if (!a.finish(error)) return {};
    return [name = place.node, check](Session& s) {
        // The node is looked up on each run and not kept, as the scene may have changed since the
        // line was read.
        const Node* node = s.game().host().find(name);
        if (!node) return failed("no node named " + name + " in the running scene");
        const std::string seen = mismatch(*node, check);
        return seen.empty() ? ok() : failed("saw " + seen);
    };
}

// The value passes if it is within 1e-6 or if both sides round to the same float. The second test
// is needed for larger numbers: 1000.1 kept as a float is about 0.000024 off, yet both sides give
// the same float.
Step readExpectFlag(Args& a, std::string& error) {
    const std::string name = a.word("NAME");
    const double value = a.value("VALUE");
    if (!a.finish(error)) return {};
    return [name, value](Session& s) {
        const std::optional<double> seen = findFlag(s.game(), name);
        if (!seen) return failed("no flag, counter or static named " + name + " (known: " + knownFlags(s.game()) + ")");
        char text[32];
        std::snprintf(text, sizeof text, "%g", *seen);
        // Numbers a screen keeps as floats match the float nearest the text.
        const bool same = std::fabs(*seen - value) <= 1e-6 || static_cast<float>(*seen) == static_cast<float>(value);
        return same ? ok() : failed(std::string("saw ") + text);
    };
}

Step readExpectSound(Args& a, std::string& error) {
    const std::string file = a.word("\"FILE\"");
    // Stays empty without N, which counted takes as "at least once".
    std::optional<int> n;
    if (a.more()) n = a.count("N", 0, kMostFrames);
    if (!a.finish(error)) return {};
    return [file, n](Session& s) { return counted(s.game().host().audio().timesPlayed(file), n); };
}

Step readExpectNoSound(Args& a, std::string& error) {
    const std::string file = a.word("\"FILE\"");
    if (!a.finish(error)) return {};
    // The same as expecting the sound with a count of 0, so a failure tells how often it was
    // played.
    return [file](Session& s) { return counted(s.game().host().audio().timesPlayed(file), 0); };
}

Step readExpectHost(Args& a, std::string& error) {
    const std::string method = a.word("METHOD");
    const std::string argument = a.word("\"ARG\"");
    std::optional<int> n;
    if (a.more()) n = a.count("N", 0, kMostFrames);
    if (!a.finish(error)) return {};
    return [method, argument, n](Session& s) { return counted(s.game().bridge().count(method, argument), n); };
}

Step readExpectLog(Args& a, std::string& error) {
    const std::string text = a.word("\"TEXT\"");
    if (!a.finish(error)) return {};
    return [text](Session& s) {
        return s.game().host().logged(text) ? ok() : failed("no log line since the last clear contains it");
    };
}

// A local static is built on the first call, so it does not depend on the order in which globals
// are initialised.
const std::map<std::string, Reader>& expectations() {
    static const std::map<std::string, Reader> table = {
        {"screen", readExpectScreen},
        {"node", readExpectNode},
        {"flag", readExpectFlag},
        {"sound", readExpectSound},
        {"nosound", readExpectNoSound},
        {"host", readExpectHost},
        {"log", readExpectLog},
    };
    return table;
}

// Picks the reader by the second word and passes on the same Args, so that reader continues at the
// third word and calls finish itself.
Step readExpect(Args& a, std::string& error) {
    const std::string what = a.word("what to expect");
    auto it = expectations().find(what);
    if (it != expectations().end()) return it->second(a, error);
    if (!what.empty()) a.problem("unknown expectation \"" + what + "\"");
    // Called for its effect on error alone: a problem has been recorded by now, and this hands it
    // to the caller along with the empty step.
    a.finish(error);
    return {};
}

Step readClear(Args& a, std::string& error) {
    if (!a.finish(error)) return {};
    return [](Session& s) {
        // Host calls are kept by the bridge, apart from the host's own records. Both have to be
        // emptied, or "expect host" would still count calls from before the clear.
        s.game().host().clearRecords();
        s.game().bridge().clear();
        return ok();
    };
}

void makeParentFolder(const std::string& path) {
    std::error_code ignored;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A bare file name has no parent, and nothing is created. An error here is ignored because
    // writing the file will then fail and be reported.
    if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
}

bool writeFile(const std::string& path, const std::string& text) {
    makeParentFolder(path);
    std::ofstream out(path, std::ios::binary);
    out << text;
    // Flushes before testing the stream, so that a write error still held in the buffer is
    // noticed. A file that could not be opened gives false too.
    return static_cast<bool>(out.flush());
}

Step readDump(Args& a, std::string& error) {
    const std::string file = a.more() ? a.word("FILE") : std::string();
    if (!a.finish(error)) return {};
    return [file](Session& s) {
        const nlohmann::ordered_json state = describeGame(s.game());
        // Without a file the state is printed compactly on one line; a file gets it indented by
        // two spaces, with a final newline.
        if (file.empty()) {
            Session::print(state.dump());
            return ok();
        }
        const std::string path = s.outputPath(file);
        return writeFile(path, state.dump(2) + "\n") ? ok() : failed("could not write " + path);
    };
}

Step readScreenshot(Args& a, std::string& error) {
    const std::string file = a.word("FILE.png");
    if (!a.finish(error)) return {};
    return needsGame([file](Session& s) {
        const std::string path = s.outputPath(file);
        makeParentFolder(path);
        return s.screenshot(path) ? ok() : failed("could not write " + path);
    });
}

// A new command needs its reader here and its line in kCommandSummary.
const std::map<std::string, Reader>& commands() {
    static const std::map<std::string, Reader> table = {
        {"consent", readConsent},
        {"launch", readLaunch},
        {"wait", readWait},
        {"frames", readFrames},
        {"tap", readTap},
        {"down", readDown},
        {"move", readMove},
        {"up", readUp},
        {"drag", readDrag},
        {"back", readBack},
        {"background", readBackground},
        {"foreground", readForeground},
        {"surface", readSurface},
        {"goto", readGoto},
        {"set", readSet},
        {"expect", readExpect},
        {"clear", readClear},
        {"dump", readDump},
        {"screenshot", readScreenshot},
    };
    return table;
}

}  // namespace

// An empty step is the sign of failure and comes with a reason in error. Names are matched
// exactly, including case.
Step readCommand(const std::vector<std::string>& words, std::string& error) {
    error.clear();
    if (words.empty()) return error = "no command", Step{};
    auto it = commands().find(words[0]);
    if (it == commands().end()) return error = "unknown command \"" + words[0] + "\"", Step{};
    Args args(words);
    Step step = it->second(args, error);
    // Keeps that promise even if a reader returns an empty step without giving a reason.
    if (!step && error.empty()) error = "cannot read the line";
    return step;
}

}  // namespace scenario
