// Pictures uploaded a strip of rows at a time: each back end with a read-back
// reassembles the exact picture, and the texture cache shows a picture only
// when whole, finishes one a build asks for, and lets go of one half uploaded
// when it is no longer wanted or the renderer goes. Storage kept from a freed
// texture shows only the new picture; a host may have big storage made between
// frames.
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/gles2/Gles2Support.h"
#include "engine/platform/gles2/Gles2Renderer.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/render/ImageRegion.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/ImageFile.h"
#include "engine/storage/StorageTestSupport.h"
#include "support/RecordingRenderer.h"

using namespace engine;

namespace {

// Opaque and different at every pixel, so that a row out of place shows.
Image patterned(int width, int height) {
    Image image{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &image.rgba[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = static_cast<uint8_t>(x * 7), p[1] = static_cast<uint8_t>(y * 5), p[2] = static_cast<uint8_t>(x ^ y);
            p[3] = 255;
        }
    return image;
}

// The texture drawn one texel a pixel into a target of its size, read back.
std::optional<Image> drawnBack(Renderer& renderer, TextureId texture, int width, int height) {
    const TextureId target = renderer.createTargetTexture(width, height);
    renderer.setTarget(target);
    renderer.clear({0, 0, 0, 0});
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const Color4B white{255, 255, 255, 255};
    const QuadVertex quad[4] = {{0, 0, 0, 0, white}, {w, 0, 1, 0, white}, {w, h, 1, 1, white}, {0, h, 0, 1, white}};
    renderer.drawQuads(texture, BlendMode::Alpha, quad, 1);
    std::optional<Image> pixels = renderer.readPixels();
    renderer.setTarget(0);
    renderer.destroyTexture(target);
    return pixels;
}

// Strips of uneven heights, the last one short, as the cache cuts them.
void expectStripsReassembleThePicture(Renderer& renderer) {
    constexpr int kWidth = 40, kHeight = 29;
    const Image picture = patterned(kWidth, kHeight);
    const TextureId whole = renderer.createTexture(kWidth, kHeight, picture.rgba.data());
    const TextureId strips = renderer.createUnfilledTexture(kWidth, kHeight);
    ASSERT_NE(strips, 0u);
    int row = 0;
    for (int rows : {1, 7, 16, 5}) {
        ASSERT_TRUE(renderer.fillRows(strips, row, rows, &picture.rgba[static_cast<size_t>(row) * kWidth * 4]));
        row += rows;
    }
    ASSERT_EQ(row, kHeight);
    const std::optional<Image> fromStrips = drawnBack(renderer, strips, kWidth, kHeight);
    ASSERT_TRUE(fromStrips);
    EXPECT_EQ(fromStrips->rgba, picture.rgba);
    EXPECT_EQ(fromStrips->rgba, drawnBack(renderer, whole, kWidth, kHeight).value_or(Image{}).rgba);

    // Rows outside the texture, or a texture it does not know, are refused.
    EXPECT_FALSE(renderer.fillRows(strips, kHeight - 2, 3, picture.rgba.data()));
    EXPECT_FALSE(renderer.fillRows(strips, -1, 1, picture.rgba.data()));
    renderer.destroyTexture(strips);
    EXPECT_FALSE(renderer.fillRows(strips, 0, 1, picture.rgba.data()));
    renderer.destroyTexture(whole);
}

TEST(TextureStrips, SdlsSoftwareRendererReassemblesThePicture) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    {
        SdlRenderer renderer(SDL_CreateSoftwareRenderer(surface));
        expectStripsReassembleThePicture(renderer);
    }
    SDL_FreeSurface(surface);
}

TEST(TextureStrips, TheGles2RendererReassemblesThePicture) {
    MAKE_GLES2_CONTEXT_OR_SKIP(context, 64, 64);
    Gles2Renderer renderer([](int& w, int& h) { w = h = 64; });
    ASSERT_TRUE(renderer.ready());
    expectStripsReassembleThePicture(renderer);
}

// A texture freed and made again at its size takes the storage kept, and shows
// only what it is made with: a picture whole or in strips, or, a target, clear.
TEST(SpareTextures, StorageMadeAgainShowsOnlyTheNewPicture) {
    constexpr int kWidth = 40, kHeight = 29;
    const Image old = patterned(kWidth, kHeight);
    Image next = patterned(kWidth, kHeight);
    for (size_t i = 0; i < next.rgba.size(); ++i)
        if (i % 4 != 3) next.rgba[i] ^= 0x5a;  // still opaque
    const std::vector<std::pair<const char*, std::function<TextureId(Renderer&)>>> ways = {
        {"whole", [&](Renderer& r) { return r.createTexture(kWidth, kHeight, next.rgba.data()); }},
        {"in strips",
         [&](Renderer& r) {
             const TextureId id = r.createUnfilledTexture(kWidth, kHeight);
             for (int row = 0; row < kHeight; row += 8)
                 r.fillRows(id, row, std::min(8, kHeight - row), &next.rgba[static_cast<size_t>(row) * kWidth * 4]);
             return id;
         }},
        {"a target", [&](Renderer& r) { return r.createTargetTexture(kWidth, kHeight); }},
    };
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    for (const auto& [way, make] : ways) {
        SdlRenderer renderer(SDL_CreateSoftwareRenderer(surface));
        renderer.keepSpareTextures(1 << 20);
        const bool target = std::string(way) == "a target";
        // The old picture drawn into the target, as a photo would be.
        const TextureId picture = renderer.createTexture(kWidth, kHeight, old.rgba.data());
        const TextureId first = target ? renderer.createTargetTexture(kWidth, kHeight) : picture;
        if (target) {
            renderer.setTarget(first);
            const Color4B white{255, 255, 255, 255};
            const float w = kWidth, h = kHeight;
            const QuadVertex quad[4] = {{0, 0, 0, 0, white}, {w, 0, 1, 0, white}, {w, h, 1, 1, white}, {0, h, 0, 1, white}};
            renderer.drawQuads(picture, BlendMode::Alpha, quad, 1);
            renderer.setTarget(0);
        }
        renderer.destroyTexture(first);
        ASSERT_EQ(renderer.spareTextureCount(), 1u) << way;
        const TextureId again = make(renderer);
        ASSERT_NE(again, 0u) << way;
        EXPECT_EQ(renderer.spareTextureCount(), 0u) << way << ": the storage kept is taken";
        const std::optional<Image> shown = drawnBack(renderer, again, kWidth, kHeight);
        ASSERT_TRUE(shown) << way;
        EXPECT_EQ(shown->rgba, target ? std::vector<uint8_t>(old.rgba.size(), 0) : next.rgba) << way;
        renderer.destroyTexture(again);
        if (target) renderer.destroyTexture(picture);
    }  // each renderer goes with storage still kept
    SDL_FreeSurface(surface);
}

// Only one of the same size and kind is taken; what the budget cannot hold is
// destroyed; the biggest goes first when the owner lets them go.
TEST(SpareTextures, KeptBySizeAndKindWithinTheBudget) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    {
        SdlRenderer renderer(SDL_CreateSoftwareRenderer(surface));
        renderer.keepSpareTextures(20 * 20 * 4 + 10 * 10 * 4);
        renderer.destroyTexture(renderer.createUnfilledTexture(10, 10));
        renderer.destroyTexture(renderer.createUnfilledTexture(20, 20));
        renderer.destroyTexture(renderer.createUnfilledTexture(12, 12));
        EXPECT_EQ(renderer.spareTextureCount(), 2u) << "the third is over the budget";
        const TextureId others[] = {renderer.createUnfilledTexture(10, 20), renderer.createTargetTexture(10, 10)};
        EXPECT_EQ(renderer.spareTextureCount(), 2u) << "another size, another kind";
        for (TextureId id : others) renderer.destroyTexture(id);  // over the budget: destroyed
        EXPECT_TRUE(renderer.releaseSpareTexture());
        const TextureId small = renderer.createUnfilledTexture(10, 10);
        EXPECT_EQ(renderer.spareTextureCount(), 0u) << "the 20 x 20 went first";
        EXPECT_FALSE(renderer.releaseSpareTexture());
        renderer.destroyTexture(small);
    }
    SDL_FreeSurface(surface);
}

