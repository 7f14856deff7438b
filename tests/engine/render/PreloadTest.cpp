// Pictures decoded ahead on the worker: held in the order wanted within the
// budget, dropped when no longer wanted, taken ready, waited for or decoded
// by whoever shows them first; a broken file is told once, by the load.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/DecodeAhead.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/ImageFile.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

constexpr int kSide = 32;
constexpr size_t kBytes = kSide * kSide * 4;

class Preload : public EngineTest {
protected:
    // A square of one colour in the writable folder; its path is its name.
    std::string square(const std::string& name, uint8_t red = 200) {
        const std::string path = host->writablePath() + name;
        Image image{kSide, kSide, {}};
        for (int i = 0; i < kSide * kSide; ++i) image.rgba.insert(image.rgba.end(), {red, 20, 20, 255});
        EXPECT_TRUE(savePng(image, path));
        return path;
    }
    // Sound header and end, pixels that do not decode.
    std::string broken(const std::string& name) {
        const std::string path = square(name);
        std::vector<uint8_t> bytes = FileUtils::getInstance().getDataFromFile(path);
        std::fill(bytes.begin() + 8 + 25 + 8, bytes.end() - 16, uint8_t{0x55});
        std::FILE* file = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        return path;
    }
    static std::vector<std::string> takeAllReady(DecodeAhead& ahead) {
        std::vector<std::string> paths;
        while (auto ready = ahead.takeReady()) paths.push_back(ready->name);
        return paths;
    }
};

TEST_F(Preload, DecodesInTheOrderWantedWithinTheBudget) {
    const std::string a = square("a.png"), b = square("b.png"), c = square("c.png");
    DecodeAhead ahead(2 * kBytes);
    ahead.want({a, b, c});
    ahead.waitIdle();
    EXPECT_EQ(ahead.spent(), 2 * kBytes);
    EXPECT_EQ(takeAllReady(ahead), (std::vector<std::string>{a, b}));
    // Taken for upload, they stay on the budget while wanted: c never fits.
    EXPECT_FALSE(ahead.take(c));
    EXPECT_EQ(ahead.spent(), 2 * kBytes);
}

// A picture the caller has in memory takes its turn on the budget without a
// decode: its file may be gone, and the answer says whether it fitted.
TEST_F(Preload, APictureInMemoryIsCountedAtItsTurnNotDecoded) {
    const std::string a = square("a.png"), b = square("b.png");
    const std::string shown = host->writablePath() + "gone.png";  // no file: only a decode would fail
    struct Case {
        std::vector<std::string> wanted;
        std::vector<bool> fits;  // of the answers, in order
    };
    for (const Case& c : {Case{{shown, a, b}, {true, true}}, Case{{a, shown, b}, {true, true}},
                          Case{{a, b, shown}, {true, true, false}}}) {
        DecodeAhead ahead(2 * kBytes);
        ahead.want(c.wanted, 0, {{shown, kBytes}});
        ahead.waitIdle();
        std::vector<bool> fits;
        while (std::optional<DecodeAhead::Decoded> ready = ahead.takeReady()) {
            fits.push_back(ready->fits);
            EXPECT_EQ(ready->pixels.rgba.empty(), ready->name == shown) << ready->name;
        }
        EXPECT_EQ(fits, c.fits) << c.wanted[0];
        EXPECT_EQ(ahead.spent(), 2 * kBytes);
        EXPECT_FALSE(ahead.take(shown)) << "never decoded";
    }
}

TEST_F(Preload, ANewListDropsWhatIsNoLongerWanted) {
    const std::string a = square("a.png"), b = square("b.png"), c = square("c.png");
    DecodeAhead ahead(8 * kBytes);
    ahead.want({a, b});
    ahead.want({c, a});  // Back in the middle: whatever a and b had reached
    ahead.waitIdle();
    std::vector<std::string> ready = takeAllReady(ahead);
    std::sort(ready.begin(), ready.end());
    EXPECT_EQ(ready, (std::vector<std::string>{a, c}));
    EXPECT_FALSE(ahead.take(b));
    EXPECT_EQ(ahead.spent(), 2 * kBytes);
    ahead.want({});
    EXPECT_EQ(ahead.spent(), 0u);
}

TEST_F(Preload, TakeGivesThePixelsOrLeavesThePictureToTheCaller) {
    const std::string a = square("a.png", 120);
    for (bool waited : {false, true}) {
        DecodeAhead ahead(8 * kBytes);
        ahead.want({a});
        if (waited) ahead.waitIdle();
        // Right away it is queued (the caller decodes it), being decoded
        // (waited for) or done; once waited for, it is there.
        std::optional<Image> image = ahead.take(a);
        if (waited) {
            ASSERT_TRUE(image);
        }
        if (image) {
            EXPECT_EQ(image->rgba[0], 120);
        }
        ahead.waitIdle();
        EXPECT_TRUE(takeAllReady(ahead).empty()) << "taken once, not held again";
        EXPECT_EQ(ahead.spent(), 0u);
    }
}

