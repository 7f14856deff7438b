/*
 * Draws small RGBA pictures in memory. boxImage starts from a transparent canvas, drawBox lays the
 * rounded box on it and drawText the lines, in the order given; boxPicture stores the result in
 * the texture cache under a name. Box, text and drawOver all put their pixels down through blend,
 * which also does the clipping. Fonts are opened once a size and shared; when one cannot be
 * opened, its text is left out and the box is still drawn.
 */
#include "HostPictures.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/ImageFile.h"

using engine::Color4B;
using engine::Image;

namespace desktop {
namespace {

// The label font at each size asked for, closed when the program ends.
class Fonts {
public:
    ~Fonts() {
        // The fonts must be closed before TTF_Quit shuts the library they belong to.
        for (auto& [pixels, font] : open_) TTF_CloseFont(font);
        if (!open_.empty()) TTF_Quit();
    }

    TTF_Font* at(int pixels) {
        if (auto it = open_.find(pixels); it != open_.end()) return it->second;
        // After one failure no further size is tried, which keeps the log to one line; sizes
        // already open are still served above.
        if (failed_) return nullptr;
        TTF_Font* opened = (TTF_WasInit() || TTF_Init() == 0) ? TTF_OpenFont(STORK_LABEL_FONT, pixels) : nullptr;
        if (!opened) {
            failed_ = true;
            engine::log("host pictures: no font %s (%s)", STORK_LABEL_FONT, TTF_GetError());
            return nullptr;
        }
        return open_[pixels] = opened;
    }

private:
    std::map<int, TTF_Font*> open_;
    bool failed_ = false;
};

TTF_Font* font(int pixels) {
    static Fonts fonts;
    return fonts.at(pixels);
}

// Straight-alpha "over": the source pixel laid on the picture.
void blend(Image& image, int x, int y, Color4B c) {
    // Callers may pass positions off the picture, as drawText does for text wider than its box.
    // Leaving at alpha 0 also keeps oa above 0 for the division in mix.
    if (x < 0 || y < 0 || x >= image.width || y >= image.height || c.a == 0) return;
    uint8_t* p = &image.rgba[static_cast<size_t>((y * image.width + x) * 4)];
    const float sa = c.a / 255.0f, da = p[3] / 255.0f;
    // Alpha 128 over alpha 128 gives about 0.502 + 0.502 * 0.498 = 0.752, stored as 192. Colours
    // are weighted by their alpha, so a fully transparent pixel beneath lends none of its colour.
    const float oa = sa + da * (1 - sa);
    auto mix = [&](uint8_t s, uint8_t d) {
        return static_cast<uint8_t>(std::lround((s * sa + d * da * (1 - sa)) / oa));
    };
    p[0] = mix(c.r, p[0]);
    p[1] = mix(c.g, p[1]);
    p[2] = mix(c.b, p[2]);
    p[3] = static_cast<uint8_t>(std::lround(oa * 255));
}

// How far inside the rounded rectangle a pixel centre lies (negative: outside).
float inside(const BoxStyle& s, int x, int y) {
    const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f, r = static_cast<float>(s.radius);
    // The nearest point of the rectangle drawn in by r on each side; the distance to it gives the
    // round corner. With r = 12, pixel (0, 0) is 16.3 from (12, 12), so its depth is -4.3,
    // outside. clamp needs its bounds in order, so the radius may be at most half the width and
    // half the height.
    const float cx = std::clamp(px, r, static_cast<float>(s.width) - r), cy = std::clamp(py, r, static_cast<float>(s.height) - r);
    const float edge = std::min({px, py, static_cast<float>(s.width) - px, static_cast<float>(s.height) - py});
    // With a radius the depth stops at r even in the middle of the box, so a borderWidth greater
    // than the radius would leave no fill.
    return r > 0 ? std::min(r - std::hypot(px - cx, py - cy), edge) : edge;
}

void drawBox(Image& image, const BoxStyle& s) {
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            const float depth = inside(s, x, y);
            if (depth <= -0.5f) continue;
            Color4B c = depth < static_cast<float>(s.borderWidth) ? s.border : s.fill;
            // Smooths the edge: depth -0.5 to 0.5 becomes coverage 0 to 1, so a pixel centre right
            // on the outline gets half the alpha.
            c.a = static_cast<uint8_t>(c.a * std::clamp(depth + 0.5f, 0.0f, 1.0f));
            blend(image, x, y, c);
        }
}

void drawText(Image& image, const TextLine& line) {
    TTF_Font* f = font(line.pixels);
    if (!f || line.text.empty()) return;
    const SDL_Color colour{line.colour.r, line.colour.g, line.colour.b, 255};
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(f, line.text.c_str(), colour);
    // RGBA32 puts the bytes in the order r, g, b, a on any machine, which is how the loop below
    // reads them.
    SDL_Surface* text = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(rendered);
    if (!text) return;
    const int left = (image.width - text->w) / 2;
    // centreY 0.27 in a box 460 high puts the middle of the text at row 124.
    const int top = static_cast<int>(std::lround(line.centreY * static_cast<float>(image.height))) - text->h / 2;
    SDL_LockSurface(text);
    for (int y = 0; y < text->h; ++y) {
        // Rows are pitch bytes apart, which can be more than the width times 4.
        const auto* row = static_cast<const uint8_t*>(text->pixels) + y * text->pitch;
        for (int x = 0; x < text->w; ++x) {
            const uint8_t* p = row + x * 4;
            // The text was rendered at full alpha, so the line's own alpha is applied here.
            const auto alpha = static_cast<uint8_t>(p[3] * line.colour.a / 255);
            blend(image, left + x, top + y, Color4B{p[0], p[1], p[2], alpha});
        }
    }
    SDL_UnlockSurface(text);
    SDL_FreeSurface(text);
}

}  // namespace

int textWidth(const std::string& text, int pixels) {
    int w = 0, h = 0;
    TTF_Font* f = font(pixels);
    return f && TTF_SizeUTF8(f, text.c_str(), &w, &h) == 0 ? w : 0;
}

Image boxImage(const BoxStyle& style, const std::vector<TextLine>& lines) {
    Image image{style.width, style.height, {}};
    image.rgba.assign(static_cast<size_t>(style.width * style.height * 4), 0);
    drawBox(image, style);
    for (const TextLine& line : lines) drawText(image, line);
    return image;
}

std::string boxPicture(const std::string& name, const BoxStyle& style, const std::vector<TextLine>& lines) {
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    // A known name is returned without a look at style or lines, so whatever changes the picture
    // must also change the name.
    if (!cache->textureForKey(name)) cache->addImage(boxImage(style, lines), name);
    return name;
}

void drawOver(Image& image, const Image& picture, int left, int top) {
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t* p = &picture.rgba[static_cast<size_t>((y * picture.width + x) * 4)];
            blend(image, left + x, top + y, Color4B{p[0], p[1], p[2], p[3]});
        }
}

}  // namespace desktop
