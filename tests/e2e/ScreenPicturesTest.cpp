// The table of the pictures each screen loads, against what the screens
// really ask the texture cache for: a fresh build of each screen for each
// mother, and both passes of the game played through, every visit and every
// frame while they run. On a mismatch the failure prints the table as it
// should read.
#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "GameDriver.h"
#include "Route.h"
#include "TwoPasses.h"
#include "app/ChosenMother.h"
#include "app/Registry.h"
#include "app/ScreenPictures.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileUtils.h"
#include "screens/newborn/BabyClothScene.h"
#include "tests/support/ScreenFixture.h"

namespace {

using Files = std::vector<std::string>;  // in the order first asked for, each once

bool has(const Files& files, const std::string& file) { return std::find(files.begin(), files.end(), file) != files.end(); }

// Asset files only, each once: the saved photo lives in the writable folder,
// pictures drawn by the engine have no file, and a missing one is a fault
// the e2e tests report on their own.
void addAssets(Files& to, const Files& asked, const std::vector<const Files*>& skip = {}) {
    for (const std::string& name : asked) {
        if (name.front() == '/' || !engine::FileUtils::getInstance().isFileExist(name) || has(to, name)) continue;
        if (std::none_of(skip.begin(), skip.end(), [&](const Files* files) { return has(*files, name); }))
            to.push_back(name);
    }
}

struct Row {
    std::string screen;
    int mother;
    bool later;
    Files files;
    bool operator==(const Row&) const = default;
};

std::string source(const std::vector<Row>& rows) {
    std::ostringstream out;
    for (const Row& row : rows) {
        out << "        {\"" << row.screen << "\", " << row.mother << ", " << (row.later ? "true" : "false") << ", {";
        for (size_t i = 0; i < row.files.size(); ++i) out << (i ? ", \"" : "\"") << row.files[i] << "\"";
        out << "}},\n";
    }
    return out.str();
}

class ScreenPicturesTest : public ScreenFixture {
protected:
    // What a fresh build of screen asks for on its first visit, entering with one frame.
    Files builtFor(const std::string& screen, int mother) {
        start();
        for (const auto& [name, variable] : registry::statics()) *variable = 0;
        game::charSelected = mother;
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
        Files asked;
        engine::TextureCache::getInstance()->setAskedListener([&](const std::string& name) { asked.push_back(name); });
        open(screen.c_str());
        engine::TextureCache::getInstance()->setAskedListener(nullptr);
        Files files;
        addAssets(files, asked);
        return files;
    }

