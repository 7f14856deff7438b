/*
 * Checks Gles2Renderer against SDL's software renderer and against known colours. The same drawing
 * commands go through the common Renderer interface to both, and the pictures read back are
 * compared; single pixels then catch mistakes in orientation. Other tests count draw calls,
 * replace the GL context under a living renderer and read pictures in strips. Each test needs a
 * current GLES context before it makes the renderer and is skipped where there is none.
 */
#include <algorithm>
#include <functional>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "Gles2Support.h"
#include "engine/platform/gles2/Gles2Renderer.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/render/DrawContext.h"

using namespace engine;

namespace {

constexpr int kSize = 64;

// SDL's software renderer on a surface: the picture the GLES 2 one must match.
struct SoftwareRenderer {
    // The surface is declared before the renderer and so is made first, as the renderer is created
    // on it.
    SoftwareRenderer()
        : surface(SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32)),
          renderer(std::make_unique<SdlRenderer>(SDL_CreateSoftwareRenderer(surface))) {}
    ~SoftwareRenderer() {
        // The renderer draws into the surface, so it has to go before the surface is freed.
        renderer.reset();
        SDL_FreeSurface(surface);
    }
    SDL_Surface* surface;
    std::unique_ptr<SdlRenderer> renderer;
};

// Draws one quad in pixels with y pointing down. Corners run clockwise from the top left and the
// whole texture is stretched over it; texture 0 means plain colour.
void quad(Renderer& r, TextureId texture, BlendMode blend, float x0, float y0, float x1, float y1, Color4B c) {
    const QuadVertex v[4] = {{x0, y0, 0, 0, c}, {x1, y0, 1, 0, c}, {x1, y1, 1, 1, c}, {x0, y1, 0, 1, c}};
    r.drawQuads(texture, blend, v, 1);
}

// 32 x 32: opaque red left half, half-transparent blue right half, a clear bottom row band.
std::vector<uint8_t> testPicture() {
    std::vector<uint8_t> rgba(32 * 32 * 4);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            uint8_t* p = &rgba[(y * 32 + x) * 4];
            // The clear band is tested first, so it crosses both halves: rows 28 to 31 are empty
            // whatever x is.
            const Color4B c = y >= 28 ? Color4B{0, 0, 0, 0} : x < 16 ? Color4B{255, 0, 0, 255}
                                                                     : Color4B{0, 0, 255, 128};
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return rgba;
}

// Every kind of drawing the engine asks for, in target pixels (textures at
// one texel a pixel so that filtering does not differ).
Image drawEverything(Renderer& r) {
    const std::vector<uint8_t> picture = testPicture();
    const TextureId texture = r.createTexture(32, 32, picture.data());
    const TextureId target = r.createTargetTexture(16, 16);
    EXPECT_NE(texture, 0u);
    EXPECT_NE(target, 0u);

    r.setTarget(target);
    // A new target texture has no contents to rely on, and its lower half is never drawn, so it is
    // cleared to transparent first.
    r.clear({0, 0, 0, 0});
    quad(r, 0, BlendMode::Alpha, 0, 0, 16, 8, {255, 255, 0, 255});  // top half yellow
    r.setTarget(0);

    r.clear({20, 40, 60, 255});
    quad(r, 0, BlendMode::Alpha, 2, 2, 30, 30, {0, 200, 0, 255});
    quad(r, texture, BlendMode::Alpha, 16, 16, 48, 48, {255, 255, 255, 180});  // opacity
    // Tint multiplies each channel: red (255, 0, 0) times (255, 128, 255) stays red, which a probe
    // at (36, 4) relies on.
    quad(r, texture, BlendMode::Alpha, 32, 0, 64, 32, {255, 128, 255, 255});   // tint
    quad(r, texture, BlendMode::Additive, 0, 20, 32, 52, {255, 255, 255, 128});
    // Only pixels 40 to 55 each way may change, although the quad reaches from 30 to 64.
    r.setClip(PixelRect{40, 40, 16, 16});
    quad(r, 0, BlendMode::Alpha, 30, 30, 64, 64, {255, 255, 255, 255});
    r.setClip(PixelRect{0, 0, 0, 0});  // empty: nothing at all
    quad(r, 0, BlendMode::Alpha, 0, 0, 64, 64, {255, 0, 255, 255});
    // No clip at all, as opposed to the empty rectangle before it; without this the target's quad
    // would not appear.
    r.setClip(std::nullopt);
    quad(r, target, BlendMode::Alpha, 0, 44, 16, 60, {255, 255, 255, 255});
    // Read before present(), since the back buffer's contents are not guaranteed after a swap.
    std::optional<Image> image = r.readPixels();
    r.present();
    r.destroyTexture(texture);
    r.destroyTexture(target);
    return image.value_or(Image{});
}

