// The photo as a window takes it: read back a strip a frame after the tap and
// written on the worker, shown from its render target meanwhile. Whatever the
// player does in between, the file ends up whole: the old one until the new
// one is complete, then the new one.
#include <filesystem>

#include <gtest/gtest.h>

#include "dressup/DressupFixture.h"
#include "engine/particles/KeptParticleFiles.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/PictureReadback.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/PictureWrites.h"
#include "screens/dressup/DressUpScene.h"
#include "screens/dressup/StarBurst.h"

using namespace engine;

namespace {

const Image kOldPhoto{4, 4, std::vector<uint8_t>(64, 200)};

class PhotoInFlightTest : public DressupTest {
protected:
    void SetUp() override {
        DressupTest::SetUp();
        scene = open<DressUpScene>("DressUpScene");
        ASSERT_NE(scene, nullptr);
        ASSERT_TRUE(savePng(kOldPhoto, photoPath()));
        setPictureWritesWaited(false);
    }
    // The pixels of the picture being read, read whole.
    static Image pixelsOf(Texture* picture) {
        Renderer* renderer = TextureCache::getInstance()->renderer();
        renderer->setTarget(picture->id());
        std::optional<Image> image = renderer->readPixels();
        renderer->setTarget(0);
        return image.value_or(Image{});
    }
    // Frames until nothing is being read, a few a photo, then every write waited for.
    void finishThePhotos(int photos) {
        EXPECT_LE(framesUntil([] { return !pictureBeingRead(photoPath()); }, 60), 16 * photos);
        finishPictureWrites(true);
    }

    DressUpScene* scene = nullptr;
};

TEST_F(PhotoInFlightTest, ShownFromItsTargetWrittenWholeAfterABackInTheMiddle) {
    dressInEverything(*scene);
    host().tap(boxCentre("nextButton"));
    ASSERT_STREQ(game->screenName(), "ScreenShotScene");
    Texture* taken = pictureBeingRead(photoPath());
    ASSERT_NE(taken, nullptr) << "still being read a frame after the tap";
    EXPECT_EQ(sprite("photo")->getTexture(), taken) << "the photo screen shows the target itself";
    EXPECT_TRUE(sprite("photo")->isVisible());
    const Image shown = pixelsOf(taken);
    ASSERT_EQ(shown.width, 640);
    ASSERT_EQ(shown.height, 960);
    EXPECT_EQ(savedPhoto()->rgba, kOldPhoto.rgba) << "the old photo stays until the new one is whole";

    host().back();
    EXPECT_STREQ(game->screenName(), "Selection");
    finishThePhotos(1);
    std::optional<Image> written = savedPhoto();
    ASSERT_TRUE(written);
    EXPECT_EQ(written->width, 640);
    EXPECT_TRUE(written->rgba == shown.rgba) << "every strip in its place";
    EXPECT_EQ(written->rgba[(static_cast<size_t>(960 - 1 - 409) * 640 + 376) * 4 + 3], 255) << "the mother";
}

TEST_F(PhotoInFlightTest, ASecondPhotoTakenWhileTheFirstIsReadIsWrittenAfterIt) {
    scene->takeScreenShot();
    Texture* first = pictureBeingRead(photoPath());
    ASSERT_NE(first, nullptr);
    const Image firstPixels = pixelsOf(first);
    host().frame();
    scene->showCap();
    scene->takeScreenShot();
    Texture* second = pictureBeingRead(photoPath());
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first) << "the newer one is the one to show";
    const Image secondPixels = pixelsOf(second);
    ASSERT_FALSE(firstPixels.rgba == secondPixels.rgba) << "the cap shows on the second";

    finishThePhotos(2);
    std::optional<Image> written = savedPhoto();
    ASSERT_TRUE(written);
    EXPECT_TRUE(written->rgba == secondPixels.rgba) << "written in the order taken: the last stays";
    EXPECT_FALSE(std::filesystem::exists(photoPath() + ".part"));
}

// Made ahead so that the tap's frame need not: clear when the photo takes it,
// and taken by one photo only, as that one is still shown and read.
TEST_F(PhotoInFlightTest, TheTargetMadeAheadIsClearAndServesOnePhoto) {
    EXPECT_EQ(state("photoTargetReady"), 0) << "not in the frame that built the screen";
    EXPECT_GT(framesUntil([&] { return state("photoTargetReady") == 1; }, 120), 1);
    scene->takeScreenShot();
    EXPECT_EQ(state("photoTargetReady"), 0);
    Texture* ahead = pictureBeingRead(photoPath());
    ASSERT_NE(ahead, nullptr);
    const Image aheadPixels = pixelsOf(ahead);
    ASSERT_EQ(aheadPixels.width, 640);
    EXPECT_EQ(aheadPixels.rgba[3], 0) << "the background is left out";
    EXPECT_EQ(aheadPixels.rgba[(static_cast<size_t>(960 - 1 - 409) * 640 + 376) * 4 + 3], 255) << "the mother";

    scene->takeScreenShot();
    EXPECT_NE(pictureBeingRead(photoPath()), ahead) << "the first photo keeps its own";
    EXPECT_TRUE(pixelsOf(ahead).rgba == aheadPixels.rgba) << "and nothing drawn over it";
    finishThePhotos(2);
}

