// The desktop program: the game in a window, or headless (no window, no sound
// card, a fixed 1/60 s clock) running scenario commands from a file or from
// standard input, or playing by itself and writing the gallery. Without a
// display it says so and plays by itself.
#include <cstdio>
#include <fstream>
#include <iostream>

#include <CLI/CLI.hpp>
#include <SDL.h>

#include "Autoplay.h"
#include "WindowGame.h"
#include "WindowScenario.h"
#include "hosts/scenario/ScenarioCommands.h"
#include "hosts/scenario/ScenarioRunner.h"
#include "hosts/scenario/ScenarioSession.h"
#include "screens/ScreenList.h"

namespace {

// Fails only when the file cannot be opened; an empty file succeeds with no lines. A last line
// without a newline still counts.
bool readLines(const std::string& path, std::vector<std::string>& lines) {
    std::ifstream in(path);
    if (!in) return false;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return true;
}

// Plays one scenario and returns the program's exit status. A null frontend means a headless run;
// otherwise the session takes over the window's frontend.
int runScenario(const scenario::Session::Options& options, const std::string& script, bool inWindow,
                const desktop::WindowOptions& window) {
    std::vector<std::string> lines;
    // The script is read before any window opens, so a wrong path fails without one flashing up.
    // For - the lines stay empty and the commands come from standard input below.
    if (script != "-" && !readLines(script, lines)) {
        std::printf("fail: cannot read the scenario %s\n", script.c_str());
        return scenario::kBadScript;
    }
    std::unique_ptr<scenario::Frontend> frontend;
    if (inWindow && !(frontend = desktop::openWindowFrontend(window.width, window.height))) {
        std::printf("fail: no display for the window\n");
        return desktop::kNoDisplay;
    }
    scenario::Session session(options, std::move(frontend));
    // Recording is set up before the first command runs. If that fails, the run ends with the same
    // status as an unreadable script.
    if (!window.frameTimes.empty() && !session.recordFrameTimes(window.frameTimes)) return scenario::kBadScript;
    const int status =
        script == "-" ? scenario::runInteractive(session, std::cin) : scenario::runScript(session, lines);
    // The report is printed whatever the status, so a failed scenario still shows its frame times.
    std::fputs(session.frameTimesReport().c_str(), stdout);
    return status;
}

}  // namespace

// Parses the options, fills the window's and the headless settings from them, then takes one of
// three ways: a scenario, the autoplay or the game's window. The needs and excludes rules turn
// away mixed modes during parsing, so the branches below need not check for them.
int main(int argc, char** argv) {
    CLI::App app{"Stork Bay Clinic: the game in a window, or headless runs of scenarios."};
    desktop::WindowOptions window;
    scenario::Session::Options headless;
    std::string assets = STORK_ASSET_DIR, data, script, out = ".", gallery, moments = STORK_MOMENTS_TABLE;
    bool tour = false, inWindow = false;
    app.add_option("--assets", assets, "Folder of the generated asset tree")->capture_default_str();
    app.add_option("--data", data,
                   "Writable folder (key-value store, photo); default: a fresh empty one for headless runs, "
                   "the user's data folder for the window");
    auto* scenarioOption = app.add_option("--scenario", script,
                                          "Run the scenario FILE headless, or read commands "
                                          "from standard input with -");
    app.add_flag("--window", inWindow,
                 "Play the --scenario in a real window of --width x --height instead, its input going in as the "
                 "window's own events (exit status 3 without a display)")
        ->needs(scenarioOption);
    auto* autoplayOption =
        app.add_option("--autoplay", gallery,
                       "No window: play every screen a little, writing a picture of each and a contact sheet of "
                       "them all (gallery.png) to DIR, and one of the moments of --moments (moments.png)")
            ->excludes(scenarioOption);
    app.add_option("--moments", moments, "The table of moments that the autoplay pictures")->capture_default_str();
    app.add_flag("--headless", tour, "No window: the --autoplay, into the --out folder")
        ->excludes(scenarioOption)
        ->excludes(autoplayOption);
    app.add_option("--out", out, "Folder for the screenshots and dumps that a headless run names")
        ->capture_default_str();
    app.add_option("--width", window.width, "Window width in pixels")->capture_default_str();
    app.add_option("--height", window.height, "Window height in pixels")->capture_default_str();
    app.add_option("--seconds", window.seconds, "Close the window after this many seconds (0: never)");
    app.add_option("--frame-times", window.frameTimes,
                   "Write a row a frame to FILE (update, draw and present in microseconds, the screen, what "
                   "happened: a scene change, the photo), and a report of them at the end");
    app.add_option("--screenshot", window.screenshot, "Save the window's last picture to this PNG when it closes");
    app.footer(scenario::kCommandSummary);
    // This macro returns from main by itself on a bad option and also for --help, so nothing below
    // it runs then.
    CLI11_PARSE(app, argc, argv);

    // Both sets of settings get the same folders, since a scenario in a window uses the headless
    // ones for its session and the window's for its size and frame times.
    window.assetPaths = headless.assetPaths = {assets};
    window.dataDir = headless.dataDir = data;
    headless.outDir = out;
    // Done once ahead of the branches, as each of them plays the game's screens.
    registerScreens();

    int status = 0;
    if (!script.empty()) {
        status = runScenario(headless, script, inWindow, window);
    } else if (tour || !gallery.empty()) {
        // --autoplay pics writes into pics; --headless --out shots leaves the gallery name empty
        // and writes into shots.
        status = desktop::runAutoplay(headless.assetPaths, data, gallery.empty() ? out : gallery, moments);
    } else {
        status = desktop::runWindow(window);
        // Without a display the autoplay's status replaces kNoDisplay, so a plain start does not
        // exit with 3 for that reason. A scenario asked to run in a window does return 3, as its
        // caller wanted that window.
        if (status == desktop::kNoDisplay) {
            std::printf("No display: playing every screen by itself headless instead, the gallery in %s\n",
                        out.c_str());
            status = desktop::runAutoplay(headless.assetPaths, data, out, moments);
        }
    }
    // Every way through the branches comes here, the early returns of runScenario included. SDL
    // allows this call even when nothing was initialised.
    SDL_Quit();
    return status;
}