TEST_F(Preload, ABrokenFileIsNotHeldAndTheWorkerLogsNothing) {
    const std::string bad = broken("bad.png"), missing = host->writablePath() + "none.png";
    LogCapture log;
    DecodeAhead ahead(8 * kBytes);
    ahead.want({bad, missing});
    ahead.waitIdle();
    EXPECT_FALSE(ahead.take(bad));
    EXPECT_TRUE(takeAllReady(ahead).empty());
    EXPECT_TRUE(log.lines.empty());
}

// The lists ahead name assets, and looking each up is a file-system call:
// the worker does it, quietly, and a name it cannot find is left to the load.
TEST_F(Preload, AssetNamesAreLookedUpOnTheWorker) {
    const std::string a = square("a.png", 70);
    FileUtils::getInstance().addSearchPath(host->writablePath());
    LogCapture log;
    DecodeAhead ahead(8 * kBytes);
    ahead.want({"none.png", "../a.png", "a.png"});
    ahead.waitIdle();
    std::optional<DecodeAhead::Decoded> ready = ahead.takeReady();
    ASSERT_TRUE(ready);
    EXPECT_EQ(ready->name, "a.png");
    EXPECT_EQ(ready->path, a);
    EXPECT_EQ(ready->pixels.rgba[0], 70);
    EXPECT_FALSE(ahead.takeReady()) << "neither the missing name nor the one leaving the search path";
    EXPECT_TRUE(log.lines.empty());
}

class CachePreload : public Preload {
protected:
    void SetUp() override {
        Preload::SetUp();
        TextureCache::getInstance()->setDecodeWhenDrawn(false);  // as in a window
        TextureCache::getInstance()->setPreloadBudget(8 * kBytes);
    }
    TextureCache& cache() { return *TextureCache::getInstance(); }
    // A frame uploads only its share, fewer pictures on a slow build.
    void framesUntilHeld(size_t count) {
        for (int i = 0; i < 100 && cache().preloadedCount() < count; ++i) host->frame();
    }
};

TEST_F(CachePreload, PicturesAreUploadedInFramesBeforeAScreenAsksForThem) {
    const std::string a = square("a.png", 90), b = square("b.png");
    cache().preload({a, b});
    cache().finishPreloading();
    runLayer();
    EXPECT_EQ(cache().preloadedCount(), 0u) << "a frame that switched scenes has done enough";
    framesUntilHeld(2);
    EXPECT_EQ(cache().preloadedCount(), 2u);
    Texture* uploaded = cache().textureForKey(a);
    ASSERT_NE(uploaded, nullptr);
    Sprite* sprite = Sprite::create(a);
    EXPECT_EQ(sprite->getTexture(), uploaded);
    EXPECT_EQ(uploaded->pixelsWide(), kSide);
    // Held ahead, they outlive a clean-up until the list moves on.
    cache().removeUnusedTextures();
    EXPECT_NE(cache().textureForKey(b), nullptr);
    cache().preload({a});
    cache().removeUnusedTextures();
    EXPECT_EQ(cache().textureForKey(b), nullptr);
    EXPECT_NE(cache().textureForKey(a), nullptr);
}

TEST_F(CachePreload, AnAssetNameWantedAheadIsTheTextureItsLoadFinds) {
    const std::string a = square("a.png", 90);
    FileUtils::getInstance().addSearchPath(host->writablePath());
    runLayer();
    for (bool uploadedFirst : {true, false}) {
        cache().preload({"a.png"});
        cache().finishPreloading();
        if (uploadedFirst) framesUntilHeld(1);
        // Uploaded ahead, or still pixels on the worker's side: the same picture, from the file found.
        Texture* texture = cache().addImage("a.png");
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->sourcePath(), a);
        EXPECT_EQ(texture->pixelsWide(), kSide);
        EXPECT_EQ(cache().preloadedCount(), uploadedFirst ? 1u : 0u);
        cache().preload({});
        cache().removeUnusedTextures();
        EXPECT_EQ(cache().textureForKey("a.png"), nullptr);
    }
}

TEST_F(CachePreload, APictureOfTheScreenLeftIsKeptNotUploadedAgain) {
    runLayer();
    const std::string a = square("a.png");
    Texture* shown = cache().addImage(a);  // the cache alone holds it, as after a switch
    cache().preload({a});
    cache().finishPreloading();
    host->frame();
    cache().removeUnusedTextures();
    EXPECT_EQ(cache().textureForKey(a), shown);
    EXPECT_EQ(cache().preloadedCount(), 1u);
}

