// The composition check on one asset tree: ./composition_check [--assets DIR]
// [--manifest FILE] [--moments FILE] [--only NAME ...] [--out DIR]. Exit status 0 when
// every moment holds (pending holds warn), 1 when one does not, 2 for a bad table.
#include <cstdio>
#include <filesystem>

#include <CLI/CLI.hpp>
#include <SDL.h>

#include "Check.h"
#include "screens/ScreenList.h"

int main(int argc, char** argv) {
    composition::Options options = composition::defaultOptions();
    bool manifestGiven = false;
    CLI::App app{"Composes the game's frames at the table's moments and judges what the child sees."};
    app.add_option("--assets", options.assets, "The asset tree to judge")->capture_default_str();
    app.add_option_function<std::string>(
        "--manifest", [&](const std::string& file) { options.manifest = file, manifestGiven = true; },
        "Its manifest, for the hotspots (default: DIR/manifest when the tree has one, else the game's)");
    app.add_option("--moments", options.table, "The table of moments")->capture_default_str();
    app.add_option("--only", options.only, "Judge only these moments");
    app.add_option("--out", options.out, "Save each moment's composed frame there as NAME.png");
    CLI11_PARSE(app, argc, argv);
    if (const auto copied = std::filesystem::path(options.assets) / "manifest";
        !manifestGiven && std::filesystem::exists(copied))
        options.manifest = copied.string();

    registerScreens();
    const composition::Verdict verdict = composition::check(options);
    std::fputs(verdict.report().c_str(), stdout);
    SDL_Quit();
    return verdict.status();
}
