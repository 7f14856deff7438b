// With SDL's software renderer, upright scaled quads that reach past the
// target are drawn by the engine's cropped copy, onto the window's kind of
// surface upright copies too, mirrored or not, and quads SDL draws as
// triangles, and quads drawn clear not at all: the pixels
// must be the ones SDL_RenderGeometry itself draws, on the window's kind of
// surface and on the headless one, and into a render target; render targets
// drawn from their readable twins.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/platform/sdl/ReadableTargets.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/platform/sdl/SoftwareCroppedCopy.h"
#include "engine/platform/sdl/SoftwareTriangles.h"

using namespace engine;

namespace {

constexpr int kWidth = 61, kHeight = 47;
// The scales named in the quad table follow from this size: 46 pixels across is 2x and 69 is 3x.
// With another size the corners there would no longer give whole scales.
constexpr int kPicture = 23;

// Rows 0 to 5 are opaque, row 6 has alpha 254, rows 7 to 9 are clear, and rows 10 to 22 keep mixed
// alpha.
constexpr int kOpaqueRows = 6, kClearRows = 3;

// Every channel varies, alpha from clear to opaque; whole rows opaque, one all
// but opaque, then clear ones at the top, as runs of them are drawn their own
// way and opaque ones cover what lies under them; below them rows clear at
// either end, by a different count each, as the clear ends are left out.
std::vector<uint8_t> picture() {
    std::vector<uint8_t> rgba(kPicture * kPicture * 4);
    // The seed is fixed because the two sides of a comparison each call picture() for themselves
    // and must get the same bytes.
    uint32_t seed = 12345;
    for (uint8_t& byte : rgba) {
        seed = seed * 1103515245u + 12345u;
        // The byte comes from bits 16 to 23, as the low bits of such a generator repeat after a
        // short period.
        byte = static_cast<uint8_t>(seed >> 16);
    }
    for (size_t i = 0; i < rgba.size(); i += 4 * 5) rgba[i + 3] = 255;
    // This pass runs after the opaque one and wins where both hit: pixel 275, at row 11 and column
    // 22, is made opaque first and ends up clear.
    for (size_t i = 8; i < rgba.size(); i += 4 * 7) rgba[i + 3] = 0;
    // The first 23 * 10 = 230 pixels get their alpha by row, over whatever the two passes above
    // left there.
    for (int i = 0; i < kPicture * (kOpaqueRows + 1 + kClearRows); ++i) {
        const int row = i / kPicture;
        rgba[static_cast<size_t>(i) * 4 + 3] = row < kOpaqueRows ? 255 : row == kOpaqueRows ? 254
                                                                                            : 0;
    }
    // Row 10 loses 50 % 13 = 11 pixels on the left and 30 % 11 = 8 on the right, which leaves
    // columns 11 to 14. Row 11 loses 3 on the left and none on the right, so one end may also stay
    // whole.
    for (int row = kOpaqueRows + 1 + kClearRows; row < kPicture; ++row)
        for (int column = 0; column < kPicture; ++column)
            if (column < row * 5 % 13 || column >= kPicture - row * 3 % 11)
                rgba[(static_cast<size_t>(row) * kPicture + static_cast<size_t>(column)) * 4 + 3] = 0;
    return rgba;
}

// A surface with a pattern under whatever is drawn, and a software renderer on it.
struct Canvas {
    // The format must have four bytes a pixel, since the pixels are reached as Uint32 and counted
    // through without regard to the pitch. Rows of 61 * 4 bytes need no padding.
    explicit Canvas(Uint32 format) : surface(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, format)) {
        auto* pixels = static_cast<Uint32*>(surface->pixels);
        // The product wraps round in 32 bits: for i % 13 = 2 it is 0x00804020, and the pixel
        // becomes 0x01834527. As 61 % 13 is 9, each row starts at another place in the pattern, so
        // a copy that lands a row off shows up.
        for (int i = 0; i < kWidth * kHeight; ++i) pixels[i] = 0x80402010u * static_cast<Uint32>(i % 13) + 0x01030507u;
    }
    // The surface belongs to the canvas, and a renderer made on it has to be gone before this
    // runs.
    ~Canvas() { SDL_FreeSurface(surface); }
    // The pixels as shown: a surface without alpha shows nothing of its fourth byte.
    std::vector<Uint32> shown() const {
        const SDL_PixelFormat* f = surface->format;
        // RGB888 has no alpha mask, so its top byte is masked off and may differ between two
        // drawings without failing a test. On RGBA32 all 32 bits are compared.
        const Uint32 bits = f->Rmask | f->Gmask | f->Bmask | f->Amask;
        const auto* p = static_cast<const Uint32*>(surface->pixels);
        std::vector<Uint32> pixels(p, p + kWidth * kHeight);
        for (Uint32& pixel : pixels) pixel &= bits;
        return pixels;
    }
    SDL_Surface* surface;
};

