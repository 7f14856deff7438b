// Each kind of asset missing or broken in turn: the screens that ask for it
// say so in one log line naming the file, and the game plays on.
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "stress/BrokenAssets.h"
#include "stress/Monkey.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

struct AssetFault {
    const char* name;
    const char* file;
    bool corrupt;        // else missing
    const char* screen;  // the screen that asks for it; null: the launch does
    const char* tap;     // a node of that screen to tap so that it asks, or null
    const char* line;    // what the one log line says
    std::vector<std::string> alsoUsedBy;
};

const AssetFault kFaults[] = {
    {"PictureMissing", "main/bg.png", false, "HelloWorld", nullptr, "texture: missing picture \"main/bg.png\"", {}},
    {"PictureCorrupt", "checkup scene/next.png", true, "OperationScene1", nullptr, "checkup scene/next.png: cannot decode", {"CheckUpScene", "BabyStichScene", "BabyClothScene", "DressUpScene"}},
    {"SheetMissing", "mommycare/apple.plist", false, "MommyCare", nullptr, "sprite sheet: missing \"mommycare/apple.plist\"", {}},
    {"SheetCorrupt", "surgery scene/cuts/cut.plist", true, "SurgeryScene", nullptr, "surgery scene/cuts/cut.plist rejected: not well-formed XML", {}},
    {"SheetPictureMissing", "surgery scene/cuts/cut.png", false, "SurgeryScene", nullptr, "texture: missing picture \"surgery scene/cuts/cut.png\"", {}},
    {"ParticleFileMissing", "particles/rainbow magicals.plist", false, "BabyClothScene", nullptr, "plist particles/rainbow magicals.plist rejected", {"MommyCare", "Weight", "ScreenShotScene"}},
    {"ParticleFileCorrupt", "checkup scene/rainbow magicals.plist", true, "GermsLayer", nullptr, "plist checkup scene/rainbow magicals.plist rejected", {"CheckUpScene", "SurgeryScene", "BabyScene", "BabyStichScene", "BabyBathScene2"}},
    {"ParticlePictureMissing", "cloth_stars.png", false, "DressUpScene", nullptr, "particles cloth_stars.plist: no texture", {}},
    {"SoundMissing", "sounds/click.mp3", false, "HelloWorld", "playButton", "audio: missing sound \"sounds/click.mp3\"", {"Selection"}},
    {"SoundCorrupt", "sounds/sparkle.wav", true, "GermsLayer", nullptr, "audio: cannot decode \"sounds/sparkle.wav\"", {"ScreenShotScene", "CheckUpScene", "BabyStichScene", "BabyBathScene2"}},
    {"MusicMissing", "sounds/bg.mp3", false, nullptr, nullptr, "audio: missing sound \"sounds/bg.mp3\"", {}},
    {"MusicCorrupt", "sounds/kid.wav", true, "BabyBathScene2", nullptr, "audio: cannot decode \"sounds/kid.wav\"", {}},
};

void PrintTo(const AssetFault& fault, std::ostream* out) { *out << fault.file; }

// A sprite or an animation frame that a broken sheet would have given has its own line.
bool isMissingFrame(const std::string& line) { return line.find(": no sprite frame \"") != std::string::npos; }

// The log's trouble lines, but for the missing frames.
std::vector<std::string> troubleIn(const std::vector<std::string>& lines) {
    std::vector<std::string> trouble;
    for (const std::string& line : lines)
        if (isTroubleLine(line) && !isMissingFrame(line)) trouble.push_back(line);
    return trouble;
}

class AssetFaults : public ::testing::TestWithParam<AssetFault> {};

}  // namespace

TEST_P(AssetFaults, AreLoggedOnceNamingTheFileAndTheGamePlaysOn) {
    const AssetFault& fault = GetParam();
    BrokenAssets assets;
    fault.corrupt ? assets.corrupt(fault.file) : assets.remove(fault.file);
    // Only a real decoder can tell a broken sound.
    GameSession session({.assets = assets.root(), .writable = {}, .realAudio = true});
    session.launch();
    engine::HeadlessHost& host = session.host();
    // Told once a run: the launch may already have asked for the file.
    if (fault.screen) {
        session.goTo(fault.screen);
        ASSERT_STREQ(session.game().screenName(), fault.screen);
    }
    if (fault.tap) host.tap(host.centreOf(fault.tap));
    EXPECT_THAT(troubleIn(host.logLines()), ElementsAre(HasSubstr(fault.line)));

    Monkey::Plan plan;
    plan.events = 5000;
    plan.screens = fault.alsoUsedBy;
    plan.screens.push_back(fault.screen ? fault.screen : "HelloWorld");
    Monkey monkey(session, plan);
    monkey.run();
    EXPECT_THAT(monkey.faults(), IsEmpty());
    for (const auto& [line, times] : monkey.troubleLines()) {
        if (isMissingFrame(line)) continue;
        EXPECT_THAT(line, HasSubstr(fault.file));
        // Once a run, however often the screens ask; the player may quit and start again.
        EXPECT_LE(times, session.launches()) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(EachKind, AssetFaults, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<AssetFault>& info) { return std::string(info.param.name); });
