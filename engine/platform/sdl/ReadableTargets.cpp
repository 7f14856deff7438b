/*
 * Maps each render target to its streaming copy and an out-of-date flag. Drawing into a target
 * only sets the flag; the pixels are read when the target is next drawn from, so ten draws into it
 * followed by two from it cost one read. Entries are keyed by the target's pointer, so forget has
 * to come before that texture is destroyed or reused.
 */
#include "engine/platform/sdl/ReadableTargets.h"

#include "engine/base/Log.h"

namespace engine {

ReadableTargets::~ReadableTargets() {
    for (auto& [target, twin] : twins_) SDL_DestroyTexture(twin.texture);
}

void ReadableTargets::add(SDL_Texture* target) {
    int width = 0, height = 0;
    if (SDL_QueryTexture(target, nullptr, nullptr, &width, &height) != 0) return;
    SDL_Texture* twin = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width, height);
    // Without one SDL draws the target itself, as it would anyway.
    if (!twin) {
        log("renderer: no readable copy of a %d x %d target (%s)", width, height, SDL_GetError());
        return;
    }
    // Starts out of date, since nothing has been written to the new twin yet.
    twins_[target] = Twin{twin, true};
}

SDL_Texture* ReadableTargets::twinOf(SDL_Texture* target) const {
    auto it = twins_.find(target);
    return it == twins_.end() ? nullptr : it->second.texture;
}

void ReadableTargets::forget(SDL_Texture* target) {
    auto it = twins_.find(target);
    if (it == twins_.end()) return;
    SDL_DestroyTexture(it->second.texture);
    twins_.erase(it);
}

void ReadableTargets::drawnInto(SDL_Texture* target) {
    auto it = twins_.find(target);
    if (it != twins_.end()) it->second.outOfDate = true;
}

ReadableTargets::Readable ReadableTargets::readable(SDL_Texture* texture) {
    auto it = twins_.find(texture);
    if (it == twins_.end() || texture == SDL_GetRenderTarget(renderer_)) return {texture, false};
    Twin& twin = it->second;
    const bool reads = twin.outOfDate;
    // On failure the flag stays set, so the next draw from this target tries again.
    if (reads && !read(texture, twin.texture)) return {texture, false};
    twin.outOfDate = false;
    return {twin.texture, reads};
}

bool ReadableTargets::read(SDL_Texture* target, SDL_Texture* twin) {
    void* pixels = nullptr;
    int pitch = 0;
    // Locked before any renderer state changes, so this early return has nothing to restore.
    if (SDL_LockTexture(twin, nullptr, &pixels, &pitch) != 0) return false;
    // SDL reads the current target only; switching targets resets the clip,
    // which the batches drawn next still need.
    SDL_Texture* drawingInto = SDL_GetRenderTarget(renderer_);
    const bool clipped = SDL_RenderIsClipEnabled(renderer_);
    SDL_Rect clip{};
    SDL_RenderGetClipRect(renderer_, &clip);
    SDL_SetRenderTarget(renderer_, target);
    const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels, pitch) == 0;
    if (!read) log("renderer: cannot read a target's pixels (%s)", SDL_GetError());
    SDL_SetRenderTarget(renderer_, drawingInto);
    // Has to follow the switch back, which would reset it; null turns clipping off again if it was
    // off before.
    SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
    SDL_UnlockTexture(twin);
    return read;
}

}  // namespace engine
