// Pictures a screen change leaves unused: dropped in the switch frame where
// frames are not timed, a few a frame after it where they are, never one that
// is shown or was taken again before its turn.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/ImageFile.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

constexpr int kSide = 8;

Image square(uint8_t red) {
    Image image{kSide, kSide, {}};
    for (int i = 0; i < kSide * kSide; ++i) image.rgba.insert(image.rgba.end(), {red, 20, 20, 255});
    return image;
}

class TextureSweep : public EngineTest {
protected:
    void TearDown() override {
        Director::getInstance()->setSpreadRelease(false);
        Director::getInstance()->setSceneSwitchHook(nullptr);
        cache().setPreloadBudget(0);
        EngineTest::TearDown();
    }
    // A picture file in the writable folder; its path is its name.
    std::string picture(const std::string& name, uint8_t red = 200) {
        const std::string path = host->writablePath() + name;
        EXPECT_TRUE(savePng(square(red), path));
        return path;
    }
    // Runs from the next frame.
    static void show(const std::vector<std::string>& files) {
        auto* scene = Scene::create();
        for (const std::string& file : files) scene->addChild(Sprite::create(file));
        Director::getInstance()->replaceScene(scene);
    }
    static TextureCache& cache() { return *TextureCache::getInstance(); }
};

TEST_F(TextureSweep, WhatOnlyTheScreenLeftHeldGoesAndWhatIsShownStays) {
    for (bool spread : {false, true}) {
        SCOPED_TRACE(spread ? "spread over frames" : "in the switch frame");
        Director::getInstance()->setSpreadRelease(spread);
        const std::string kept = picture("kept.png"), left = picture("left.png"), other = picture("other.png");
        show({kept, left, other});
        host->frame();
        show({kept});
        host->frame();
        EXPECT_EQ(cache().textureForKey(left) != nullptr, spread) << "spread, the switch frame frees nothing";
        host->frames(3);
        EXPECT_EQ(cache().textureForKey(left), nullptr);
        EXPECT_EQ(cache().textureForKey(other), nullptr);
        EXPECT_NE(cache().textureForKey(kept), nullptr) << "still shown";
        Director::getInstance()->reset();
        cache().removeAllTextures();
    }
}

// Spread, the screens ahead are asked for once the old one's pictures are
// gone, and those held ahead that they no longer want go the same way.
TEST_F(TextureSweep, TheSwitchHookWaitsForTheReleaseAndWhatItLetsGoGoesToo) {
    Director::getInstance()->setSpreadRelease(true);
    cache().setDecodeWhenDrawn(false);
    cache().setPreloadBudget(1 << 20);
    const std::string left = picture("left.png"), ahead = picture("ahead.png");
    show({left});
    cache().preload({ahead});
    cache().finishPreloading();
    host->frames(3);  // the switch, its hook's turn, an upload
    ASSERT_EQ(cache().preloadedCount(), 1u);
    int calls = 0;
    bool leftGoneFirst = false;
    Director::getInstance()->setSceneSwitchHook([&] {
        ++calls;
        leftGoneFirst = !cache().textureForKey(left);
        cache().preload({});
    });
    show({});
    host->frame();
    EXPECT_EQ(calls, 0) << "not in the switch frame";
    host->frames(5);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(leftGoneFirst);
    EXPECT_EQ(cache().textureForKey(ahead), nullptr);
}

// A window with time to spare does the next frame's share between frames, in
// the frames' order (the frees, the hook, the uploads), and that frame then
// does none of it; a frame whose gap did nothing does its own.
TEST_F(TextureSweep, TheShareDoneBetweenFramesIsTheNextFramesShare) {
    Director* director = Director::getInstance();
    director->setSpreadRelease(true);
    cache().setDecodeWhenDrawn(false);
    cache().setPreloadBudget(1 << 20);
    const std::string left = picture("left.png"), ahead = picture("ahead.png");
    show({left});
    host->frames(3);  // the switch, its hook's turn, nothing to upload
    int calls = 0;
    director->setSceneSwitchHook([&] {
        ++calls;
        cache().preload({ahead});
        cache().finishPreloading();
    });
    show({});
    host->frame();
    ASSERT_TRUE(cache().unusedMarked());

    director->shareBetweenFrames();
    EXPECT_EQ(cache().textureForKey(left), nullptr) << "freed between frames";
    director->shareBetweenFrames();
    EXPECT_EQ(calls, 0) << "one share a frame";
    host->frame();
    EXPECT_EQ(calls, 0) << "the frame after it leaves the hook to the next share";
    director->shareBetweenFrames();
    EXPECT_EQ(calls, 1);
    host->frame();
    EXPECT_EQ(cache().preloadedCount(), 0u) << "nor does that frame upload";
    director->shareBetweenFrames();
    EXPECT_EQ(cache().preloadedCount(), 1u) << "uploaded between frames";

    cache().preload({ahead, left});
    cache().finishPreloading();
    host->frame();
    EXPECT_EQ(cache().preloadedCount(), 1u) << "the share was this frame's";
    host->frame();
    EXPECT_EQ(cache().preloadedCount(), 2u) << "a frame with no share before it uploads itself";
}

// A budget of nothing lets go of one marked picture a sweep, in name order.
TEST_F(TextureSweep, APictureTakenAgainBeforeItsTurnIsKeptAsItWas) {
    runLayer();
    const std::string a = picture("a.png"), b = picture("b.png"), c = picture("c.png");
    for (const std::string& file : {a, b, c}) ASSERT_NE(cache().addImage(file), nullptr);
    cache().markUnusedTextures();
    cache().sweepUnusedTextures(0);
    EXPECT_EQ(cache().textureForKey(a), nullptr);
    const RefPtr<Sprite> shown = Sprite::create(c);
    Texture* taken = cache().textureForKey(c);
    cache().sweepUnusedTextures(0);
    EXPECT_EQ(cache().textureForKey(b), nullptr);
    ASSERT_TRUE(cache().unusedMarked());
    cache().sweepUnusedTextures(0);
    EXPECT_FALSE(cache().unusedMarked()) << "c's turn passes";
    EXPECT_EQ(cache().textureForKey(c), taken);
    EXPECT_EQ(shown->getTexture(), taken);
}

TEST_F(TextureSweep, WhatHappensToTheCacheMidSweepLeavesItSound) {
    struct Case {
        const char* what;
        std::function<void(const std::string& file)> meanwhile;
        bool cachedAfter;  // the marked file, once the sweep is done
    };
    const std::vector<Case> cases = {
        {"cached anew under its name", [](const std::string& file) { cache().addImage(square(90), file); }, true},
        {"dropped and loaded again",
         [](const std::string& file) {
             cache().removeTextureForKey(file);
             cache().addImage(file);
         },
         true},
        {"every texture dropped", [](const std::string&) { cache().removeAllTextures(); }, false},
        {"the graphics context lost", [](const std::string&) { Director::getInstance()->recoverGraphics(); }, false},
    };
    runLayer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string first = picture("first.png"), marked = picture("marked.png", 60);
        for (const std::string& file : {first, marked}) ASSERT_NE(cache().addImage(file), nullptr);
        cache().markUnusedTextures();
        cache().sweepUnusedTextures(0);
        c.meanwhile(marked);
        cache().sweepUnusedTextures(0);
        EXPECT_FALSE(cache().unusedMarked());
        EXPECT_EQ(cache().textureForKey(marked) != nullptr, c.cachedAfter);
        EXPECT_EQ(cache().textureForKey(first), nullptr);
        cache().removeAllTextures();
    }
}

}  // namespace