// 256 pixels wide, the cache's strips are 64 rows: this picture takes 5.
constexpr int kWidth = 256, kHeight = 300;

class CacheStrips : public ::testing::Test {
protected:
    void SetUp() override {
        cache().setRenderer(&renderer);
        cache().setPreloadBudget(64 << 20);
    }
    void TearDown() override {
        cache().setStorageMadeBetweenFrames(false);
        cache().setPreloadBudget(0);
        cache().removeAllTextures();
        cache().setRenderer(nullptr);
    }
    static TextureCache& cache() { return *TextureCache::getInstance(); }

    // A picture with a transparent band on each side, its name its path.
    std::string picture(const std::string& name) {
        Image image = patterned(kWidth, kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int x : {0, 1, kWidth - 1}) image.rgba[(static_cast<size_t>(y) * kWidth + x) * 4 + 3] = 0;
        const std::string path = folder.str() + name;
        EXPECT_TRUE(savePng(image, path));
        pixels[path] = image;
        return path;
    }
    // Decoded ahead and started: one strip a call with no time to spare.
    void startUploading(const std::vector<std::string>& names) {
        cache().preload(names);
        cache().finishPreloading();
        cache().uploadPreloaded(0);
    }

    storage_test::TempDir folder;
    test_support::RecordingRenderer renderer;
    std::map<std::string, Image> pixels;
};

