/*
 * Turns an upright, one-coloured quad into whole-pixel rectangles and samples only the part that
 * shows. crop() decides from the quad, the texture and the renderer's state whether the quad is
 * taken, and how. draw() samples the visible part through a Sampler into a streaming scratch
 * texture, kept between calls, and has SDL copy that 1:1. Crops marked intoScreen are sampled by
 * the same Sampler but written by SoftwareScreenCopies. draw() goes through the renderer as it
 * stands, so target, scale and clip must still be those crop() saw.
 */
#include "engine/platform/sdl/SoftwareCroppedCopy.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

namespace {

bool sameColor(Color4B a, Color4B b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// Top-left, top-right, bottom-right, bottom-left of an upright rectangle in
// one colour, showing a part of the picture, mirrored or not: the quads SDL's
// software geometry turns into a copy of that part.
bool isPlainCopy(const QuadVertex* q) {
    const QuadVertex &tl = q[0], &tr = q[1], &br = q[2], &bl = q[3];
    const bool upright = tl.y == tr.y && bl.y == br.y && tl.x == bl.x && tr.x == br.x && tl.x < tr.x && tl.y < bl.y;
    const bool picture = tl.u == bl.u && tr.u == br.u && tl.v == tr.v && bl.v == br.v && tl.u != tr.u && tl.v != bl.v;
    // Two corners stand for four, as each side's u must agree. Only u is tested here; a v outside
    // the picture is cut when crop() intersects the source with the whole.
    const bool inside = std::min(tl.u, br.u) >= 0.0f && std::max(tl.u, br.u) <= 1.0f;
    return upright && picture && inside && sameColor(tl.color, tr.color) && sameColor(tl.color, br.color) &&
           sameColor(tl.color, bl.color);
}

SDL_Rect targetBounds(SDL_Renderer* renderer) {
    SDL_Rect bounds{};
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer))
        SDL_QueryTexture(target, nullptr, nullptr, &bounds.w, &bounds.h);
    else
        SDL_GetRendererOutputSize(renderer, &bounds.w, &bounds.h);
    return bounds;
}

// With no scale and the viewport at the origin, quad coordinates, target bounds and clip rectangle
// all count the same pixels.
bool unscaled(SDL_Renderer* renderer) {
    float scaleX = 0, scaleY = 0;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer, &viewport);
    return scaleX == 1.0f && scaleY == 1.0f && viewport.x == 0 && viewport.y == 0;
}

bool reachesPast(const SDL_Rect& rect, const SDL_Rect& bounds) {
    return rect.x < 0 || rect.y < 0 || rect.x + rect.w > bounds.w || rect.y + rect.h > bounds.h;
}

}  // namespace

namespace {

// Where SDL's scaler samples the first visible one of count steps: from the
// far end when the picture is mirrored.
Uint32 firstStep(Uint32 step, int skipped, int count, bool mirrored) {
    // A picture 100 texels wide drawn 200 wide has step 0x8000. With 10 columns skipped the first
    // sample is 0x4000 + 10 * 0x8000, whose whole part is texel 5; mirrored it is 0x4000 + 189 *
    // 0x8000, texel 94, the counterpart of 5 from the other end.
    return step / 2 + static_cast<Uint32>(mirrored ? count - 1 - skipped : skipped) * step;
}

}  // namespace

// Members are initialised in the order the struct declares them, so the steps have to stay ahead
// of firstX and firstY, which use them. The target's sides must not be zero, which crop() sees to,
// and a source side has to stay below 32768 for the shift to fit an int.
SoftwareCroppedCopy::Sampler::Sampler(const Crop& crop)
    : source(crop.source),
      stepX(static_cast<Uint32>((source.w << 16) / crop.target.w)),
      stepY(static_cast<Uint32>((source.h << 16) / crop.target.h)),
      firstX(firstStep(stepX, crop.visible.x - crop.target.x, crop.target.w, crop.flipX)),
      firstY(firstStep(stepY, crop.visible.y - crop.target.y, crop.target.h, crop.flipY)),
      flipX(crop.flipX),
      flipY(crop.flipY) {}

int SoftwareCroppedCopy::Sampler::texelRow(int row) const {
    const Uint32 moved = static_cast<Uint32>(row) * stepY;
    return source.y + static_cast<int>((flipY ? firstY - moved : firstY + moved) >> 16);
}

const Uint32* SoftwareCroppedCopy::Sampler::texels(const void* pixels, int pitch, int row) const {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels) +
                                           static_cast<ptrdiff_t>(texelRow(row)) * pitch) +
           source.x;
}