// Corners are in target pixels with y running down, and u and v are fractions of the picture.
// Swapping u0 with u1 mirrors the picture inside the same rectangle, while x0 greater than x1
// mirrors the rectangle itself, which is drawn another way.
struct Quad {
    const char* what;
    float x0, y0, x1, y1;
    float u0, v0, u1, v1;
    Color4B color;
    BlendMode blend;
    bool clip;
    bool clearTop = false;  // the top corners drawn clear: shaded, drawn as triangles
    float turn = 0;         // degrees about the middle: drawn as triangles
};

// The order is top left, top right, bottom right, bottom left before any turn. The SDL side relies
// on it for its indices, and both sides start from these same floats, so rounding here cannot set
// them apart.
std::vector<QuadVertex> vertices(const Quad& q) {
    Color4B top = q.color;
    // Just the alpha is cleared and the colour stays, so the shading from top to bottom is one of
    // alpha alone.
    if (q.clearTop) top.a = 0;
    std::vector<QuadVertex> corners = {{q.x0, q.y0, q.u0, q.v0, top},
                                       {q.x1, q.y0, q.u1, q.v0, top},
                                       {q.x1, q.y1, q.u1, q.v1, q.color},
                                       {q.x0, q.y1, q.u0, q.v1, q.color}};
    const float cx = (q.x0 + q.x1) / 2, cy = (q.y0 + q.y1) / 2;
    // With y running down, a positive turn is clockwise on the screen: at 90 degrees the point
    // right of the middle moves below it.
    const float c = std::cos(q.turn * 3.14159265f / 180), s = std::sin(q.turn * 3.14159265f / 180);
    // Unturned quads skip this, since taking the middle off and adding it back could round a
    // corner and make an upright quad slightly uneven.
    if (q.turn != 0)
        for (QuadVertex& v : corners) {
            // Both offsets are taken before the corner is written, as the new y needs the old x.
            const float x = v.x - cx, y = v.y - cy;
            v.x = cx + c * x - s * y;
            v.y = cy + s * x + c * y;
        }
    return corners;
}

// Empty when equal, else where they first part.
template <typename Pixels>
std::string difference(const Pixels& a, const Pixels& b) {
    // Sizes are compared first, so the loop below can index both by the length of one.
    if (a.size() != b.size()) return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
    // The index counts elements, so its meaning depends on the caller. Among shown pixels, 130 is
    // row 2, column 8, as 130 = 2 * 61 + 8; among RGBA bytes it is the blue of pixel 32.
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return "at " + std::to_string(i) + ": " + std::to_string(a[i]) + " and " + std::to_string(b[i]);
    return "";
}

// Columns 5 to 44 and rows 3 to 32 are let through, so the clip cuts inside the canvas on all four
// sides.
const PixelRect kClip{5, 3, 40, 30};

// SDL's own drawing of the quads, as the engine drew them before.
std::vector<Uint32> drawnBySdl(Uint32 format, const std::vector<Quad>& quads) {
    Canvas canvas(format);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(canvas.surface);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kPicture, kPicture);
    SDL_UpdateTexture(texture, nullptr, picture().data(), kPicture * 4);
    for (const Quad& q : quads) {
        const SDL_Rect clip{kClip.x, kClip.y, kClip.width, kClip.height};
        // The clip stays on the renderer from one quad to the next, so a quad without one has to
        // take it off with a null rectangle.
        SDL_RenderSetClipRect(renderer, q.clip ? &clip : nullptr);
        // The blend mode is kept on the texture, which all the quads share, so it is set again for
        // each of them.
        SDL_SetTextureBlendMode(texture, q.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        std::vector<SDL_Vertex> sdl;
        for (const QuadVertex& v : vertices(q))
            sdl.push_back({{v.x, v.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.u, v.v}});
        // The two triangles share the diagonal from the top left corner to the bottom right one.
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer, texture, sdl.data(), 4, indices, 6);
    }
    // SDL may hold draws back in a queue, and shown() reads the surface directly, so the queue
    // must be emptied first.
    SDL_RenderFlush(renderer);
    // The texture goes before its renderer, which would otherwise destroy it and leave this
    // pointer dangling.
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    return canvas.shown();
}

std::vector<Uint32> drawnByEngine(Uint32 format, const std::vector<Quad>& quads) {
    Canvas canvas(format);
    {
        // The inner block ends the renderer before the canvas is read and before its surface is
        // freed. The SDL renderer is handed over here and not destroyed by the test. The surface
        // is passed along too, unlike in the render target test that reads its pixels back.
        SdlRenderer renderer(SDL_CreateSoftwareRenderer(canvas.surface), canvas.surface);
        // In strips of rows, as the game uploads its pictures.
        const std::vector<uint8_t> pixels = picture();
        const TextureId texture = renderer.createUnfilledTexture(kPicture, kPicture);
        // With 23 rows the strips start at 0, 5, 10, 15 and 20, and the last one holds three rows,
        // not five.
        for (int row = 0; row < kPicture; row += 5)
            renderer.fillRows(texture, row, std::min(5, kPicture - row), &pixels[static_cast<size_t>(row) * kPicture * 4]);
        // In batches, as the draw context sends them: one blend and clip a batch.
        for (size_t first = 0, end = 0; first < quads.size(); first = end) {
            // A batch holds at least one quad, as the first one matches itself, so the outer loop
            // moves on. In the whole table the first batch is the six quads before the added one,
            // which is 24 vertices.
            std::vector<QuadVertex> batch;
            for (end = first; end < quads.size() && quads[end].blend == quads[first].blend &&
                              quads[end].clip == quads[first].clip;
                 ++end)
                for (const QuadVertex& v : vertices(quads[end])) batch.push_back(v);
            // A batch without a clip has to say so, or the clip of the batch before could still
            // hold.
            renderer.setClip(quads[first].clip ? std::optional<PixelRect>(kClip) : std::nullopt);
            // The last argument counts quads, a quarter of the vertices in the batch.
            renderer.drawQuads(texture, quads[first].blend, batch.data(), static_cast<int>(end - first));
        }
        // The frame is submitted while the renderer still lives, and the pixels are read after the
        // block.
        renderer.submit();
    }
    return canvas.shown();
}