TEST_F(CacheStrips, APictureIsCachedOnlyWhenItsLastStripIsUp) {
    const std::string a = picture("a.png");
    startUploading({a});
    for (int strip = 1; strip < 5; ++strip) {
        EXPECT_EQ(cache().textureForKey(a), nullptr) << "after strip " << strip;
        cache().uploadPreloaded(0);
    }
    Texture* texture = cache().textureForKey(a);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(renderer.textures.size(), 1u);
    EXPECT_EQ(renderer.textures.at(texture->id()).rgba, pixels[a].rgba);
    EXPECT_EQ(texture->opaqueBounds(), opaqueBounds(pixels[a]));
    EXPECT_EQ(cache().preloadedCount(), 1u);
}

TEST_F(CacheStrips, ABuildMidUploadGetsTheWholePictureAtOnce) {
    const std::string a = picture("a.png");
    startUploading({a});
    cache().uploadPreloaded(0);
    Texture* texture = cache().addImage(a);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(renderer.textures.size(), 1u) << "finished, not uploaded again";
    EXPECT_EQ(renderer.textures.at(texture->id()).rgba, pixels[a].rgba);
    EXPECT_EQ(texture->opaqueBounds(), opaqueBounds(pixels[a]));
    // The picture is the build's now: the frames after it upload nothing more.
    for (int frame = 0; frame < 5; ++frame) cache().uploadPreloaded(0);
    EXPECT_EQ(renderer.textures.size(), 1u);
    EXPECT_EQ(cache().textureForKey(a), texture);
}

