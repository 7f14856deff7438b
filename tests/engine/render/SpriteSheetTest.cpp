// A sheet's frames with numbers that are not finite are refused one by one;
// the sound frames of the same sheet are kept. A sheet is parsed once until
// every frame is dropped.
#include <string>

#include <gtest/gtest.h>

#include "engine/base/Ref.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/StorageTestSupport.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

// All fields are text, pasted as they stand into the sheet, so an entry can hold what a numeric
// field could not spell out. 1e39 is an ordinary number as a double but lies beyond the largest
// float, about 3.4e38, so it turns infinite only when narrowed.
struct Entry {
    const char* name;
    const char* frame;
    const char* offset;
    const char* sourceSize;
};

// Format 2, on the 122 x 127 picture of tests/data.
constexpr Entry kEntries[] = {
    {"sound.png", "{{1,1},{79,9}}", "{0.5,-0.5}", "{80,10}"},
    {"infinite-width.png", "{{1,1},{+inf,9}}", "{0,0}", "{80,10}"},
    {"overflowing-height.png", "{{1,1},{8,1e39}}", "{0,0}", "{80,10}"},
    {"nan-offset.png", "{{1,1},{8,9}}", "{-nan,0}", "{80,10}"},
    {"infinite-source.png", "{{1,1},{8,9}}", "{0,0}", "{-inf,10}"},
};

// Builds the property list from kEntries, one dict for each entry in table order. Nothing is
// escaped, so a name or value with an ampersand or angle bracket would break the XML.
std::string sheet() {
    std::string frames;
    for (const Entry& e : kEntries)
        frames += std::string("<key>") + e.name + "</key><dict><key>frame</key><string>" + e.frame +
                  "</string><key>offset</key><string>" + e.offset +
                  "</string><key>rotated</key><false/><key>sourceSize</key><string>" + e.sourceSize +
                  "</string></dict>\n";
    // Only the sheet is written to the test's folder; the picture named here has to be found
    // through another search path.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>\n" +
           frames +
           "</dict><key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key>"
           "<string>packed-sheet.png</string></dict></dict></plist>\n";
}

class SpriteSheet : public EngineTest {};

TEST_F(SpriteSheet, FramesWithNumbersThatAreNotFiniteAreRefused) {
    storage_test::TempDir folder;
    storage_test::writeFile(folder.str() + "odd-sheet.plist", sheet());
    FileUtils::getInstance().addSearchPath(folder.str());
    // Has to exist before the sheet is added, as the refusals are logged while the frames are
    // made.
    LogCapture log;

    // The return value counts the frames kept: five entries go in, four are refused, one stays.
    EXPECT_EQ(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("odd-sheet.plist"), 1);
    EXPECT_NE(SpriteFrameCache::getInstance()->spriteFrameByName("sound.png"), nullptr);
    for (const Entry& e : kEntries) {
        if (std::string(e.name) == "sound.png") continue;
        EXPECT_EQ(SpriteFrameCache::getInstance()->spriteFrameByName(e.name), nullptr) << e.name;
        // Counted after the lookup above, so a lookup that logged the refusal a second time would
        // fail here too.
        EXPECT_EQ(log.countContaining(std::string("frame \"") + e.name + "\" is malformed"), 1u) << e.name;
    }
    // The cache is a singleton and the tests here share one sheet name; a sheet left behind could
    // answer for the next test's file.
    SpriteFrameCache::getInstance()->removeSpriteFrames();
}

// What a switch lets go of comes back from the sheet parsed at first; once
// every frame is dropped, the file is read anew.
TEST_F(SpriteSheet, ParsedOnceUntilEveryFrameIsDropped) {
    storage_test::TempDir folder;
    const std::string path = folder.str() + "odd-sheet.plist";
    storage_test::writeFile(path, sheet());
    FileUtils::getInstance().addSearchPath(folder.str());
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    ASSERT_EQ(frames->addSpriteFramesWithFile("odd-sheet.plist"), 1);
    // Frames still held by the autorelease pool would count as used, so the pool is emptied before
    // the unused ones are removed.
    AutoreleasePool::current().drain();
    frames->removeUnusedSpriteFrames();
    ASSERT_EQ(frames->count(), 0u);
    // With the file spoilt on disk, the frame asked for next can only come from the parse kept in
    // memory.
    storage_test::writeFile(path, "not a property list");
    EXPECT_NE(frames->spriteFrameByName("sound.png"), nullptr) << "from the sheet parsed before";

    // Unlike removeUnusedSpriteFrames above, this lets go of the parsed sheet as well, so the next
    // add has to open the spoilt file.
    frames->removeSpriteFrames();
    LogCapture log;
    EXPECT_EQ(frames->addSpriteFramesWithFile("odd-sheet.plist"), 0);
    EXPECT_EQ(frames->spriteFrameByName("sound.png"), nullptr);
    // One line for both calls above: the failed add tells it, and the lookup after it adds none.
    EXPECT_EQ(log.countContaining("odd-sheet.plist"), 1u) << "read anew, and told";
}

// Parsed between frames before any screen asks: the screen's build reads no file.
TEST_F(SpriteSheet, ASheetParsedAheadIsNotReadAgainWhenItsFramesAreAskedFor) {
    storage_test::TempDir folder;
    const std::string path = folder.str() + "odd-sheet.plist";
    storage_test::writeFile(path, sheet());
    FileUtils::getInstance().addSearchPath(folder.str());
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    LogCapture log;
    // The missing sheet comes first, to show that a failure uses up one turn and does not stop the
    // sheet behind it.
    frames->parseSheetsAhead({"missing-sheet.plist", "odd-sheet.plist"});
    EXPECT_TRUE(frames->parseNextSheetAhead());
    EXPECT_TRUE(frames->parseNextSheetAhead());
    EXPECT_FALSE(frames->parseNextSheetAhead()) << "none left";
    // Two turns were taken but one sheet parsed: the missing one is not counted.
    EXPECT_EQ(frames->sheetsParsed(), 1u);
    EXPECT_EQ(frames->count(), 0u) << "parsed, not made into frames yet";
    EXPECT_TRUE(log.lines.empty()) << "a missing sheet is told when its screen asks";
    // From here a second read of the file would yield no frames, so the 1 returned below proves
    // the earlier parse was used.
    storage_test::writeFile(path, "not a property list");
    EXPECT_EQ(frames->addSpriteFramesWithFile("odd-sheet.plist"), 1);
    EXPECT_NE(frames->spriteFrameByName("sound.png"), nullptr);
    frames->removeSpriteFrames();
}

}  // namespace
