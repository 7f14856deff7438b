// The drawing back end, kept neutral so that an SDL renderer, SDL's software
// renderer and a GLES 2 renderer can all sit behind it: textures, render
// targets, one clip rectangle, batches of textured tinted quads, read-back.
// Coordinates reaching a Renderer are pixels of the current target, origin at
// the top left; the draw context does the projection from design points.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/base/Color.h"
#include "engine/storage/ImageFile.h"

namespace engine {

using TextureId = uint32_t;  // 0: no texture (a solid colour quad)

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;  // origin top left
    bool operator==(const PixelRect&) const = default;
};

struct QuadVertex {
    float x, y;  // target pixels
    float u, v;  // texture coordinates 0..1, origin top left
    Color4B color;
};

enum class BlendMode { Alpha,
                       Additive };

// A fresh id, unique across every renderer of the process, so that an id kept
// from a lost renderer never names a texture of its successor.
TextureId newTextureId();

class Renderer {
public:
    virtual ~Renderer() = default;

    // Straight-alpha RGBA bytes, rows top to bottom. Returns 0 on failure.
    virtual TextureId createTexture(int width, int height, const uint8_t* rgba) = 0;
    // A texture whose pixels come later, a strip of rows at a time through
    // fillRows, so that a big picture's upload can be spread over frames.
    // What it shows before it is filled is undefined. Returns 0 on failure.
    virtual TextureId createUnfilledTexture(int width, int height) = 0;
    // Rows firstRow to firstRow + rowCount - 1 of the texture (row 0 at its
    // top) from rowCount rows of straight-alpha RGBA bytes, the texture's width
    // each. False when the texture is unknown or the rows lie outside it.
    virtual bool fillRows(TextureId id, int firstRow, int rowCount, const uint8_t* rgba) = 0;
    // A texture that can also be drawn into (starts fully transparent).
    virtual TextureId createTargetTexture(int width, int height) = 0;
    // A renderer may keep a destroyed texture's storage for the next texture
    // of its size and kind (so a new texture shows nothing sure until filled).
    virtual void destroyTexture(TextureId id) = 0;
    // Lets go of one such storage kept (its owner's frames need not pay for
    // freeing it); false when none was kept.
    virtual bool releaseSpareTexture() { return false; }

    // 0 draws to the screen again.
    virtual void setTarget(TextureId target) = 0;
    // Pixel size of the current target.
    virtual void targetSize(int& width, int& height) const = 0;
    virtual void clear(Color4B color) = 0;
    virtual void setClip(const std::optional<PixelRect>& clip) = 0;
    // Four vertices a quad, in the order top-left, top-right, bottom-right, bottom-left.
    virtual void drawQuads(TextureId texture, BlendMode blend, const QuadVertex* vertices, int quadCount) = 0;
    // Rows firstRow to firstRow + rowCount - 1 of the current target (row 0 at
    // its top), straight alpha: a picture a strip at a time.
    virtual std::optional<Image> readRows(int firstRow, int rowCount) = 0;
    // The current target's pixels, straight alpha.
    std::optional<Image> readPixels();
    // Carries out the drawing handed over so far, so that a frame's drawing is
    // done (and timed) before present, which then only shows it. Nothing to do
    // for a renderer that draws as each call comes.
    virtual void submit() {}
    virtual void present() = 0;

    // Whether fewer calls pay for quads handed over out of their order (where
    // no two overlap): each texture change costs a GL driver its setup, while
    // SDL's software renderer gains nothing and its copies are held in order.
    virtual bool joinsBatches() const { return true; }

    // Draw calls of the last presented frame, for benchmarks.
    virtual int drawCallsLastFrame() const = 0;
};

}  // namespace engine