// A half-uploaded picture that goes leaves no texture behind and nothing
// cached; each way it can go.
TEST_F(CacheStrips, TearingDownMidUploadLetsGoOfTheHalfMadeTexture) {
    const std::vector<std::pair<const char*, std::function<void(const std::string&)>>> ways = {
        {"no longer wanted", [](const std::string&) { cache().preload({}); }},
        {"preloading turned off", [](const std::string&) { cache().setPreloadBudget(0); }},
        {"every texture dropped", [](const std::string&) { cache().removeAllTextures(); }},
        {"its key dropped", [](const std::string& name) { cache().removeTextureForKey(name); }},
    };
    for (const auto& [why, tearDown] : ways) {
        cache().setPreloadBudget(64 << 20);
        const std::string a = picture("a.png");
        startUploading({a});
        ASSERT_EQ(renderer.textures.size(), 1u) << why;
        tearDown(a);
        EXPECT_TRUE(renderer.textures.empty()) << why;
        for (int frame = 0; frame < 5; ++frame) cache().uploadPreloaded(0);
        EXPECT_EQ(cache().textureForKey(a), nullptr) << why;
        // Asked for, it is decoded again from its file.
        Texture* texture = cache().addImage(a);
        ASSERT_NE(texture, nullptr) << why;
        EXPECT_EQ(renderer.textures.at(texture->id()).rgba, pixels[a].rgba) << why;
        cache().removeAllTextures();
    }
}

TEST_F(CacheStrips, StillWantedFirstItGoesOnWhereItWas) {
    const std::string a = picture("a.png"), b = picture("b.png");
    startUploading({a});
    cache().uploadPreloaded(0);
    cache().preload({a, b});
    cache().finishPreloading();
    for (int frame = 0; frame < 3; ++frame) cache().uploadPreloaded(0);
    ASSERT_NE(cache().textureForKey(a), nullptr) << "five strips in all, not five more";
    EXPECT_EQ(renderer.textures.at(cache().textureForKey(a)->id()).rgba, pixels[a].rgba);
}

// Left to the host between frames, a big picture's storage is never made by a
// frame's uploads, even right after another picture is done; a build that
// needs it still gets the picture whole.
TEST_F(CacheStrips, StorageMadeBetweenFramesIsLeftToTheHost) {
    cache().setStorageMadeBetweenFrames(true);
    const std::string a = picture("a.png"), b = picture("b.png"), c = picture("c.png");
    startUploading({a, b, c});
    EXPECT_TRUE(renderer.textures.empty()) << "the frame left it";
    cache().prepareBetweenFrames(0);
    ASSERT_EQ(renderer.textures.size(), 1u);
    for (int frame = 0; frame < 5; ++frame) cache().uploadPreloaded(1e6);
    ASSERT_NE(cache().textureForKey(a), nullptr);
    EXPECT_EQ(renderer.textures.size(), 1u) << "b waits for the host";
    cache().prepareBetweenFrames(0);
    cache().uploadPreloaded(1e6);
    ASSERT_NE(cache().textureForKey(b), nullptr);
    EXPECT_EQ(renderer.textures.at(cache().textureForKey(b)->id()).rgba, pixels[b].rgba);
    Texture* built = cache().addImage(c);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(renderer.textures.at(built->id()).rgba, pixels[c].rgba);
}

// A lost context takes the texture; the pixels held make it again, whole,
// on the new renderer, and the old one is never asked to let it go.
TEST_F(CacheStrips, ARendererLostMidUploadGetsThePictureFromItsFirstRow) {
    const std::string a = picture("a.png");
    startUploading({a});
    cache().uploadPreloaded(0);
    test_support::RecordingRenderer next;
    cache().setRenderer(&next);
    cache().reloadAllTextures();
    for (int frame = 0; frame < 5; ++frame) cache().uploadPreloaded(0);
    Texture* texture = cache().textureForKey(a);
    ASSERT_NE(texture, nullptr);
    ASSERT_EQ(next.textures.size(), 1u);
    EXPECT_EQ(next.textures.at(texture->id()).rgba, pixels[a].rgba);
    EXPECT_EQ(renderer.textures.size(), 1u) << "the old renderer's texture went with it, untouched";
    cache().removeAllTextures();
    EXPECT_TRUE(next.textures.empty());
    cache().setRenderer(&renderer);
}

}  // namespace
