// Freed SDL textures kept a while: for the next picture of the same size and
// kind, and so that the frame that frees one does not pay for it. A GPU
// driver without a GPU (llvmpipe) gives each big texture a mapping of fresh
// memory: made, it takes a page fault a page, 1.7 ms for a screen-sized
// picture; freed, about half that. Screens share many sizes, so the pictures
// of the next one can take the ones just freed.
//
// Bounded in bytes; its owner lets go of them one at a time, the biggest
// first, where it has time to spare.
#pragma once

#include <cstddef>
#include <vector>

#include <SDL.h>

namespace engine {

class SpareTextures {
public:
    SpareTextures(SDL_Renderer* renderer, size_t budgetBytes) : renderer_(renderer), budget_(budgetBytes) {}
    // Destroys what is kept; call before the SDL renderer goes.
    ~SpareTextures() { clear(); }
    SpareTextures(const SpareTextures&) = delete;
    SpareTextures& operator=(const SpareTextures&) = delete;

    // Takes over a texture its owner is done with: kept, or destroyed now when
    // the budget is full.
    void give(SDL_Texture* texture);
    // One kept of that size and access (its pixels are the last picture's),
    // or null.
    SDL_Texture* take(int width, int height, SDL_TextureAccess access);
    // Destroys the biggest kept; false when none was kept.
    bool releaseOne();
    void clear();

    size_t count() const { return kept_.size(); }
    size_t bytes() const { return bytes_; }

private:
    struct Kept {
        SDL_Texture* texture;
        int width, height, access;
        size_t bytes;
    };

    SDL_Renderer* const renderer_;
    const size_t budget_;
    std::vector<Kept> kept_;  // in the order given
    size_t bytes_ = 0;
};

}  // namespace engine