// White leaves the colours and alpha of the picture as they are.
const Color4B kWhite{255, 255, 255, 255};
// Each channel is scaled by its own amount, so mixed-up channels show, and the alpha of 170 is two
// thirds of 255.
const Color4B kTint{200, 120, 255, 170};

// Past every edge, at whole, odd and shrinking scales, from fractional corners.
const std::vector<Quad> kQuads = {
    {"2x past the top left", -9.75f, -12.25f, 36.25f, 33.75f, 0, 0, 1, 1, kWhite, BlendMode::Alpha, false},
    {"2x past the bottom right", 30.5f, 20.25f, 76.5f, 66.25f, 0, 0, 1, 1, kWhite, BlendMode::Alpha, false},
    {"3x past every edge", -5.4f, -11.6f, 63.6f, 57.4f, 0, 0, 1, 1, kWhite, BlendMode::Alpha, false},
    {"1.37x of a part", -3.3f, 10.9f, 18.62f, 40.1f, 0.25f, 0.1f, 0.9f, 1.0f, kWhite, BlendMode::Alpha, false},
    {"shrunk past the right", 50.2f, 5.5f, 65.2f, 17.7f, 0, 0, 1, 1, kWhite, BlendMode::Alpha, false},
    {"tinted and faded", -20.1f, 4.8f, 49.9f, 60.0f, 0, 0, 1, 1, kTint, BlendMode::Alpha, false},
    {"added", -7.5f, -7.5f, 39.0f, 39.0f, 0, 0, 1, 1, kTint, BlendMode::Additive, false},
    {"clipped", -9.75f, -12.25f, 60.0f, 46.0f, 0, 0, 1, 1, kWhite, BlendMode::Alpha, true},
    {"inside, scaled", 3.5f, 2.25f, 49.5f, 45.25f, 0, 0, 1, 1, kWhite, BlendMode::Alpha, false},
    {"past the edge unscaled", -5.0f, -3.0f, 18.0f, 20.0f, 0, 0, 1, 1, kWhite, BlendMode::Alpha, false},
    {"faded out", -9.75f, -12.25f, 36.25f, 33.75f, 0, 0, 1, 1, Color4B{255, 255, 255, 0}, BlendMode::Alpha, false},
    {"faded at the top", -9.75f, 2.0f, 50.0f, 33.75f, 0, 0, 1, 1, kTint, BlendMode::Alpha, false, true},
    {"faded out, added", 4.0f, 4.0f, 30.0f, 30.0f, 0, 0, 1, 1, Color4B{255, 255, 255, 0}, BlendMode::Additive, false},
    {"2x past the top left again", -9.75f, -12.25f, 36.25f, 33.75f, 0, 0, 1, 1, kTint, BlendMode::Alpha, false},
    {"inside, unscaled", 10.5f, 8.25f, 33.5f, 31.25f, 0, 0, 1, 1, kWhite, BlendMode::Alpha, false},
    {"inside, shrunk", 5.0f, 5.0f, 20.0f, 17.0f, 0, 0, 1, 1, kWhite, BlendMode::Alpha, false},
    {"inside, a part scaled", 2.0f, 30.0f, 60.0f, 46.0f, 0.1f, 0.0f, 0.7f, 0.5f, kWhite, BlendMode::Alpha, false},
    {"scaled inside the clip", 6.0f, 4.0f, 38.0f, 29.0f, 0, 0, 1, 1, kWhite, BlendMode::Alpha, true},
    {"scaled, cut by the clip", 3.5f, 2.25f, 49.5f, 45.25f, 0, 0, 1, 1, kWhite, BlendMode::Alpha, true},
    {"unscaled, cut by the clip", 1.0f, 1.0f, 24.0f, 24.0f, 0, 0, 1, 1, kWhite, BlendMode::Alpha, true},
    {"inside, tinted", 10.5f, 8.25f, 33.5f, 31.25f, 0, 0, 1, 1, kTint, BlendMode::Alpha, false},
    {"inside, scaled, tinted", 3.5f, 2.25f, 49.5f, 45.25f, 0, 0, 1, 1, Color4B{90, 200, 255, 255}, BlendMode::Alpha,
     false},
    {"inside, faded", 10.5f, 8.25f, 33.5f, 31.25f, 0, 0, 1, 1, Color4B{255, 255, 255, 120}, BlendMode::Alpha, false},
    {"inside, added", 3.5f, 2.25f, 49.5f, 45.25f, 0, 0, 1, 1, kWhite, BlendMode::Additive, false},
    {"mirrored, unscaled", 10.5f, 8.25f, 33.5f, 31.25f, 1, 0, 0, 1, kWhite, BlendMode::Alpha, false},
    {"upside down, unscaled", 10.5f, 8.25f, 33.5f, 31.25f, 0, 1, 1, 0, kWhite, BlendMode::Alpha, false},
    {"mirrored, scaled", 3.5f, 2.25f, 49.5f, 45.25f, 1, 0, 0, 1, kWhite, BlendMode::Alpha, false},
    {"mirrored, a part unscaled", 20.0f, 6.0f, 35.0f, 29.0f, 0.9f, 0.0f, 0.25f, 1.0f, kWhite, BlendMode::Alpha,
     false},
    {"both ways, past every edge", -5.4f, -11.6f, 63.6f, 57.4f, 1, 1, 0, 0, kWhite, BlendMode::Alpha, false},
    {"mirrored, shrunk past the right", 50.2f, 5.5f, 65.2f, 17.7f, 1, 0, 0, 1, kWhite, BlendMode::Alpha, false},
    {"mirrored, tinted and faded", -20.1f, 4.8f, 49.9f, 60.0f, 1, 0, 0, 1, kTint, BlendMode::Alpha, false},
    {"mirrored, unscaled, faded", 10.5f, 8.25f, 33.5f, 31.25f, 1, 0, 0, 1, Color4B{255, 255, 255, 120},
     BlendMode::Alpha, false},
    {"mirrored, scaled, cut by the clip", 3.5f, 2.25f, 49.5f, 45.25f, 1, 0, 0, 1, kWhite, BlendMode::Alpha, true},
    {"upside down, a part past the bottom", 8.0f, 30.0f, 40.0f, 60.0f, 0.1f, 0.8f, 0.7f, 0.2f, kWhite,
     BlendMode::Alpha, false},
    {"mirrored, added", 3.5f, 2.25f, 49.5f, 45.25f, 1, 0, 0, 1, kWhite, BlendMode::Additive, false},
    {"turned", 10.5f, 8.25f, 33.5f, 31.25f, 0, 0, 1, 1, kWhite, BlendMode::Alpha, false, false, 30},
    {"turned, scaled", 3.5f, 2.25f, 49.5f, 45.25f, 0, 0, 1, 1, kWhite, BlendMode::Alpha, false, false, -17},
    {"turned past every edge", -5.4f, -11.6f, 63.6f, 57.4f, 0, 0, 1, 1, kWhite, BlendMode::Alpha, false, false, 60},
    {"turned, shrunk, tinted, added", 20.0f, 14.0f, 35.0f, 29.0f, 0, 0, 1, 1, kTint, BlendMode::Additive, false,
     false, 45},
    {"turned, added", 3.5f, 2.25f, 49.5f, 45.25f, 0, 0, 1, 1, kWhite, BlendMode::Additive, false, false, 100},
    {"turned, faded", 10.5f, 8.25f, 33.5f, 31.25f, 0, 0, 1, 1, Color4B{255, 255, 255, 120}, BlendMode::Alpha, false,
     false, 200},
    {"turned, a part, tinted", 2.0f, 3.0f, 40.0f, 30.0f, 0.1f, 0.2f, 0.7f, 0.9f, kTint, BlendMode::Alpha, false,
     false, 12},
    {"turned, cut by the clip", 3.5f, 2.25f, 49.5f, 45.25f, 0, 0, 1, 1, kWhite, BlendMode::Alpha, true, false, 33},
    {"turned a quarter", 10.0f, 8.0f, 33.0f, 31.0f, 0, 0, 1, 1, kWhite, BlendMode::Alpha, false, false, 90},
    {"turned a half", 10.0f, 8.0f, 33.0f, 31.0f, 0, 0, 1, 1, kWhite, BlendMode::Alpha, false, false, 180},
    {"turned, added, faded", 6.0f, 4.0f, 44.0f, 40.0f, 0, 0, 1, 1, Color4B{255, 200, 90, 100}, BlendMode::Additive,
     false, false, 75},
    {"turned past every edge, a part, added", -30.0f, -40.0f, 90.0f, 85.0f, 0.2f, 0.1f, 0.9f, 1.0f, kTint,
     BlendMode::Additive, false, false, 20},
    {"turned, added, cut by the clip", 3.5f, 2.25f, 49.5f, 45.25f, 0, 0, 1, 1, kWhite, BlendMode::Additive, true, false,
     140},
    {"turned far past every edge", -900.0f, -950.0f, 960.0f, 990.0f, 0, 0, 1, 1, kWhite, BlendMode::Alpha, false, false,
     7},
    {"mirrored by its corners", 40.5f, 8.25f, 10.5f, 31.25f, 0, 0, 1, 1, kWhite, BlendMode::Alpha, false},
    {"upside down by its corners, added", 10.5f, 40.0f, 40.5f, 5.0f, 0, 0, 1, 1, kTint, BlendMode::Additive, false},
};

}  // namespace

