// SDL's software renderer draws an upright, scaled quad that reaches past its
// target by scaling the whole picture into a scratch surface of the quad's
// size first (over 9 MB for a background zoomed past the screen), every frame,
// then blending that onto the target. This draws the same pixels for the part
// on the target only: it samples the picture as SDL's scaler does and blends
// the result 1:1 as SDL blends its scratch surface.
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
        SDL_Rect source, target, visible;
        Color4B color;
    };

    explicit SoftwareCroppedCopy(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SoftwareCroppedCopy();
    SoftwareCroppedCopy(const SoftwareCroppedCopy&) = delete;
    SoftwareCroppedCopy& operator=(const SoftwareCroppedCopy&) = delete;

    // The crop of quad (four vertices, as Renderer::drawQuads takes them) when
    // SDL would take the slow way with it and texture's pixels can be read (a
    // streaming texture of SDL_PIXELFORMAT_RGBA32); nothing otherwise.
    std::optional<Crop> crop(SDL_Texture* texture, const QuadVertex* quad) const;
    // Draws it with texture's blend mode.
    void draw(SDL_Texture* texture, const Crop& crop);

private:
    bool ensureScratch(int width, int height);

    SDL_Renderer* renderer_;
    SDL_Texture* scratch_ = nullptr;
    int scratchWidth_ = 0;
    int scratchHeight_ = 0;
};

}  // namespace engine
