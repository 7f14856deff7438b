// SDL's software blending of RGBA32 pictures onto an XRGB8888 surface (a
// window's), done row by row with SDL's own arithmetic, so that the pixels are
// the ones SDL draws, but with runs of opaque or clear pixels taken whole: SDL
// blends every pixel on its own. SDL keeps two formulas: one for a picture
// copied 1:1 (also one it scaled into a scratch surface first), another for
// one it scales as it blends; a tinted or faded one goes by the second with
// the colour multiplied in first. A third is for a mirrored part, which SDL
// copies into a scratch surface of its own layout (ARGB) first.
#pragma once

#include <SDL.h>

namespace engine::software_blend {

// As SDL blends a 1:1 copy.
void blendCopiedRow(const Uint32* source, Uint32* target, int count);
// As SDL blends a picture while it scales it: source holds the samples.
void blendScaledRow(const Uint32* source, Uint32* target, int count);
// As SDL blends its ARGB scratch copy of a mirrored part: source holds the samples.
void blendConvertedRow(const Uint32* source, Uint32* target, int count);
// As SDL blends a tinted or faded picture (color not white), scaled or not.
void blendModulatedRow(const Uint32* source, Uint32* target, int count, SDL_Color color);
// As SDL adds a picture's triangle, in color (white for none).
void addModulatedRow(const Uint32* source, Uint32* target, int count, SDL_Color color);

}  // namespace engine::software_blend