TEST(SoftwareCopy, QuadsPastTheTargetLookAsSdlDrawsThem) {
    for (const Uint32 format : {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_RGB888}) {
        // Each quad is first drawn alone on a fresh canvas, so a failure names the quad that
        // differs.
        for (const Quad& q : kQuads)
            EXPECT_EQ(difference(drawnByEngine(format, {q}), drawnBySdl(format, {q})), "")
                << q.what << " on " << SDL_GetPixelFormatName(format);
        // Then the whole table goes into one frame, where quads overlap and the order of drawing,
        // the batches and changes of clip and blend matter too.
        EXPECT_EQ(difference(drawnByEngine(format, kQuads), drawnBySdl(format, kQuads)), "")
            << "all in one frame on " << SDL_GetPixelFormatName(format);
    }
}

// This asks for the decision alone and compares no pixels. Each refusal changes one thing about a
// quad or texture that is otherwise accepted, or takes a table quad that lacks one condition.
TEST(SoftwareCopy, OnlyScaledQuadsReachingPastTheTargetAreCropped) {
    Canvas canvas(SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(canvas.surface);
    SDL_Texture* streaming =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, kPicture, kPicture);
    SDL_Texture* fixed = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kPicture, kPicture);
    // No screen surface is given here, unlike in the test of who draws what.
    SoftwareCroppedCopy copy(renderer);
    // The vector of corners is a temporary that lives until the end of this statement, so the
    // pointer is good for the call but not after it.
    const auto cropped = [&](SDL_Texture* texture, Quad q) { return copy.crop(texture, vertices(q).data()).has_value(); };
    const Quad past = kQuads[0];
    EXPECT_TRUE(cropped(streaming, past));
    EXPECT_FALSE(cropped(fixed, past)) << "its pixels cannot be read";
    // Quads are picked by their place in the table: 0 is the 2x one past the top left, 8 lies
    // inside and scaled, 9 is past the edge unscaled. A row put in before them would change what
    // is tested.
    EXPECT_FALSE(cropped(streaming, kQuads[8])) << "inside the target";
    EXPECT_FALSE(cropped(streaming, kQuads[9])) << "not scaled";
    Quad mirrored = past;
    // Swapping the two u values mirrors the picture and leaves the corners where they were.
    std::swap(mirrored.u0, mirrored.u1);
    EXPECT_FALSE(cropped(streaming, mirrored)) << "mirrored";
    std::vector<QuadVertex> shaded = vertices(past);
    // One corner of another colour, here the bottom right, is enough for a refusal.
    shaded[2].color = kTint;
    EXPECT_FALSE(copy.crop(streaming, shaded.data())) << "shaded corner to corner";
    std::vector<QuadVertex> turned = vertices(past);
    // The top right corner drops by one pixel, so the top edge is no longer level and the quad is
    // not an upright rectangle.
    turned[1].y += 1;
    EXPECT_FALSE(copy.crop(streaming, turned.data())) << "turned";
    SDL_DestroyTexture(streaming);
    SDL_DestroyTexture(fixed);
    SDL_DestroyRenderer(renderer);
}

