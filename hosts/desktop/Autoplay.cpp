/*
 * Builds a script of text commands that visits the registered screens and takes a screenshot on
 * each visit, runs it in a scenario session, and gathers the pictures into a contact sheet. Visits
 * come from a fixed table in its order, then a plain one follows for each registered screen the
 * table lacks. Script lines and picture list grow together, so the sheet looks for the very file
 * names the script was told to write. The first step that fails ends the run with its status.
 */
#include "Autoplay.h"

#include <cstdio>
#include <filesystem>
#include <set>

#include "ContactSheet.h"
#include "MomentsSheet.h"
#include "app/Registry.h"
#include "hosts/scenario/ScenarioRunner.h"
#include "hosts/scenario/ScenarioSession.h"

namespace desktop {
namespace {

// One screen's visit: the statics it finds, a little play after it is
// entered, and what leads away from it once it has been pictured.
struct Visit {
    // The text is not owned: it points at literals in the chain, or at the registry's names for
    // other screens, so a Visit must not outlive those.
    const char* screen;
    const char* caption;
    std::vector<const char*> before;
    std::vector<const char*> play;
    std::vector<const char*> after;
};

// The chain's order; the touches are those of the screens' own scenarios.
const std::vector<Visit>& chain() {
    // SurgeryScene and BabyScene appear twice, told apart by the statics set before each visit:
    // BabyScene is entered with SurgeryScene::game at 0 the first time and at 1 the second. Moving
    // a row can therefore change what a later visit finds.
    static const std::vector<Visit> visits = {
        {"GDPRScene", "consent", {}, {"wait 1"}, {}},
        {"HelloWorld", "main menu", {}, {"wait 1"}, {}},
        {"Selection", "selection", {}, {"wait 0.3", "drag @characters[1] 380 300 4", "wait 0.3"}, {}},
        {"MommyCare", "feeding", {"set Selection::charSelected 2"}, {"wait 0.5", "drag @appleButton @faceSimple 40", "wait 0.5"}, {}},
        {"Weight", "weighing", {}, {"wait 1", "drag @mother 300 518 15", "wait 1.5"}, {}},
        {"CheckUpScene", "check-up", {}, {"wait 1.2", "drag @thermometerIcon 300 620 10", "wait 1.4"}, {}},
        {"SurgeryScene", "surgery, 1st visit", {"set BabyScene::screen 0", "set SurgeryScene::game 0", "set SurgeryScene::operation 1"}, {"wait 1.1", "tap @markerButton", "tap @marker", "wait 1.5"}, {}},
        {"OperationScene1", "door", {}, {"wait 1.2"}, {}},
        {"BabyScene", "newborn, cord", {"set SurgeryScene::game 0"}, {"wait 0.3", "drag @clampOne @cord 10", "wait 1", "drag @clampTwo @cord 10", "wait 0.5"}, {}},
        {"SurgeryScene", "surgery, 2nd visit", {"set BabyScene::screen 1"}, {"wait 2"}, {}},
        {"BabyScene", "newborn, germ spot", {"set SurgeryScene::game 1"}, {"tap @germSpot", "wait 1.2"}, {}},
        {"GermsLayer", "germs", {}, {"wait 0.5", "tap 448 768", "frames 8"}, {}},
        {"BabyStichScene", "stitching", {}, {"wait 1", "drag @tape 282.7 300 8"}, {}},
        {"BabyBathScene2", "treatment", {}, {"wait 1", "tap @machineSwitch", "wait 2.3"}, {}},
        {"BabyClothScene", "clothing", {}, {"wait 0.3", "tap @swaddleGrid[2]", "wait 0.5"}, {}},
        {"DressUpScene", "dress-up", {"set Selection::charSelected 2"}, {"tap @momButton", "wait 1.1", "tap @childButton", "wait 1.1", "tap @momIcons[0]", "tap @momIcons[1]", "tap @momIcons[2]", "tap @momIcons[3]", "tap @momIcons[4]", "tap @childIcons[0]", "tap @childIcons[1]", "tap @childIcons[2]", "tap @childIcons[3]", "tap @childIcons[4]", "wait 0.5"}, {"tap @nextButton"}},  // saves the photo the next screen shows
        {"ScreenShotScene", "photo", {}, {"wait 1"}, {}},
    };
    return visits;
}

void add(std::vector<std::string>& lines, const std::vector<const char*>& more) {
    lines.insert(lines.end(), more.begin(), more.end());
}

void addVisit(AutoplayScript& script, const Visit& visit) {
    char file[128];
    // The number counts the pictures listed so far, so it starts at 01-GDPRScene.png and leaves no
    // gap for a skipped screen. It also keeps repeated screens apart: with the whole chain
    // registered, SurgeryScene gives 07 and 10. The picture must be added to the list only after
    // this.
    std::snprintf(file, sizeof file, "%02zu-%s.png", script.pictures.size() + 1, visit.screen);
    add(script.lines, visit.before);
    script.lines.push_back(std::string("goto ") + visit.screen);
    script.lines.push_back(std::string("expect screen ") + visit.screen);
    add(script.lines, visit.play);
    script.lines.push_back(std::string("screenshot ") + file);
    add(script.lines, visit.after);
    script.pictures.push_back({file, visit.caption});
}

}  // namespace

AutoplayScript autoplayScript() {
    AutoplayScript script;
    script.lines = {"consent no", "launch"};
    std::set<std::string> known;
    for (const Visit& visit : chain()) {
        known.insert(visit.screen);
        // A screen of the chain that is not registered is left out, instead of failing the script
        // at its goto.
        if (registry::hasScreen(visit.screen)) addVisit(script, visit);
    }
    // Screens the chain does not name get a picture too, with the screen's name as caption and a
    // single wait as play.
    for (const std::string& screen : registry::screenNames())
        if (!known.count(screen)) addVisit(script, Visit{screen.c_str(), screen.c_str(), {}, {"wait 1"}, {}});
    return script;
}

int runAutoplay(const std::vector<std::string>& assetPaths, const std::string& dataDir, const std::string& outDir,
                const std::string& momentsTable) {
    const AutoplayScript script = autoplayScript();
    int status = 0;
    {
        // The session lives only in this block, so it has ended before the sheets are made,
        // whether the script passed or not.
        scenario::Session session({assetPaths, dataDir, outDir});
        status = scenario::runScript(session, script.lines);
    }
    // After a failure some pictures may not have been taken, so no sheet is attempted.
    if (status != scenario::kPassed) return status;
    std::vector<SheetPicture> pictures;
    // The script names bare files; here they are looked up in outDir.
    for (const GalleryPicture& picture : script.pictures)
        pictures.push_back({(std::filesystem::path(outDir) / picture.file).string(), picture.caption});
    const std::string sheet = (std::filesystem::path(outDir) / "gallery.png").string();
    if (!writeContactSheet(pictures, sheet)) {
        std::printf("fail: could not write the contact sheet %s\n", sheet.c_str());
        return scenario::kFailed;
    }
    std::printf("gallery: %zu pictures and the contact sheet %s\n", pictures.size(), sheet.c_str());
    // The moments sheet decides the final status, so the run can still fail after the gallery line
    // has been printed.
    return writeMomentsSheet(assetPaths, momentsTable, outDir);
}

}  // namespace desktop
