/*
 * Renders in software into an SDL surface in memory, so no window is needed. create() and
 * destroy() work as a pair: destroy() must come before another create(), which overwrites
 * surface_.
 */
#include "engine/platform/headless/HeadlessView.h"

#include "engine/base/Log.h"

namespace engine {

HeadlessView::HeadlessView(int width, int height) { create(width, height); }

HeadlessView::~HeadlessView() { destroy(); }

bool HeadlessView::create(int width, int height) {
    setFrameSize(static_cast<float>(width), static_cast<float>(height));
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    // On failure renderer_ stays null, and a surface already made is kept until destroy().
    if (!sdl) {
        log("headless view: cannot create a %d x %d software renderer (%s)", width, height, SDL_GetError());
        return false;
    }
    renderer_ = std::make_unique<SdlRenderer>(sdl);
    return true;
}

void HeadlessView::destroy() {
    // The renderer draws into the surface, so it goes first.
    renderer_.reset();
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

bool HeadlessView::recreateRenderer() {
    const Size frame = getFrameSize();
    destroy();
    return create(static_cast<int>(frame.width), static_cast<int>(frame.height));
}

void HeadlessView::resize(int width, int height) {
    destroy();
    create(width, height);
}

}  // namespace engine