// The name is compared by its text, and the reference points into the table, so it stays good for
// the whole run.
const Quad& quadNamed(const std::string& what) {
    for (const Quad& q : kQuads)
        if (q.what == what) return q;
    // An unknown name fails the test but does not stop it. The first quad is returned because a
    // reference must refer to something.
    ADD_FAILURE() << "no quad " << what;
    return kQuads[0];
}

TEST(SoftwareCopy, CopiesAndTrianglesGoStraightOnlyIntoAWindowsKindOfSurface) {
    struct Case {
        const char* quad;
        Uint32 format;
        bool intoTarget;
        const char* drawnBy;  // "screen", "scratch", "triangles" or "SDL"
    };
    // Several quads appear more than once to show what the surface changes. The 2x one goes to the
    // screen on RGB888, but through the scratch on RGBA32 or into a target. The one mirrored both
    // ways goes to the screen too, yet is left to SDL in the other two places. Added upright quads
    // are left to SDL, while turned ones, added or not, are taken as triangles.
    const Case cases[] = {
        {"inside, unscaled", SDL_PIXELFORMAT_RGB888, false, "screen"},
        {"inside, scaled", SDL_PIXELFORMAT_RGB888, false, "screen"},
        {"past the edge unscaled", SDL_PIXELFORMAT_RGB888, false, "screen"},
        {"2x past the top left", SDL_PIXELFORMAT_RGB888, false, "screen"},
        {"scaled inside the clip", SDL_PIXELFORMAT_RGB888, false, "screen"},
        {"scaled, cut by the clip", SDL_PIXELFORMAT_RGB888, false, "SDL"},
        {"tinted and faded", SDL_PIXELFORMAT_RGB888, false, "screen"},
        {"inside, tinted", SDL_PIXELFORMAT_RGB888, false, "screen"},
        {"inside, scaled, tinted", SDL_PIXELFORMAT_RGB888, false, "screen"},
        {"inside, added", SDL_PIXELFORMAT_RGB888, false, "SDL"},
        {"inside, unscaled", SDL_PIXELFORMAT_RGB888, true, "SDL"},
        {"2x past the top left", SDL_PIXELFORMAT_RGB888, true, "scratch"},
        {"inside, unscaled", SDL_PIXELFORMAT_RGBA32, false, "SDL"},
        {"2x past the top left", SDL_PIXELFORMAT_RGBA32, false, "scratch"},
        {"mirrored, unscaled", SDL_PIXELFORMAT_RGB888, false, "screen"},
        {"mirrored, scaled, cut by the clip", SDL_PIXELFORMAT_RGB888, false, "screen"},
        {"both ways, past every edge", SDL_PIXELFORMAT_RGB888, false, "screen"},
        {"mirrored, added", SDL_PIXELFORMAT_RGB888, false, "SDL"},
        {"both ways, past every edge", SDL_PIXELFORMAT_RGB888, true, "SDL"},
        {"both ways, past every edge", SDL_PIXELFORMAT_RGBA32, false, "SDL"},
        {"turned", SDL_PIXELFORMAT_RGB888, false, "triangles"},
        {"turned, shrunk, tinted, added", SDL_PIXELFORMAT_RGB888, false, "triangles"},
        {"mirrored by its corners", SDL_PIXELFORMAT_RGB888, false, "triangles"},
        {"turned, added, faded", SDL_PIXELFORMAT_RGB888, false, "triangles"},
        {"turned far past every edge", SDL_PIXELFORMAT_RGB888, false, "triangles"},
        {"faded at the top", SDL_PIXELFORMAT_RGB888, false, "SDL"},
        {"turned", SDL_PIXELFORMAT_RGB888, true, "SDL"},
        {"turned", SDL_PIXELFORMAT_RGBA32, false, "SDL"},
    };
    for (const Case& c : cases) {
        // Each case gets its own canvas and renderer, so no target, clip or texture state carries
        // over.
        Canvas canvas(c.format);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(canvas.surface);
        // A streaming texture is used because a static one would be refused for its unreadable
        // pixels before the rest of the quad counted.
        SDL_Texture* texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, kPicture, kPicture);
        SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, kWidth, kHeight);
        const Quad& q = quadNamed(c.quad);
        SDL_SetTextureBlendMode(texture, q.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        // The target is set before the clip, as SDL keeps the clip with the target and a later
        // change of target would lose it.
        if (c.intoTarget) SDL_SetRenderTarget(renderer, target);
        const SDL_Rect clip{kClip.x, kClip.y, kClip.width, kClip.height};
        SDL_RenderSetClipRect(renderer, q.clip ? &clip : nullptr);
        SoftwareCroppedCopy copy(renderer, canvas.surface);
        const auto crop = copy.crop(texture, vertices(q).data());
        // The triangles are asked about even when a crop was found, but the naming below looks at
        // the crop first, so their answer counts just when there is none.
        const bool triangles = SoftwareTriangles(renderer, copy).takes(texture, vertices(q).data());
        const std::string drawnBy = crop ? (crop->intoScreen ? "screen" : "scratch") : triangles ? "triangles"
                                                                                                 : "SDL";
        EXPECT_EQ(drawnBy, c.drawnBy) << c.quad << " on " << SDL_GetPixelFormatName(c.format)
                                      << (c.intoTarget ? ", into a target" : "");
        // The target is unset before its texture is destroyed.
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_DestroyTexture(target);
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);
    }
}

