// The quads SoftwareCroppedCopy takes onto a window's XRGB surface, drawn
// straight into it with SDL's arithmetic (SoftwareBlend.h), but held until
// something else draws: a pixel that a later one covers with an opaque pixel
// is not drawn at all, as with either of SDL's formulas an opaque pixel is the
// same whatever lay under it. A zoomed screen stacks several layers as large
// as the screen; each pixel of the covered ones was blended for nothing.
//
// Where a picture is opaque is learnt as its rows are filled: the longest
// opaque run of each row; so is where each row shows at all, from its first
// pixel not clear to its last: the clear ends of a copy's rows, which change
// nothing, are not read (a dressed model is clear round its outline, about
// two fifths of what the dress-up copies).
#pragma once

#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "engine/platform/sdl/SoftwareCroppedCopy.h"

namespace engine {

class SoftwareScreenCopies {
public:
    using Crop = SoftwareCroppedCopy::Crop;

    SoftwareScreenCopies(SDL_Renderer* renderer, const SoftwareCroppedCopy& croppedCopy)
        : renderer_(renderer), croppedCopy_(croppedCopy) {}
    ~SoftwareScreenCopies() = default;
    SoftwareScreenCopies(const SoftwareScreenCopies&) = delete;
    SoftwareScreenCopies& operator=(const SoftwareScreenCopies&) = delete;

    // Rows of texture's picture (RGBA, its whole width) as they are filled.
    // Those held are drawn first: they read its pixels.
    void learnRows(SDL_Texture* texture, int firstRow, int rowCount, const uint8_t* rgba);
    // Where the rows of texture (a streaming one) show, read from its
    // pixels, which changed wholly; nothing of it is then known to be opaque.
    void learnShownRows(SDL_Texture* texture);
    // Before texture goes: those held are drawn first.
    void forget(SDL_Texture* texture);
    // Holds a crop taken into the screen (crop.intoScreen).
    void add(SDL_Texture* texture, const Crop& crop);
    // Draws those held, after what SDL has queued: before anything else draws.
    void flush();

private:
    // Columns [begin, end).
    struct Span {
        int begin = 0, end = 0;
        bool empty() const { return begin >= end; }
    };
    struct Copy {
        SDL_Texture* texture;
        Crop crop;
        std::vector<Span> covered;  // of each visible row, in target columns
    };

    // What is known of a picture, by texel row.
    struct Rows {
        std::vector<Span> opaque;  // the longest opaque run
        std::vector<Span> shown;   // from the first pixel not clear to the last
    };

    // Where a row of width RGBA pixels shows.
    static Span shownSpan(const uint8_t* rgba, int width);
    // The target columns of a visible row whose samples lie in texels.
    static Span targetColumns(const Crop& crop, const SoftwareCroppedCopy::Sampler& sampler, Span texels);
    std::vector<Span> opaqueColumns(const Copy& copy) const;
    void draw(const Copy& copy, SDL_Surface* screen);

    SDL_Renderer* renderer_;
    const SoftwareCroppedCopy& croppedCopy_;
    std::unordered_map<SDL_Texture*, Rows> known_;
    std::vector<Copy> held_;
    // The samples of the part left of a row's covered columns, and of the one
    // right of them, with what they were sampled from: a zoomed picture
    // samples each texel row for more than one row of the screen.
    struct Samples {
        std::vector<Uint32> pixels;
        int texelRow = -1;
        Span part;
    };
    Samples samples_[2];
};

}  // namespace engine
