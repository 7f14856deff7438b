// The desktop program: the game in a window, or headless (no window, no sound
// card, a fixed 1/60 s clock) running scenario commands from a file or from
// standard input. Without a display it says so and takes the headless tour.
#include <SDL.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "HeadlessTour.h"
#include "ScenarioCommands.h"
#include "ScenarioRunner.h"
#include "ScenarioSession.h"
#include "WindowGame.h"
#include "screens/ScreenList.h"

namespace {

bool readLines(const std::string& path, std::vector<std::string>& lines) {
    std::ifstream in(path);
    if (!in) return false;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return true;
}

int runHeadless(const scenario::Session::Options& options, const std::string& script) {
    std::vector<std::string> lines;
    if (!script.empty() && script != "-" && !readLines(script, lines)) {
        std::printf("fail: cannot read the scenario %s\n", script.c_str());
        return scenario::kBadScript;
    }
    scenario::Session session(options);
    if (script == "-") return scenario::runInteractive(session, std::cin);
    return scenario::runScript(session, script.empty() ? desktop::headlessTour() : lines);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Stork Bay Clinic: the game in a window, or headless runs of scenarios."};
    desktop::WindowOptions window;
    scenario::Session::Options headless;
    std::string assets = STORK_ASSET_DIR, data, script, out = ".";
    bool tour = false;
    app.add_option("--assets", assets, "Folder of the generated asset tree")->capture_default_str();
    app.add_option("--data", data,
                   "Writable folder (key-value store, photo); default: a fresh empty one for headless runs, "
                   "the user's data folder for the window");
    auto* scenarioOption = app.add_option("--scenario", script, "Run the scenario FILE headless, or read commands "
                                                                "from standard input with -");
    app.add_flag("--headless", tour, "No window: launch, show every screen for a second, write a screenshot of each")
        ->excludes(scenarioOption);
    app.add_option("--out", out, "Folder for the screenshots and dumps that a headless run names")
        ->capture_default_str();
    app.add_option("--width", window.width, "Window width in pixels")->capture_default_str();
    app.add_option("--height", window.height, "Window height in pixels")->capture_default_str();
    app.add_option("--seconds", window.seconds, "Close the window after this many seconds (0: never)");
    app.add_option("--screenshot", window.screenshot, "Save the window's last picture to this PNG when it closes");
    app.footer(scenario::kCommandSummary);
    CLI11_PARSE(app, argc, argv);

    window.assetPaths = headless.assetPaths = {assets};
    window.dataDir = headless.dataDir = data;
    headless.outDir = out;
    registerScreens();

    int status = 0;
    if (!script.empty() || tour) {
        status = runHeadless(headless, script);
    } else {
        status = desktop::runWindow(window);
        if (status == desktop::kNoDisplay) {
            std::printf("No display: taking the headless tour instead, screenshots in %s\n", out.c_str());
            status = runHeadless(headless, "");
        }
    }
    SDL_Quit();
    return status;
}