// Pixels that a later copy covers with opaque ones are left out: stacked
// copies, scaled and not, with SDL's own drawing between them.
TEST(SoftwareCopy, StackedCopiesLookAsSdlDrawsThem) {
    // Names are in drawing order, the lowest first. The 3x quad covers the whole 61 x 47 canvas,
    // so later quads in its stacks lie over its pixels. The quad faded at the top is drawn by SDL
    // between copies, and the last stack mixes in triangles, so what lies below must be in place
    // before them.
    const std::vector<std::vector<const char*>> stacks = {
        {"3x past every edge", "inside, unscaled", "2x past the bottom right", "inside, shrunk"},
        {"inside, scaled", "inside, tinted", "past the edge unscaled", "unscaled, cut by the clip"},
        {"3x past every edge", "inside, scaled, tinted", "inside, faded", "inside, shrunk"},
        {"2x past the top left", "inside, a part scaled", "faded at the top", "1.37x of a part", "inside, unscaled"},
        {"both ways, past every edge", "mirrored, scaled", "mirrored, a part unscaled", "upside down, unscaled"},
        {"inside, scaled", "mirrored, unscaled", "upside down, a part past the bottom", "mirrored, shrunk past the right"},
        {"3x past every edge", "turned", "inside, unscaled", "turned, shrunk, tinted, added", "mirrored, scaled"},
    };
    for (const auto& names : stacks) {
        std::vector<Quad> stack;
        for (const char* name : names) stack.push_back(quadNamed(name));
        // Stacks are drawn on RGB888 alone, the format on which the test above finds copies going
        // straight into the screen.
        EXPECT_EQ(difference(drawnByEngine(SDL_PIXELFORMAT_RGB888, stack), drawnBySdl(SDL_PIXELFORMAT_RGB888, stack)),
                  "")
            << "the stack from " << names.front();
    }
}

