// SDL's software renderer draws a quad that is not an upright rectangle (one
// turned, or mirrored by its corners) as two triangles, testing every pixel of
// each one's box and dividing twice in 64 bits for each pixel inside. Onto a
// window's XRGB surface this draws the same pixels: the same edge functions,
// texel coordinates and blending, but each row's span found at once and its
// texel coordinates stepped along it.
#pragma once

#include <vector>

#include <SDL.h>

#include "engine/platform/sdl/SoftwareCroppedCopy.h"
#include "engine/render/Renderer.h"

namespace engine {

class SoftwareTriangles {
public:
    SoftwareTriangles(SDL_Renderer* renderer, const SoftwareCroppedCopy& croppedCopy)
        : renderer_(renderer), croppedCopy_(croppedCopy) {}

    // Whether this draws quad (four vertices, as Renderer::drawQuads takes
    // them): one SDL draws as triangles, in one colour, of a picture whose
    // pixels can be read, blended or added onto the window's surface.
    bool takes(SDL_Texture* texture, const QuadVertex* quad) const;
    // Draws it, after all that SDL and the screen copies hold.
    void draw(SDL_Texture* texture, const QuadVertex* quad);

private:
    struct Corner {
        int sx, sy;  // texel
        int dx, dy;  // target, in halves of a pixel
    };
    void drawTriangle(Corner c0, Corner c1, Corner c2, const void* texels, int pitch, SDL_Surface* screen,
                      const SDL_Rect& clip);

    SDL_Renderer* renderer_;
    const SoftwareCroppedCopy& croppedCopy_;
    bool added_ = false;
    SDL_Color color_{};
    std::vector<Uint32> row_;  // one row of samples
};

}  // namespace engine