    // Both passes by touches, as the two-pass test plays them, then the
    // newborn's clothes that they do not choose.
    std::vector<GameDriver::Visit> playedVisits() {
        game.reset();  // one engine at a time
        GameDriver g;
        g.launch({}, std::nullopt);
        for (const std::vector<Leg>* pass : {&kFirstPassLegs, &kSecondPassLegs})
            for (const Leg& leg : *pass) {
                const size_t visits = g.visits().size();
                leg.finish(g);
                EXPECT_TRUE(g.waitUntil([&] { return g.visits().size() > visits; })) << "stayed on " << g.screen();
            }
        for (int choice = 1; choice <= BabyClothScene::kGridSize; ++choice) {
            openOnRoute(g, "BabyClothScene", kSecondVisits);
            g.tap("swaddleGrid[" + std::to_string(choice) + "]");
            g.tap("nextButton");
            g.tap("mouthGrid[" + std::to_string(choice) + "]");
        }
        return g.visits();
    }
};

// Per screen: what every mother's build comes in with, then each mother's
// own, then what only a visit played comes in with (another visit's build),
// then what the visits played ask for while they run.
TEST_F(ScreenPicturesTest, TheTableIsWhatTheScreensLoadOnEveryVisitAndWhileTheyRun) {
    const std::vector<GameDriver::Visit> played = playedVisits();
    std::vector<Row> expected;
    for (const std::string& screen : registry::screenNames()) {
        std::map<int, Files> built;
        for (int mother = 1; mother <= 3; ++mother) built[mother] = builtFor(screen, mother);
        Row common{screen, 0, false, {}};
        for (const std::string& file : built[1])
            if (has(built[2], file) && has(built[3], file)) common.files.push_back(file);
        std::vector<Row> own;
        std::vector<const Files*> known{&common.files};
        for (auto& [mother, files] : built) {
            own.push_back({screen, mother, false, {}});
            addAssets(own.back().files, files, {&common.files});
        }
        for (const Row& row : own) known.push_back(&row.files);
        Row later{screen, 0, true, {}};
        for (const GameDriver::Visit& visit : played)
            if (visit.screen == screen) addAssets(common.files, visit.picturesAtEntry, known);
        // Another mother's own may be a choice here (a hair of the wardrobe).
        for (const GameDriver::Visit& visit : played)
            if (visit.screen == screen) addAssets(later.files, visit.picturesLater, {&common.files});
        for (const Row& row : {common, own[0], own[1], own[2], later})
            if (!row.files.empty()) expected.push_back(row);
    }
    std::vector<Row> listed;
    for (const flow::ScreenPictures& row : flow::screenPictureTable())
        listed.push_back({row.screen, row.mother, row.later, Files(row.files.begin(), row.files.end())});
    EXPECT_TRUE(listed == expected) << "app/ScreenPictures.cpp should list:\n"
                                    << source(expected);
}

// Parsed ahead in a window: both passes, played through, parse no other sheet.
TEST_F(ScreenPicturesTest, TheSpriteSheetsListedAreTheOnesTheScreensParse) {
    game.reset();
    GameDriver g;
    g.launch({}, std::nullopt);
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    const std::vector<const char*>& sheets = flow::spriteSheets();
    frames->parseSheetsAhead(std::vector<std::string>(sheets.begin(), sheets.end()));
    while (frames->parseNextSheetAhead()) {
    }
    EXPECT_EQ(frames->sheetsParsed(), sheets.size()) << "each listed one is a sheet";
    for (const std::vector<Leg>* pass : {&kFirstPassLegs, &kSecondPassLegs})
        for (const Leg& leg : *pass) {
            const size_t visits = g.visits().size();
            leg.finish(g);
            ASSERT_TRUE(g.waitUntil([&] { return g.visits().size() > visits; })) << "stayed on " << g.screen();
        }
    EXPECT_EQ(frames->sheetsParsed(), sheets.size()) << "app/ScreenPictures.cpp should list every sheet the screens parse";
}

TEST(ScreenPicturesAhead, NextScreensFirstThenTheStepAfterThenBackEachFileOnce) {
    registerScreens();
    const std::vector<std::string> ahead = flow::picturesAhead("OperationScene1");
    const std::vector<std::string> baby = flow::picturesOf("BabyScene");
    ASSERT_GE(ahead.size(), baby.size());
    EXPECT_TRUE(std::equal(baby.begin(), baby.end(), ahead.begin()));
    const auto at = [&](const std::string& file) { return std::find(ahead.begin(), ahead.end(), file) - ahead.begin(); };
    EXPECT_LT(at("surgery scene/bg.png"), at("thorn recovery/inside.png")) << "after the baby, in the chain's order";
    EXPECT_EQ(Files(ahead.begin(), ahead.end()).size(), ahead.size());
    EXPECT_TRUE(flow::picturesAhead("NoSuchScreen").empty());
}

TEST(ScreenPicturesAhead, ItsOwnToComeFirstThenTheNextScreensThenWhatTheyAskForLater) {
    registerScreens();
    const std::vector<std::string> ahead = flow::picturesAhead("BabyClothScene", "BabyBathScene2");
    const auto at = [&](const std::string& file) { return std::find(ahead.begin(), ahead.end(), file) - ahead.begin(); };
    EXPECT_EQ(ahead.front(), "babyroomscene/swaddle/2.png");
    EXPECT_LT(at("babyroomscene/fff/5.png"), at("mommy and baby dressup scene/bg.png"));
    EXPECT_LT(at("mommy and baby dressup scene/bg.png"), at("mommy and baby dressup scene/toys/1.png"));
    EXPECT_LT(at("mommy and baby dressup scene/toys/1.png"), at("last/home.png")) << "the photo after the dress-up";
    EXPECT_LT(at("last/home.png"), at("ultraSound/chracter.png")) << "then Back to the treatment";
    EXPECT_LT(at("ultraSound/chracter.png"), static_cast<long>(ahead.size()));
}

TEST(ScreenPicturesAhead, EveryMothersOnTheScreenWhereSheIsChosenOnlyHersAfter) {
    registerScreens();
    game::charSelected = 3;  // from the last pass
    const std::vector<std::string> choosing = flow::picturesAhead("Selection");
    for (const char* file : {"mommycare/character/2/b1.png", "mommycare/character/2/b2.png", "mommycare/character/2/b3.png"})
        EXPECT_NE(std::find(choosing.begin(), choosing.end(), file), choosing.end()) << file;
    game::charSelected = 2;
    const std::vector<std::string> chosen = flow::picturesAhead("MommyCare");
    EXPECT_NE(std::find(chosen.begin(), chosen.end(), "mommycare/character/1/2.png"), chosen.end());
    EXPECT_EQ(std::find(chosen.begin(), chosen.end(), "mommycare/character/1/3.png"), chosen.end());
    game::charSelected = 0;
}

TEST(ScreenPicturesAhead, TheScreenJustLeftComesLastOfTheNextOnes) {
    registerScreens();
    const std::vector<std::string> fresh = flow::picturesAhead("BabyScene", "OperationScene1");
    const std::vector<std::string> back = flow::picturesAhead("BabyScene", "SurgeryScene");
    const std::string surgery = "surgery scene/bg.png", germs = "thorn recovery/inside.png";
    const auto at = [](const std::vector<std::string>& list, const std::string& file) { return std::find(list.begin(), list.end(), file) - list.begin(); };
    EXPECT_LT(at(fresh, surgery), at(fresh, germs));
    EXPECT_LT(at(back, germs), at(back, surgery));
    EXPECT_EQ(std::set<std::string>(fresh.begin(), fresh.end()), std::set<std::string>(back.begin(), back.end()));
    // Back to the newborn from the stitching: the newborn before the check-up that Back leads to.
    const std::vector<std::string> stitched = flow::picturesAhead("SurgeryScene", "BabyScene");
    EXPECT_LT(at(stitched, "baby scene/bg.png"), at(stitched, "checkup scene/bg.png"));
}

// The menu comes built at launch and is passed in a tap: while the consent is
// read, the selection and the mother's room after it come ahead; further on,
// the chain goes no deeper than the step after the next screens.
TEST(ScreenPicturesAhead, TheConsentLooksPastTheMenuBuiltWithItAtLaunch) {
    registerScreens();
    const std::vector<std::string> consent = flow::picturesAhead("GDPRScene");
    const auto at = [&](const std::string& file) { return std::find(consent.begin(), consent.end(), file) - consent.begin(); };
    EXPECT_LT(at("main/bg.png"), at("selection/bg.png"));
    EXPECT_LT(at("selection/bg.png"), at("mommycare/bg.png"));
    EXPECT_LT(at("mommycare/bg.png"), static_cast<long>(consent.size()));
    const std::vector<std::string> menu = flow::picturesAhead("HelloWorld");
    EXPECT_EQ(std::find(menu.begin(), menu.end(), "mommycare/weight-m-check.png"), menu.end()) << "two steps on, no more";
}

}  // namespace