// Rows are packed, four bytes a pixel, top row first. Nothing checks x and y, and the pointer
// holds only while the image lives.
const uint8_t* at(const Image& image, int x, int y) { return &image.rgba[(y * image.width + x) * 4]; }

}  // namespace

TEST(Gles2Renderer, DrawsWhatSdlsSoftwareRendererDraws) {
    MAKE_GLES2_CONTEXT_OR_SKIP(context, kSize, kSize);
    // The renderer asks this callback for the size of the drawing surface.
    Gles2Renderer gles([](int& w, int& h) { w = h = kSize; });
    ASSERT_TRUE(gles.ready());
    SoftwareRenderer sdl;

    const Image fromGles = drawEverything(gles);
    const Image fromSdl = drawEverything(*sdl.renderer);
    ASSERT_EQ(fromGles.width, kSize);
    ASSERT_EQ(fromGles.height, kSize);
    expectClose(fromGles, fromSdl, "the same commands");

    // Places that only line up when rows, targets and the clip are the right way up.
    struct Probe {
        int x, y;
        Color4B expected;
        const char* what;
    };
    // Each point tells right from wrong orientation. The target is drawn from y 44, so (8, 46)
    // shows its row 2, which is yellow; upside down it would show row 13, which is clear, and the
    // point would not be yellow.
    const Probe probes[] = {
        {4, 4, {0, 200, 0, 255}, "solid quad at the top left"},
        {8, 46, {255, 255, 0, 255}, "render target's top half at its top"},
        {8, 58, {20, 40, 60, 255}, "render target's clear bottom half"},
        {50, 50, {255, 255, 255, 255}, "inside the clip"},
        {60, 60, {20, 40, 60, 255}, "outside the clip and under the empty clip"},
        {36, 4, {255, 0, 0, 255}, "tinted picture, red half"},
    };
    for (const Probe& p : probes) {
        const uint8_t* px = at(fromGles, p.x, p.y);
        EXPECT_NEAR(px[0], p.expected.r, 3) << p.what;
        EXPECT_NEAR(px[1], p.expected.g, 3) << p.what;
        EXPECT_NEAR(px[2], p.expected.b, 3) << p.what;
    }
}

TEST(Gles2Renderer, BatchesOfOneTextureAreOneDrawCallUntilTheIndicesRunOut) {
    MAKE_GLES2_CONTEXT_OR_SKIP(context, kSize, kSize);
    Gles2Renderer gles([](int& w, int& h) { w = h = kSize; });
    ASSERT_TRUE(gles.ready());
    const uint8_t white[4] = {255, 255, 255, 255};
    // Two textures with the same white pixel: what splits a batch is the texture's id, not how it
    // looks.
    const TextureId a = gles.createTexture(1, 1, white), b = gles.createTexture(1, 1, white);
    struct Case {
        const char* what;
        int quads;
        bool alternate;  // a, b, a, b...
        int drawCalls;
    };
    // A 16-bit index reaches 65536 vertices, which is 16384 quads of four. 20000 quads need 80000
    // vertices and so a second call.
    const Case cases[] = {
        {"100 quads of one texture", 100, false, 1},
        {"10 quads alternating two textures", 10, true, 10},
        {"20000 quads of one texture: 16-bit indices", 20000, false, 2},
    };
    DrawContext context2d(&gles);
    // Here the top of the picture, v = 0, goes with the larger y, the other way round from quad(),
    // because DrawContext takes points with y up.
    const Vec2 corners[4] = {{0, 10}, {10, 10}, {10, 0}, {0, 0}};
    const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const Case& c : cases) {
        context2d.beginFrame(Size(kSize, kSize), {0, 0, 0, 255});
        for (int i = 0; i < c.quads; ++i)
            context2d.addQuad(c.alternate && i % 2 ? b : a, BlendMode::Alpha, corners, uv, {255, 255, 255, 255});
        // Ends the batch still being gathered, so the count is complete only after this.
        context2d.endFrame();
        EXPECT_EQ(gles.drawCallsLastFrame(), c.drawCalls) << c.what;
    }
}

