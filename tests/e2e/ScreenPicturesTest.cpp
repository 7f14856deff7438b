// The table of the pictures each screen loads, against what a build of each
// screen, for each mother, actually asks the texture cache for. On a
// mismatch the failure prints the table as it should read.
#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "app/ChosenMother.h"
#include "app/ScreenPictures.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileUtils.h"
#include "tests/support/ScreenFixture.h"

namespace {

using Files = std::set<std::string>;

class ScreenPicturesTest : public ScreenFixture {
protected:
    // What a fresh build of screen loads, entering with one frame.
    Files loadedBy(const std::string& screen, int mother) {
        start();
        game::charSelected = mother;
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
        open(screen.c_str());
        Files files;
        // Asset files only: the saved photo lives in the writable folder, and
        // pictures drawn by the engine have no file.
        for (const std::string& name : engine::TextureCache::getInstance()->names())
            if (name.front() != '/' && engine::FileUtils::getInstance().isFileExist(name)) files.insert(name);
        return files;
    }
};

std::string quoted(const Files& files) {
    std::string line;
    for (const std::string& file : files) line += (line.empty() ? "\"" : ", \"") + file + "\"";
    return line;
}

TEST_F(ScreenPicturesTest, TheTableIsWhatEachScreenLoadsForEachMother) {
    std::ostringstream expected;
    bool same = true;
    for (const std::string& screen : registry::screenNames()) {
        std::map<int, Files> loaded;
        for (int mother = 1; mother <= 3; ++mother) loaded[mother] = loadedBy(screen, mother);
        Files common = loaded[1];
        for (const auto& [mother, files] : loaded)
            std::erase_if(common, [&](const std::string& file) { return !files.count(file); });
        expected << "        {\"" << screen << "\", 0, {" << quoted(common) << "}},\n";
        for (auto& [mother, files] : loaded) {
            for (const std::string& file : common) files.erase(file);
            if (!files.empty()) expected << "        {\"" << screen << "\", " << mother << ", {" << quoted(files) << "}},\n";
        }
        for (int mother = 1; mother <= 3; ++mother) {
            game::charSelected = mother;
            const std::vector<std::string> listed = flow::picturesOf(screen);
            Files want = common;
            want.insert(loaded[mother].begin(), loaded[mother].end());
            same = same && Files(listed.begin(), listed.end()) == want && listed.size() == want.size();
        }
    }
    EXPECT_TRUE(same) << "app/ScreenPictures.cpp should list:\n"
                      << expected.str();
}

TEST(ScreenPicturesAhead, NextScreensFirstThenBackThenTheStepAfterEachFileOnce) {
    registerScreens();
    const std::vector<std::string> ahead = flow::picturesAhead("OperationScene1");
    const std::vector<std::string> baby = flow::picturesOf("BabyScene");
    ASSERT_GE(ahead.size(), baby.size());
    EXPECT_TRUE(std::equal(baby.begin(), baby.end(), ahead.begin()));
    const auto at = [&](const std::string& file) { return std::find(ahead.begin(), ahead.end(), file) - ahead.begin(); };
    EXPECT_LT(at("surgery scene/bg.png"), at("thorn recovery/inside.png")) << "Back before the germs after the baby";
    EXPECT_EQ(Files(ahead.begin(), ahead.end()).size(), ahead.size());
    EXPECT_TRUE(flow::picturesAhead("NoSuchScreen").empty());
}

TEST(ScreenPicturesAhead, TheScreenJustLeftComesLastOfTheNextOnes) {
    registerScreens();
    const std::vector<std::string> fresh = flow::picturesAhead("BabyScene", "OperationScene1");
    const std::vector<std::string> back = flow::picturesAhead("BabyScene", "SurgeryScene");
    const std::string surgery = "surgery scene/bg.png", germs = "thorn recovery/inside.png";
    const auto at = [](const std::vector<std::string>& list, const std::string& file) { return std::find(list.begin(), list.end(), file) - list.begin(); };
    EXPECT_LT(at(fresh, surgery), at(fresh, germs));
    EXPECT_LT(at(back, germs), at(back, surgery));
    EXPECT_EQ(Files(fresh.begin(), fresh.end()), Files(back.begin(), back.end()));
}

}  // namespace
