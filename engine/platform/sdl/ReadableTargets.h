// SDL's software renderer lends out the pixels of streaming textures only, so
// the cropped copy and the screen copies cannot read a render target: SDL
// would draw one by its own slower blit, every frame it shows (the photo, a
// transition's picture). Each target gets a streaming twin of its size and
// format, made with it, into which its pixels are read the first time it is
// drawn from after something was drawn into it; the twin is drawn instead.
// Both are plain RGBA32 surfaces to SDL, so the pixels drawn are the same.
#pragma once

#include <unordered_map>

#include <SDL.h>

namespace engine {

class ReadableTargets {
public:
    explicit ReadableTargets(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~ReadableTargets();
    ReadableTargets(const ReadableTargets&) = delete;
    ReadableTargets& operator=(const ReadableTargets&) = delete;

    // A new target: its twin is made now, so that storage made between
    // frames is made for both.
    void add(SDL_Texture* target);
    // Before target goes; returns its twin (null if none), for the caller to
    // let go of what it knows of it before it is destroyed.
    SDL_Texture* twinOf(SDL_Texture* target) const;
    void forget(SDL_Texture* target);
    // Something is drawn into target: its twin no longer shows it.
    void drawnInto(SDL_Texture* target);
    // What to draw for texture: a target's twin, its pixels read first if
    // they are out of date (then justRead); texture itself when it is no
    // target, the one drawn into now, or cannot be read.
    struct Readable {
        SDL_Texture* texture;
        bool justRead;
    };
    Readable readable(SDL_Texture* texture);

private:
    struct Twin {
        SDL_Texture* texture;
        bool outOfDate;
    };
    bool read(SDL_Texture* target, SDL_Texture* twin);

    SDL_Renderer* renderer_;
    std::unordered_map<SDL_Texture*, Twin> twins_;
};

}  // namespace engine