void SoftwareCroppedCopy::Sampler::sampleRow(const void* pixels, int pitch, int row, int first, Uint32* out,
                                             int count) const {
    const Uint32* in = texels(pixels, pitch, row);
    if (stepX == 0x10000u) {
        // Unscaled: one texel a column, in their order or backwards.
        const Uint32* at = in + (firstX >> 16);
        // Column c reads at - first - c. With at on texel 9, first 2 and count 3 that is 7, 6, 5:
        // the range [5, 8) reversed.
        if (flipX)
            std::reverse_copy(at - first - count + 1, at - first + 1, out);
        else
            std::copy(at + first, at + first + count, out);
        return;
    }
    if (flipX) {
        Uint32 x = firstX - static_cast<Uint32>(first) * stepX;
        for (int column = 0; column < count; ++column, x -= stepX) out[column] = in[x >> 16];
        return;
    }
    Uint32 x = firstX + static_cast<Uint32>(first) * stepX;
    for (int column = 0; column < count; ++column, x += stepX) out[column] = in[x >> 16];
}

// SDL frees a renderer's textures along with it, so this object has to go before its renderer
// does.
SoftwareCroppedCopy::~SoftwareCroppedCopy() {
    if (scratch_) SDL_DestroyTexture(scratch_);
}

std::optional<SoftwareCroppedCopy::Crop> SoftwareCroppedCopy::crop(SDL_Texture* texture, const QuadVertex* q) const {
    if (!isPlainCopy(q)) return std::nullopt;
    Uint32 format = 0;
    int access = 0, width = 0, height = 0;
    if (SDL_QueryTexture(texture, &format, &access, &width, &height) != 0 || format != SDL_PIXELFORMAT_RGBA32 ||
        access != SDL_TEXTUREACCESS_STREAMING)
        return std::nullopt;
    if (!unscaled(renderer_)) return std::nullopt;

    // Rounded as SDL_RenderGeometry and the software copy round them:
    // truncated; a mirrored part as SDL turns it round.
    const QuadVertex &tl = q[0], &br = q[2];
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    Crop crop{};
    // The width is the exact right edge less the already truncated left one, then truncated. With
    // u from 0.1 to 0.55 on 64 texels, x is 6 and w is 35.2 - 6, cut to 29.
    crop.source.x = static_cast<int>(tl.u * w);
    crop.source.y = static_cast<int>(tl.v * h);
    crop.source.w = static_cast<int>(br.u * w - static_cast<float>(crop.source.x));
    crop.source.h = static_cast<int>(br.v * h - static_cast<float>(crop.source.y));
    crop.flipX = crop.source.w < 0;
    crop.flipY = crop.source.h < 0;
    // Mirrored, x is the right end and w negative: u from 1 to 0.5 on 64 texels gives x 64 and w
    // -32, turned here into x 32 and w 32.
    if (crop.flipX) {
        crop.source.w = -crop.source.w;
        crop.source.x -= crop.source.w;
    }
    if (crop.flipY) {
        crop.source.h = -crop.source.h;
        crop.source.y -= crop.source.h;
    }
    const SDL_Rect whole{0, 0, width, height};
    const SDL_Rect asked = crop.source;
    if (crop.source.w <= 0 || crop.source.h <= 0 || !SDL_IntersectRect(&crop.source, &whole, &crop.source))
        return std::nullopt;
    crop.target = SDL_Rect{static_cast<int>(tl.x), static_cast<int>(tl.y), static_cast<int>(br.x - tl.x),
                           static_cast<int>(br.y - tl.y)};
    if (crop.target.w <= 0 || crop.target.h <= 0) return std::nullopt;
    const bool scaled = crop.source.w != crop.target.w || crop.source.h != crop.target.h;
    const SDL_Rect bounds = targetBounds(renderer_);
    const bool past = reachesPast(crop.target, bounds);

    // An empty intersection becomes a zero rectangle, so that draw() and
    // SoftwareScreenCopies::add() see no width and return at once.
    if (!SDL_IntersectRect(&crop.target, &bounds, &crop.visible)) crop.visible = SDL_Rect{};
    if (SDL_RenderIsClipEnabled(renderer_)) {
        SDL_Rect clip{};
        SDL_RenderGetClipRect(renderer_, &clip);
        if (!SDL_IntersectRect(&crop.visible, &clip, &crop.visible)) crop.visible = SDL_Rect{};
    }
    crop.color = tl.color;
    const bool mirrored = crop.flipX || crop.flipY;
    // Mirrored, SDL copies the picture into a scratch surface of its own
    // layout first, unless it takes the whole picture 1:1.
    if (mirrored)
        crop.blend = scaled || !SDL_RectEquals(&crop.source, &whole) ? Crop::Blend::Converted : Crop::Blend::Copied;
    else
        crop.blend = scaled && !past ? Crop::Blend::Scaled : Crop::Blend::Copied;
    crop.intoScreen = SDL_RectEquals(&asked, &crop.source) && canDrawIntoScreen(texture, crop);
    // When not for the screen, only a scaled, unmirrored quad reaching past the target is taken.
    // On an 800 x 600 render target a 100 x 100 picture drawn 1000 x 800 goes through the scratch
    // texture; drawn 200 x 200 within it, it is left to SDL.
    if (!crop.intoScreen && !(scaled && past && !mirrored)) return std::nullopt;
    return crop;
}