TEST(SoftwareCopy, IntoARenderTargetLooksAsSdlDrawsIt) {
    Canvas sdlCanvas(SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(sdlCanvas.surface);
    SDL_Texture* sdlTarget =
        SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, kWidth, kHeight);
    SDL_SetRenderTarget(sdl, sdlTarget);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 0);
    // A new target holds undefined pixels until cleared. The engine side makes no such call after
    // creating its target, so the comparison also needs that target to start out clear: the clear
    // parts of the picture let it show.
    SDL_RenderClear(sdl);
    SDL_Texture* texture = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kPicture, kPicture);
    SDL_UpdateTexture(texture, nullptr, picture().data(), kPicture * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // This is the 3x quad past every edge. It is white and alpha blended, which the code here
    // relies on: it writes white into the corners and sets plain blending, and a tinted or added
    // quad would need both changed.
    const Quad& q = kQuads[2];
    std::vector<SDL_Vertex> corners;
    for (const QuadVertex& v : vertices(q)) corners.push_back({{v.x, v.y}, {255, 255, 255, 255}, {v.u, v.v}});
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(sdl, texture, corners.data(), 4, indices, 6);
    std::vector<uint8_t> expected(kWidth * kHeight * 4);
    // This reads the target that is set now, so it has to come before the target is unset. Rows
    // are packed at 61 * 4 = 244 bytes, and RGBA32 lays out red, green, blue, alpha in memory.
    SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, expected.data(), kWidth * 4);
    // The target and the picture go before the renderer, as in the game: left to
    // SDL_DestroyRenderer, LeakSanitizer reports SDL memory.
    SDL_SetRenderTarget(sdl, nullptr);
    SDL_DestroyTexture(texture);
    SDL_DestroyTexture(sdlTarget);
    SDL_DestroyRenderer(sdl);

    Canvas canvas(SDL_PIXELFORMAT_RGBA32);
    // The surface is not passed here, as the pixels wanted are those of the target and not of the
    // canvas.
    SdlRenderer renderer(SDL_CreateSoftwareRenderer(canvas.surface));
    const TextureId target = renderer.createTargetTexture(kWidth, kHeight);
    renderer.setTarget(target);
    renderer.drawQuads(renderer.createTexture(kPicture, kPicture, picture().data()), q.blend, vertices(q).data(), 1);
    // The target is still set, so its pixels are the ones read back. Both sides are bytes, so a
    // reported index is four times the pixel plus the channel.
    EXPECT_EQ(difference(renderer.readPixels()->rgba, expected), "");
}

namespace {

// A step of drawing: into the screen or target 1 or 2, from the picture or a
// target, the clip set from this step on where it changes.
struct TargetStep {
    int into;  // 0: the screen
    int from;  // 0: the picture
    Quad quad;
};

// It has the size of the canvas and of the targets, so a target is shown pixel for pixel, without
// scaling.
const Quad kWhole{"a whole target", 0, 0, kWidth, kHeight, 0, 0, 1, 1, kWhite, BlendMode::Alpha, false};

// The quad is taken by value, so the table entry it came from keeps its own clip and color.
Quad withClipAndColor(Quad q, bool clip, Color4B color) {
    q.clip = clip;
    q.color = color;
    return q;
}

std::vector<Uint32> targetsDrawnBySdl(const std::vector<TargetStep>& steps) {
    Canvas canvas(SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(canvas.surface);
    // The places match the numbers in a step: 0 is the picture when drawn from, 1 and 2 are the
    // targets. Into 0 means the screen, so the picture is not drawn into.
    SDL_Texture* textures[3] = {
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kPicture, kPicture),
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, kWidth, kHeight),
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, kWidth, kHeight)};
    SDL_UpdateTexture(textures[0], nullptr, picture().data(), kPicture * 4);
    // Both targets are cleared before any step, as a step may blend into one or read it. The loop
    // leaves the second one set, and the first step then sets its own.
    for (SDL_Texture* target : {textures[1], textures[2]}) {
        SDL_SetRenderTarget(renderer, target);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
    }
    for (SDL_Texture* texture : textures) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    for (const TargetStep& step : steps) {
        SDL_SetRenderTarget(renderer, step.into ? textures[step.into] : nullptr);
        const SDL_Rect clip{kClip.x, kClip.y, kClip.width, kClip.height};
        // The clip follows the target at each step, because SDL keeps one for each target and the
        // new target may hold an old one.
        SDL_RenderSetClipRect(renderer, step.quad.clip ? &clip : nullptr);
        std::vector<SDL_Vertex> sdl;
        for (const QuadVertex& v : vertices(step.quad))
            sdl.push_back({{v.x, v.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.u, v.v}});
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer, textures[step.from], sdl.data(), 4, indices, 6);
    }
    // The screen is made the target again, so neither target texture is in use when it is
    // destroyed.
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderFlush(renderer);
    for (SDL_Texture* texture : textures) SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    return canvas.shown();
}