// Shown when listed, a picture is held in its place on the budget, not
// decoded a second time; past the budget it is let go of.
TEST_F(CachePreload, APictureShownNowIsHeldWithoutADecode) {
    runLayer();
    std::vector<std::string> files;
    for (int i = 0; i < 8; ++i) files.push_back(square("p" + std::to_string(i) + ".png", static_cast<uint8_t>(100 + i)));
    const std::string first = files.front(), last = files.back();
    RefPtr<Sprite> showsFirst(Sprite::create(first)), showsLast(Sprite::create(last));
    Texture* firstTexture = showsFirst->getTexture();
    // Their files go: a decode of either would fail.
    std::remove(first.c_str());
    std::remove(last.c_str());
    // Seven, one more, then the last shown one, past the budget of eight.
    std::vector<std::string> wanted(files.begin(), files.end() - 1);
    wanted.push_back(square("extra.png"));
    wanted.insert(wanted.end(), {last, last});
    cache().preload(wanted);
    cache().finishPreloading();
    framesUntilHeld(8);
    EXPECT_EQ(cache().preloadedCount(), 8u);
    showsFirst.reset();
    showsLast.reset();
    cache().removeUnusedTextures();
    EXPECT_EQ(cache().textureForKey(first), firstTexture) << "held at its turn";
    EXPECT_TRUE(cache().textureForKey(wanted[7]));
    EXPECT_FALSE(cache().textureForKey(last)) << "its turn came past the budget";
}

// The answer for a picture shown when one list was made is no answer for
// the next list, by which it may be shown no more and gone.
TEST_F(CachePreload, APictureShownForTheLastListIsDecodedForTheNext) {
    runLayer();
    const std::string shown = square("shown.png", 70), next = square("next.png");
    RefPtr<Sprite> showsIt(Sprite::create(shown));
    cache().preload({shown});
    cache().finishPreloading();  // its answer waits, not yet taken
    showsIt.reset();
    AutoreleasePool::current().drain();
    cache().preload({next, shown});
    cache().removeUnusedTextures();
    LogCapture log;
    cache().finishPreloading();
    framesUntilHeld(2);
    EXPECT_EQ(cache().preloadedCount(), 2u);
    Texture* again = cache().textureForKey(shown);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->pixelsWide(), kSide);
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST_F(CachePreload, ABuildBeforeThePreloadIsDoneGetsEveryPicture) {
    std::vector<std::string> files;
    for (int i = 0; i < 6; ++i) files.push_back(square("p" + std::to_string(i) + ".png", static_cast<uint8_t>(100 + i)));
    cache().preload(files);
    for (const std::string& file : files) {
        Texture* texture = cache().addImage(file);
        ASSERT_NE(texture, nullptr) << file;
        EXPECT_EQ(texture->pixelsWide(), kSide);
    }
    cache().finishPreloading();
    runLayer();
    host->frame();
    EXPECT_EQ(cache().preloadedCount(), 0u) << "nothing is uploaded twice";
}

TEST_F(CachePreload, ABrokenFileWantedAheadIsToldOnceWhenLoaded) {
    const std::string bad = broken("bad.png");
    LogCapture log;
    cache().preload({bad});
    cache().finishPreloading();
    runLayer();
    EXPECT_EQ(cache().addImage(bad), nullptr);
    EXPECT_EQ(cache().addImage(bad), nullptr);
    EXPECT_EQ(log.countContaining("bad.png"), 1u);
}

// The screen just left comes last: its pictures, still held, must not keep
// the first screen's from their turn on the budget.
TEST_F(CachePreload, PicturesHeldFurtherDownTheListMakeRoomForOnesBeforeThem) {
    std::vector<std::string> left, next;
    for (int i = 0; i < 8; ++i) left.push_back(square("left" + std::to_string(i) + ".png", static_cast<uint8_t>(100 + i)));
    for (int i = 0; i < 3; ++i) next.push_back(square("next" + std::to_string(i) + ".png", static_cast<uint8_t>(50 + i)));
    cache().preload(left);
    cache().finishPreloading();
    runLayer();
    framesUntilHeld(8);
    ASSERT_EQ(cache().preloadedCount(), 8u);
    std::vector<std::string> wanted = next;
    wanted.insert(wanted.end(), left.begin(), left.end());
    cache().preload(wanted);
    cache().finishPreloading();
    framesUntilHeld(8);
    for (const std::string& file : next) EXPECT_TRUE(cache().textureForKey(file)) << file;
    cache().removeUnusedTextures();
    EXPECT_EQ(cache().preloadedCount(), 8u) << "the budget still holds 8 pictures";
    EXPECT_FALSE(cache().textureForKey(left.back())) << "the last one wanted went";
}

}  // namespace
