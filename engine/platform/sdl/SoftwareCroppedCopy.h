// SDL's software renderer draws an upright, scaled quad that reaches past its
// target by scaling the whole picture into a scratch surface of the quad's
// size first (over 9 MB for a background zoomed past the screen), every frame,
// then blending that onto the target. This draws the same pixels for the part
// on the target only: it samples the picture as SDL's scaler does and blends
// the result 1:1 as SDL blends its scratch surface.
//
// Onto a window's XRGB surface it also takes the upright quads SDL would copy
// itself, scaled or not, mirrored or not, for SoftwareScreenCopies to draw
// straight into it.
#pragma once

#include <optional>

#include <SDL.h>

#include "engine/render/Renderer.h"

namespace engine {

class SoftwareCroppedCopy {
public:
    // What SDL makes of such a quad: texels, target pixels (both as SDL rounds
    // them) and the part of the target pixels that is drawn.
    struct Crop {
        // How SDL blends it (SoftwareBlend.h): a 1:1 copy of the picture, one
        // it scales as it blends, or one it first copies into a scratch surface
        // of its own layout (a mirrored part, or mirrored and scaled).
        enum class Blend { Copied,
                           Scaled,
                           Converted };
        SDL_Rect source, target, visible;
        Color4B color;
        bool intoScreen;  // straight into the screen's surface
        Blend blend;
        bool flipX, flipY;  // the picture mirrored
    };

    // SDL's nearest scaler, 16.16 fixed point from the middle of the first
    // step, started where the visible part begins; a mirrored picture is
    // scaled as it is and then turned round, so read backwards from its end.
    struct Sampler {
        explicit Sampler(const Crop& crop);
        // The texel row of the visible part's row (from its top).
        int texelRow(int row) const;
        // The texels of that row.
        const Uint32* texels(const void* pixels, int pitch, int row) const;
        // count samples of that row from the visible part's column first.
        void sampleRow(const void* pixels, int pitch, int row, int first, Uint32* out, int count) const;
        // Whether the visible part's columns read the texels in their order, one each.
        bool copies() const { return stepX == 0x10000u && stepY == 0x10000u && !flipX && !flipY; }

        SDL_Rect source;
        Uint32 stepX, stepY, firstX, firstY;
        bool flipX, flipY;
    };

    // screen: the surface renderer draws into without a target when it is not a
    // window's (whose surface is asked of SDL); may be null.
    explicit SoftwareCroppedCopy(SDL_Renderer* renderer, SDL_Surface* screen = nullptr)
        : renderer_(renderer), screen_(screen) {}
    ~SoftwareCroppedCopy();
    SoftwareCroppedCopy(const SoftwareCroppedCopy&) = delete;
    SoftwareCroppedCopy& operator=(const SoftwareCroppedCopy&) = delete;

    // The crop of quad (four vertices, as Renderer::drawQuads takes them) when
    // this draws it and texture's pixels can be read (a streaming texture of
    // SDL_PIXELFORMAT_RGBA32); nothing otherwise.
    std::optional<Crop> crop(SDL_Texture* texture, const QuadVertex* quad) const;
    // Draws one not drawn into the screen, with texture's blend mode.
    void draw(SDL_Texture* texture, const Crop& crop);
    // What the renderer draws into without a target, when this can write to it.
    SDL_Surface* screenSurface() const;
    // Whether what the renderer draws now goes onto that surface 1:1, and it
    // is a window's kind (XRGB) that can be written straight.
    bool drawsIntoScreen() const;

private:
    bool canDrawIntoScreen(SDL_Texture* texture, const Crop& crop) const;
    bool ensureScratch(int width, int height);
    void drawThroughScratch(SDL_Texture* texture, const Crop& crop, const void* pixels, int pitch);

    SDL_Renderer* renderer_;
    SDL_Surface* screen_;
    SDL_Texture* scratch_ = nullptr;
    int scratchWidth_ = 0;
    int scratchHeight_ = 0;
};

}  // namespace engine