// As in a window, the dress-up's pictures go a few a frame after the tap,
// then the switch hook has a frame; those frames read no strip of the photo,
// which is read whole after them.
TEST_F(PhotoInFlightTest, NoStripIsReadWhileTheDressUpsPicturesAreFreedNorInTheHooksFrame) {
    Director* director = Director::getInstance();
    director->setSpreadRelease(true);
    bool hooked = false;
    director->setSceneSwitchHook([&hooked] { hooked = true; });
    dressInEverything(*scene);
    const Vec2 next = boxCentre("nextButton");
    host().touchDown(next);
    ASSERT_STREQ(game->screenName(), "ScreenShotScene");
    ASSERT_TRUE(TextureCache::getInstance()->unusedMarked());
    EXPECT_EQ(pictureRowsRead(photoPath()), 0);
    host().touchUp(next);
    EXPECT_EQ(pictureRowsRead(photoPath()), 0) << "a frame that frees";
    int busyFrames = 0;
    for (int frame = 0; frame < 60 && pictureBeingRead(photoPath()); ++frame) {
        hooked = false;
        const bool frees = TextureCache::getInstance()->unusedMarked();
        const int rows = pictureRowsRead(photoPath());
        host().frame();
        if (!(frees || hooked) || !pictureBeingRead(photoPath())) continue;
        ++busyFrames;
        EXPECT_EQ(pictureRowsRead(photoPath()), rows) << "frame " << frame;
    }
    director->setSceneSwitchHook(nullptr);
    EXPECT_EQ(pictureBeingRead(photoPath()), nullptr);
    EXPECT_GE(busyFrames, 1) << "the hook's frame";
    finishPictureWrites(true);
    EXPECT_EQ(savedPhoto()->width, 640);
}

// A window with time to spare reads the next frame's strip between frames.
TEST_F(PhotoInFlightTest, AStripReadBetweenFramesIsTheNextFramesStrip) {
    scene->takeScreenShot();
    host().frame();
    const int rows = pictureRowsRead(photoPath());
    ASSERT_GT(rows, 0);
    Director::getInstance()->shareBetweenFrames();
    EXPECT_EQ(pictureRowsRead(photoPath()), 2 * rows);
    host().frame();
    EXPECT_EQ(pictureRowsRead(photoPath()), 2 * rows) << "that frame reads none";
    host().frame();
    EXPECT_EQ(pictureRowsRead(photoPath()), 3 * rows);
    finishThePhotos(1);
}

// Nor do the frames that read a strip upload pictures decoded ahead: a strip
// costs about as much as a frame's share of uploads.
TEST_F(PhotoInFlightTest, FramesThatReadAStripUploadNothingAhead) {
    Director::getInstance()->setSpreadRelease(true);
    TextureCache* cache = TextureCache::getInstance();
    cache->setDecodeWhenDrawn(false);
    cache->setPreloadBudget(1 << 20);
    const std::string ahead = FileUtils::getInstance().getWritablePath() + "ahead.png";
    ASSERT_TRUE(savePng(kOldPhoto, ahead));
    dressInEverything(*scene);
    const Vec2 next = boxCentre("nextButton");
    host().touchDown(next);
    host().touchUp(next);
    ASSERT_NE(pictureBeingRead(photoPath()), nullptr);
    cache->preload({ahead});
    cache->finishPreloading();
    int readingFrames = 0;
    for (int frame = 0; frame < 60 && pictureBeingRead(photoPath()); ++frame) {
        const int rows = pictureRowsRead(photoPath());
        host().frame();
        if (pictureRowsRead(photoPath()) == rows) continue;
        ++readingFrames;
        EXPECT_EQ(cache->preloadedCount(), 0u) << "frame " << frame;
    }
    EXPECT_GE(readingFrames, 15) << "960 rows, 64 a strip";
    host().frames(2);
    EXPECT_EQ(cache->preloadedCount(), 1u) << "uploaded once the photo is read";
    cache->setPreloadBudget(0);
    Director::getInstance()->setSpreadRelease(false);
    finishPictureWrites(true);
}

// Read while the dress-up runs, in a frame of its own, so that the tap's frame
// builds the photo screen's star burst from memory.
TEST_F(PhotoInFlightTest, ThePhotoScreensStarBurstIsReadWhileTheDressUpRuns) {
    engine::forgetKeptParticleFiles();
    EXPECT_GT(framesUntil([] { return keptParticleFile(kPhotoSparkles) != nullptr; }, 120), 1);
    EXPECT_EQ(state("photoTargetReady"), 1) << "after the photo's target, not in its frame";
    const Texture* kept = keptParticleFile(kPhotoSparkles)->texture.get();
    ASSERT_NE(kept, nullptr);

    dressInEverything(*scene);
    host().tap(boxCentre("nextButton"));
    ASSERT_STREQ(game->screenName(), "ScreenShotScene");
    auto* sparkles = dynamic_cast<ParticleSystem*>(host().find("sparkles"));
    ASSERT_NE(sparkles, nullptr);
    EXPECT_EQ(sparkles->getTexture(), kept);
    finishThePhotos(1);
}

}  // namespace
