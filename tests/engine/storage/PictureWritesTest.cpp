// Pictures saved on the worker: at hand in memory at once, on disk once
// finished, written in the order asked for, and a failure logged on the main
// thread when the writes are finished, not before.
#include <gtest/gtest.h>

#include "StorageTestSupport.h"
#include "engine/storage/PictureWrites.h"

namespace {

using engine::Image;

Image flat(uint8_t shade) { return {4, 3, std::vector<uint8_t>(4 * 3 * 4, shade)}; }

class PictureWritesTest : public storage_test::StorageTest {
protected:
    ~PictureWritesTest() override {
        engine::setPictureWritesWaited(false);
        engine::forgetSavedPictures();
    }
};

TEST_F(PictureWritesTest, InMemoryAtOnceOnDiskOnceFinishedTheLastWins) {
    const std::string path = writable.str() + "photo.png";
    for (int shade : {10, 20, 30}) engine::savePngInBackground(flat(static_cast<uint8_t>(shade)), path);
    ASSERT_TRUE(engine::savedPicture(path));
    EXPECT_EQ(engine::savedPicture(path)->rgba, flat(30).rgba);
    EXPECT_FALSE(engine::savedPicture(writable.str() + "other.png"));

    std::shared_ptr<const Image> shown = engine::savedPicture(path);
    engine::finishPictureWrites(true);
    const auto onDisk = engine::decodeImageFile(path);
    ASSERT_TRUE(onDisk.has_value());
    EXPECT_EQ(onDisk->rgba, flat(30).rgba) << "the writes ran in the order they were asked for";
    EXPECT_EQ(engine::savedPicture(path), shown) << "written, but still shown: still at hand";
    shown.reset();
    EXPECT_FALSE(engine::savedPicture(path)) << "written and shown nowhere: the file has it";

    engine::savePngInBackground(flat(40), path);
    ASSERT_TRUE(engine::savedPicture(path)) << "a new picture is held until it too is written";
    engine::finishPictureWrites(true);
    EXPECT_FALSE(engine::savedPicture(path)) << "written while shown nowhere: the file has it";
    EXPECT_EQ(engine::decodeImageFile(path)->rgba, flat(40).rgba);
    engine::savePngInBackground(flat(50), path);
    engine::forgetSavedPictures();
    EXPECT_FALSE(engine::savedPicture(path));
}

TEST_F(PictureWritesTest, AFailedWriteIsLoggedWhenFinishedOnTheMainThread) {
    LogCapture log;
    const std::string path = writable.str() + "no such folder/photo.png";
    engine::savePngInBackground(flat(1), path);
    EXPECT_TRUE(log.lines.empty()) << "nothing is said before the writes are finished";
    engine::finishPictureWrites(true);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(path), std::string::npos) << log.lines[0];
    EXPECT_FALSE(engine::savedPicture(path)) << "a picture not saved is not shown as saved";

    engine::savePngInBackground(Image{}, writable.str() + "empty.png");
    engine::finishPictureWrites(true);
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[1].find("not saved"), std::string::npos) << log.lines[1];
}

// Headless runs repeat exactly: the file is there when the save returns, a
// failure is logged there and then, and nothing is shown from memory.
TEST_F(PictureWritesTest, WaitedForWritesAreDoneWhenTheSaveReturns) {
    engine::setPictureWritesWaited(true);
    LogCapture log;
    const std::string path = writable.str() + "photo.png";
    engine::savePngInBackground(flat(7), path);
    const auto onDisk = engine::decodeImageFile(path);
    ASSERT_TRUE(onDisk.has_value());
    EXPECT_EQ(onDisk->rgba, flat(7).rgba);
    EXPECT_FALSE(engine::savedPicture(path));
    engine::savePngInBackground(flat(7), writable.str() + "no such folder/photo.png");
    EXPECT_EQ(log.lines.size(), 1u);
}

}  // namespace