// As the draw context drives the renderer: the target set when it changes,
// the clip after it and where it changes.
std::vector<Uint32> targetsDrawnByEngine(const std::vector<TargetStep>& steps) {
    Canvas canvas(SDL_PIXELFORMAT_RGB888);
    {
        SdlRenderer renderer(SDL_CreateSoftwareRenderer(canvas.surface), canvas.surface);
        const TextureId textures[3] = {renderer.createTexture(kPicture, kPicture, picture().data()),
                                       renderer.createTargetTexture(kWidth, kHeight),
                                       renderer.createTargetTexture(kWidth, kHeight)};
        // These hold the target and clip of the step before. Their first values do not matter, as
        // step 0 sets both regardless.
        int into = 0;
        bool clip = false;
        for (size_t i = 0; i < steps.size(); ++i) {
            const TargetStep& step = steps[i];
            if (i == 0 || step.into != into) renderer.setTarget(step.into ? textures[step.into] : 0);
            // A change of target sets the clip again even when it is the same. In the test below,
            // steps six to eight draw clipped into target 2, so target and clip are set at step
            // six and left alone for the next two.
            if (i == 0 || step.into != into || step.quad.clip != clip)
                renderer.setClip(step.quad.clip ? std::optional<PixelRect>(kClip) : std::nullopt);
            into = step.into;
            clip = step.quad.clip;
            // The blend is alpha whatever the quad says, as on the SDL side, so an added quad in a
            // step would be drawn as a plain one by both.
            renderer.drawQuads(textures[step.from], BlendMode::Alpha, vertices(step.quad).data(), 1);
        }
        renderer.setTarget(0);
        renderer.submit();
    }
    return canvas.shown();
}

}  // namespace

// A render target is drawn from a readable copy of it: the screen must show
// what SDL shows of the target itself, after it is drawn into again, when it
// is read while another target is drawn into with a clip, faded and clipped.
TEST(SoftwareCopy, RenderTargetsLookAsSdlDrawsThem) {
    const Color4B faded{255, 255, 255, 120};
    // Target 1 is shown, drawn into and shown again, so a copy kept from the first showing would
    // be out of date. Step five changes it once more, and it is next read at step seven, while
    // target 2 is the one being drawn into.
    const std::vector<TargetStep> steps = {
        {1, 0, quadNamed("3x past every edge")},
        {0, 1, kWhole},
        {1, 0, quadNamed("inside, tinted")},
        {0, 1, withClipAndColor(kWhole, true, kWhite)},
        {1, 0, quadNamed("turned")},
        {2, 0, withClipAndColor(quadNamed("inside, unscaled"), true, kWhite)},
        {2, 1, withClipAndColor(kWhole, true, kWhite)},
        {2, 0, withClipAndColor(quadNamed("turned past every edge"), true, kWhite)},
        {0, 2, withClipAndColor(kWhole, false, faded)},
        {0, 1, withClipAndColor(quadNamed("mirrored, scaled"), false, kWhite)},
    };
    // Each count replays the steps from the start on new renderers, and the lowest failing count
    // tells where the screen first differs. Steps five to eight draw into targets alone, so a
    // mistake there comes to light at step nine or ten.
    for (size_t count = 1; count <= steps.size(); ++count) {
        const std::vector<TargetStep> first(steps.begin(), steps.begin() + static_cast<ptrdiff_t>(count));
        EXPECT_EQ(difference(targetsDrawnByEngine(first), targetsDrawnBySdl(first)), "") << "after step " << count;
    }
}

TEST(SoftwareCopy, ARenderTargetIsCopiedStraightIntoTheScreenFromItsTwin) {
    Canvas canvas(SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(canvas.surface);
    SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, kWidth, kHeight);
    SDL_SetTextureBlendMode(target, SDL_BLENDMODE_BLEND);
    {
        // The block ends the twins and the copy before the target and the renderer they were made
        // with are destroyed.
        ReadableTargets targets(renderer);
        targets.add(target);
        SoftwareCroppedCopy copy(renderer, canvas.surface);
        const std::vector<QuadVertex> whole = vertices(kWhole);
        EXPECT_FALSE(copy.crop(target, whole.data())) << "SDL lends out no target's pixels";
        SDL_Texture* twin = targets.readable(target).texture;
        // Were the twin the target itself, the crop below would say nothing about twins, so the
        // test stops here.
        ASSERT_NE(twin, target);
        // The twin is a texture of its own with its own blend mode, so the mode set on the target
        // above is set on it too.
        SDL_SetTextureBlendMode(twin, SDL_BLENDMODE_BLEND);
        const auto crop = copy.crop(twin, whole.data());
        // This has to stop the test, as the next line reads through the crop.
        ASSERT_TRUE(crop);
        EXPECT_TRUE(crop->intoScreen);
        SDL_SetRenderTarget(renderer, target);
        // Once the target is being drawn into, the target itself is handed back in place of the
        // twin.
        EXPECT_EQ(targets.readable(target).texture, target) << "while it is drawn into";
        // The target is unset while it still exists, before it is destroyed below.
        SDL_SetRenderTarget(renderer, nullptr);
    }
    SDL_DestroyTexture(target);
    SDL_DestroyRenderer(renderer);
}