TEST(Gles2Renderer, AfterTheContextIsRecreatedOldTexturesAreGoneAndNewOnesDraw) {
    MAKE_GLES2_CONTEXT_OR_SKIP(first, kSize, kSize);
    Gles2Renderer gles([](int& w, int& h) { w = h = kSize; });
    const uint8_t red[4] = {255, 0, 0, 255};
    const TextureId old = gles.createTexture(1, 1, red);
    ASSERT_NE(old, 0u);

    first.reset();
    MAKE_GLES2_CONTEXT_OR_SKIP(second, kSize, kSize);
    // Called with the second context current, because the renderer builds its GL objects anew in
    // it.
    ASSERT_TRUE(gles.contextRecreated());
    const uint8_t green[4] = {0, 255, 0, 255};
    const TextureId fresh = gles.createTexture(1, 1, green);
    EXPECT_NE(fresh, old) << "ids are never reused";

    gles.clear({0, 0, 0, 255});
    // The old texture covers the left half and the new one the right, so (10, 10) must keep the
    // black of the clear and (40, 10) must be green.
    quad(gles, old, BlendMode::Alpha, 0, 0, 32, 64, {255, 255, 255, 255});
    quad(gles, fresh, BlendMode::Alpha, 32, 0, 64, 64, {255, 255, 255, 255});
    const Image image = gles.readPixels().value_or(Image{});
    ASSERT_EQ(image.width, kSize);
    EXPECT_EQ(at(image, 10, 10)[0], 0) << "a texture of the lost context draws nothing";
    EXPECT_EQ(at(image, 40, 10)[1], 255) << "a texture made after recovery draws";
}

// A picture read a strip at a time: each strip is those rows of the whole,
// the right way up, on the screen and in a target, with either renderer.
TEST(Gles2Renderer, AStripOfRowsIsThoseRowsOfTheWholePicture) {
    MAKE_GLES2_CONTEXT_OR_SKIP(context, kSize, kSize);
    Gles2Renderer gles([](int& w, int& h) { w = h = kSize; });
    ASSERT_TRUE(gles.ready());
    SoftwareRenderer sdl;
    for (Renderer* r : {static_cast<Renderer*>(&gles), static_cast<Renderer*>(sdl.renderer.get())}) {
        const TextureId target = r->createTargetTexture(kSize, kSize);
        for (TextureId drawnInto : {TextureId{0}, target}) {
            SCOPED_TRACE(drawnInto ? "target" : "screen");
            r->setTarget(drawnInto);
            r->clear({20, 40, 60, 255});
            // Covers rows 5 to 20 only, so the picture is not the same upside down and a flipped
            // strip would be noticed.
            quad(*r, 0, BlendMode::Alpha, 3, 5, 40, 21, {255, 200, 0, 255});
            const Image whole = r->readPixels().value_or(Image{});
            ASSERT_EQ(whole.height, kSize);
            const size_t row = kSize * 4;
            // Rows 0 to 6 cross the quad's top edge, 10 to 20 lie within it, and 61 to 63 are the
            // last rows. Read from the wrong end, the first strip would be plain background.
            for (const auto& [first, count] : {std::pair{0, 7}, std::pair{10, 11}, std::pair{kSize - 3, 3}}) {
                const std::optional<Image> strip = r->readRows(first, count);
                ASSERT_TRUE(strip);
                EXPECT_EQ(strip->height, count);
                // A row is 64 * 4 = 256 bytes, so the strip from row 10 is compared from byte 2560
                // of the whole picture.
                EXPECT_TRUE(std::equal(strip->rgba.begin(), strip->rgba.end(), whole.rgba.begin() + static_cast<std::ptrdiff_t>(first * row)))
                    << "rows " << first << " to " << first + count - 1;
            }
            // 62 + 3 is 65, one row more than there is: the read gives nothing rather than a
            // shorter strip.
            EXPECT_FALSE(r->readRows(kSize - 2, 3)) << "past the last row";
        }
        // Drawing goes back to the screen first, so the target is not in use when it is destroyed.
        r->setTarget(0);
        r->destroyTexture(target);
    }
}