SDL_Surface* SoftwareCroppedCopy::screenSurface() const {
    // A window's surface belongs to SDL and is replaced when the window is resized, so it is asked
    // for each time and not kept.
    if (screen_) return screen_;
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    return window ? SDL_GetWindowSurface(window) : nullptr;
}

bool SoftwareCroppedCopy::drawsIntoScreen() const {
    if (SDL_GetRenderTarget(renderer_) || !unscaled(renderer_)) return false;
    const SDL_Surface* screen = screenSurface();
    const SDL_Rect bounds = targetBounds(renderer_);
    // Equal sizes keep a crop's visible part, cut to the renderer's bounds, within the surface.
    // One that needs locking is refused because its pixels are written without a lock.
    return screen && screen->format->format == SDL_PIXELFORMAT_RGB888 && !SDL_MUSTLOCK(screen) &&
           screen->w == bounds.w && screen->h == bounds.h;
}

bool SoftwareCroppedCopy::canDrawIntoScreen(SDL_Texture* texture, const Crop& crop) const {
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(texture, &mode);
    if (mode != SDL_BLENDMODE_BLEND) return false;
    // A quad scaled inside the target but cut by the clip: SDL moves its
    // sampling with the cut, in floating point. Left to SDL.
    if (crop.blend == Crop::Blend::Scaled && !SDL_RectEquals(&crop.visible, &crop.target)) return false;
    return drawsIntoScreen();
}

bool SoftwareCroppedCopy::ensureScratch(int width, int height) {
    if (scratch_ && width <= scratchWidth_ && height <= scratchHeight_) return true;
    if (scratch_) SDL_DestroyTexture(scratch_);
    // Each side only grows: 300 x 100 followed by 200 x 400 makes 300 x 400, which then serves
    // both.
    scratchWidth_ = std::max(width, scratchWidth_);
    scratchHeight_ = std::max(height, scratchHeight_);
    scratch_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, scratchWidth_,
                                 scratchHeight_);
    if (!scratch_) {
        log("renderer: cannot create a %d x %d scratch texture (%s)", scratchWidth_, scratchHeight_, SDL_GetError());
        scratchWidth_ = scratchHeight_ = 0;
    }
    return scratch_ != nullptr;
}

void SoftwareCroppedCopy::draw(SDL_Texture* texture, const Crop& crop) {
    if (crop.visible.w <= 0 || crop.visible.h <= 0) return;
    // A software texture's lock hands out its own pixels, so they can be read.
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return;
    // A separate method, so that each of its early returns still comes back to the unlock.
    drawThroughScratch(texture, crop, pixels, pitch);
    SDL_UnlockTexture(texture);
}

void SoftwareCroppedCopy::drawThroughScratch(SDL_Texture* texture, const Crop& crop, const void* pixels, int pitch) {
    const SDL_Rect& visible = crop.visible;
    if (!ensureScratch(visible.w, visible.h)) return;
    void* scratchPixels = nullptr;
    int scratchPitch = 0;
    const SDL_Rect scratchPart{0, 0, visible.w, visible.h};
    if (SDL_LockTexture(scratch_, &scratchPart, &scratchPixels, &scratchPitch) != 0) return;
    const Sampler sampler(crop);
    for (int row = 0; row < visible.h; ++row)
        sampler.sampleRow(pixels, pitch, row, 0,
                          reinterpret_cast<Uint32*>(static_cast<Uint8*>(scratchPixels) +
                                                    static_cast<ptrdiff_t>(row) * scratchPitch),
                          visible.w);
    SDL_UnlockTexture(scratch_);

    // The scratch texture serves one crop after another, so blend mode, colour and alpha are set
    // afresh; those of the crop before would otherwise stay.
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &mode);
    SDL_SetTextureBlendMode(scratch_, mode);
    SDL_SetTextureColorMod(scratch_, crop.color.r, crop.color.g, crop.color.b);
    SDL_SetTextureAlphaMod(scratch_, crop.color.a);
    SDL_RenderCopy(renderer_, scratch_, &scratchPart, &visible);
}

}  // namespace engine
