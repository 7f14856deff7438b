/*
 * Plays each moment of the table in a game session of its own, saves a screenshot there, and
 * gathers the pictures on one sheet in the table's order. The first failure is printed and ends
 * the run with a status; pictures saved before it stay in the folder, and the later steps are not
 * done.
 */
#include "MomentsSheet.h"

#include <cstdio>
#include <filesystem>

#include "ContactSheet.h"
#include "Moments.h"
#include "hosts/scenario/ScenarioRunner.h"

namespace desktop {

int writeMomentsSheet(const std::vector<std::string>& assetPaths, const std::string& table, const std::string& outDir) {
    std::vector<moments::Moment> all;
    std::string error;
    if (!moments::readMoments(table, all, error)) {
        std::printf("fail: %s\n", error.c_str());
        return scenario::kBadScript;
    }
    const std::filesystem::path folder = std::filesystem::path(outDir) / "moments";
    // Makes outDir as well when it is missing, and accepts a folder that already exists.
    std::filesystem::create_directories(folder);
    std::vector<SheetPicture> pictures;
    for (const moments::Moment& moment : all) {
        // readMoments refuses a second moment of the same name, so no two moments share a name
        // here.
        const std::string file = (folder / (moment.name + ".png")).string();
        // Each moment on a fresh game, as the table says, whatever --data names.
        scenario::Session session({assetPaths, {}, {}, true});
        const scenario::Outcome reached = moments::reach(session, moment);
        if (reached.status != scenario::Outcome::Status::Ok) {
            std::printf("fail: moment %s: %s\n", moment.name.c_str(), reached.message.c_str());
            return scenario::kFailed;
        }
        if (!session.screenshot(file)) {
            std::printf("fail: could not write %s\n", file.c_str());
            return scenario::kFailed;
        }
        // Listed only once its screenshot has succeeded, because the contact sheet reads the file
        // back from disk.
        pictures.push_back({file, moment.caption});
    }
    const std::string sheet = (std::filesystem::path(outDir) / "moments.png").string();
    if (!writeContactSheet(pictures, sheet)) {
        std::printf("fail: could not write the contact sheet %s\n", sheet.c_str());
        return scenario::kFailed;
    }
    std::printf("moments: %zu pictures and the contact sheet %s\n", pictures.size(), sheet.c_str());
    return scenario::kPassed;
}

}  // namespace desktop
