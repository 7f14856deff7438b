/*
 * Checks how asset names become paths: which search folder answers, which names are refused, and
 * how absolute and writable paths are treated. The fixture lays out two search folders with a
 * secret file beside them, then points the shared FileUtils instance at the two. A plain miss must
 * stay silent, while a name that tries to leave the folders must log one line for each call. That
 * instance outlives a single test, so the search paths are set anew before each one.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "StorageTestSupport.h"
#include "engine/storage/FileUtils.h"

namespace {

using engine::FileUtils;

using storage_test::TempDir;
using storage_test::writeFile;

class FileUtilsTest : public storage_test::StorageTest {
protected:
    // Each file's content tells which folder it came from, so a test can see which one answered.
    // The base class goes first, then the files, then the search paths.
    void SetUp() override {
        StorageTest::SetUp();
        writeFile(first() + "sounds/10 - that's amazing.wav", "first");
        writeFile(first() + "checkup scene/next.png", "first next");
        writeFile(second() + "checkup scene/next.png", "second next");
        writeFile(second() + "GDPRView/I Agree!-2.png", "agree");
        // Dots inside a longer name are no step to the parent folder; a check that merely looked
        // for ".." would refuse this one.
        writeFile(second() + "a..b/...png", "dots");
        // What an escaping name would reach from inside a search path.
        writeFile(assets.str() + "secret.txt", "secret");
        // One folder is given without its final slash and one with it; both must work alike.
        FileUtils::getInstance().setSearchPaths({assets.str() + "first", assets.str() + "second/"});
    }
    std::string first() const { return assets.str() + "first/"; }
    std::string second() const { return assets.str() + "second/"; }

    TempDir assets;
};

TEST_F(FileUtilsTest, FindsPlainNamesInSearchPathOrder) {
    auto& files = FileUtils::getInstance();
    LogCapture log;
    // Both folders hold this name, so the result shows that the first one wins.
    EXPECT_EQ(files.fullPathForFilename("checkup scene/next.png"),
              first() + "checkup scene/next.png");
    EXPECT_EQ(files.fullPathForFilename("GDPRView/I Agree!-2.png"),
              second() + "GDPRView/I Agree!-2.png");
    EXPECT_EQ(files.fullPathForFilename("a..b/...png"), second() + "a..b/...png");
    EXPECT_EQ(files.getStringFromFile("sounds/10 - that's amazing.wav"), "first");
    EXPECT_TRUE(files.isFileExist("GDPRView/I Agree!-2.png"));

    // Missing files, folders and other cases are quietly not found.
    EXPECT_EQ(files.fullPathForFilename("checkup scene/missing.png"), "");
    // A folder is not a file, even though the path exists.
    EXPECT_EQ(files.fullPathForFilename("checkup scene"), "");
    // Only the case of the name differs, so this line needs a file system that tells cases apart.
    EXPECT_EQ(files.fullPathForFilename("GDPRView/i agree!-2.png"), "");
    EXPECT_EQ(files.fullPathForFilename(""), "");
    EXPECT_TRUE(files.getDataFromFile("checkup scene/missing.png").empty());
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(FileUtilsTest, AddSearchPathAppendsAfterTheOthers) {
    auto& files = FileUtils::getInstance();
    // Setting replaces the fixture's list, and the order is now the reverse: the name both folders
    // hold comes from the second.
    files.setSearchPaths({assets.str() + "second"});
    files.addSearchPath(assets.str() + "first");
    // The paths come back with the final slash added, ready to have a name appended.
    EXPECT_EQ(files.getSearchPaths(),
              (std::vector<std::string>{assets.str() + "second/", assets.str() + "first/"}));
    EXPECT_EQ(files.getStringFromFile("checkup scene/next.png"), "second next");
    EXPECT_EQ(files.getStringFromFile("sounds/10 - that's amazing.wav"), "first");
}

TEST_F(FileUtilsTest, RefusesNamesThatLeaveTheSearchPath) {
    const std::string absoluteAsset = first() + "checkup scene/next.png";
    // A ".." part is refused wherever it leads: "sounds/.." would only return to the search folder
    // itself. The last name needs its length, 7 + 1 + 7 + 10 = 25, because the literal alone would
    // end at the zero byte and leave the harmless "sounds/".
    const std::vector<std::string> escaping = {
        "../secret.txt",
        "checkup scene/../../secret.txt",
        "..",
        "sounds/..",
        std::string("sounds/\0/../../secret.txt", 25),
    };
    auto& files = FileUtils::getInstance();
    for (const std::string& name : escaping) {
        SCOPED_TRACE(name);
        {
            // This capture ends with the block, so the next one counts only the three calls that
            // follow it.
            LogCapture log;
            EXPECT_EQ(files.fullPathForFilename(name), "");
            EXPECT_EQ(log.lines.size(), 1u);
        }
        LogCapture log;
        EXPECT_FALSE(files.isFileExist(name));
        EXPECT_TRUE(files.getDataFromFile(name).empty());
        EXPECT_FALSE(files.removeFile(name));
        EXPECT_EQ(log.lines.size(), 3u);
    }
    // The refused removeFile calls must also have left the file in place.
    EXPECT_EQ(storage_test::readFile(assets.str() + "secret.txt"), "secret");

    // An absolute name is no asset name...
    LogCapture log;
    // The file exists and even lies inside a search folder, so the refusal is due to the form of
    // the name.
    EXPECT_EQ(files.fullPathForFilename(absoluteAsset), "");
    EXPECT_EQ(log.countContaining(absoluteAsset), 1u);
}

TEST_F(FileUtilsTest, UsesAbsolutePathsAsTheyAre) {
    // ...but the file queries take one as it is: the screenshot lives in the
    // writable folder, outside every search path.
    auto& files = FileUtils::getInstance();
    const std::string photo = files.getWritablePath() + "starDiva.png";
    // Nothing is there yet: the query and the removal both answer false.
    EXPECT_FALSE(files.isFileExist(photo));
    EXPECT_FALSE(files.removeFile(photo));
    // The length 6 keeps the zero byte and what follows it, which shows that the data is read by
    // size and not as a C string.
    writeFile(photo, std::string("\x89PNG\0\x01", 6));
    EXPECT_TRUE(files.isFileExist(photo));
    EXPECT_EQ(files.getDataFromFile(photo), (std::vector<uint8_t>{0x89, 'P', 'N', 'G', 0, 1}));
    EXPECT_TRUE(files.removeFile(photo));
    EXPECT_FALSE(files.isFileExist(photo));
}

TEST_F(FileUtilsTest, RelativeFoldersAreMadeAbsolute) {
    // A resolved path handed on to a loader must resolve to itself.
    auto& files = FileUtils::getInstance();
    const auto relative = std::filesystem::relative(second(), std::filesystem::current_path());
    ASSERT_TRUE(relative.is_relative());
    files.setSearchPaths({relative.string()});
    const std::string full = files.fullPathForFilename("GDPRView/I Agree!-2.png");
    ASSERT_FALSE(full.empty());
    EXPECT_EQ(full.front(), '/');
    EXPECT_EQ(files.resolvePath(full), full);
    EXPECT_EQ(files.getStringFromFile(full), "agree");

    const auto relativeWritable =
        std::filesystem::relative(writable.str(), std::filesystem::current_path()) / "saves";
    files.setWritablePath(relativeWritable.string());
    EXPECT_EQ(files.getWritablePath().front(), '/');
    // Compares the folders themselves, not their spelling, since an absolute path made from a
    // relative one may be written differently.
    EXPECT_TRUE(std::filesystem::equivalent(files.getWritablePath(), writable.str() + "saves"));
}

TEST_F(FileUtilsTest, WritablePathEndsInSlashAndExists) {
    auto& files = FileUtils::getInstance();
    // Neither "nested" nor "data" exists, so the parents have to be made as well.
    const std::string folder = writable.str() + "nested/data";
    files.setWritablePath(folder);
    EXPECT_EQ(files.getWritablePath(), folder + "/");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    // A slash already there must not be doubled.
    files.setWritablePath(folder + "/");
    EXPECT_EQ(files.getWritablePath(), folder + "/");
}

}  // namespace
