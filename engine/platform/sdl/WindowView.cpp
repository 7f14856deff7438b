#include "engine/platform/sdl/WindowView.h"

#include "engine/base/Log.h"

namespace engine {

namespace {

// A software renderer's window surface is memory shared with the display
// server, whose pages come as they are first written: the first frame's
// drawing faulted in all of them (2.4 MB, half of that frame's 3.4 ms).
// Written once here, at start, instead.
void faultInWindowSurface(SDL_Window* window) {
    if (SDL_Surface* surface = SDL_GetWindowSurface(window)) SDL_FillRect(surface, nullptr, 0);
}

}  // namespace

std::unique_ptr<WindowView> WindowView::open(const std::string& title, int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("window: no display (%s)", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<WindowView> view(new WindowView());
    view->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!view->window_) {
        log("window: cannot open a window (%s)", SDL_GetError());
        return nullptr;
    }
    if (!view->createRenderer()) return nullptr;
    view->updateFrameSize();
    return view;
}

WindowView::~WindowView() {
    renderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
}

bool WindowView::createRenderer() {
    // A software renderer's frame goes to the window as it is, not through an
    // OpenGL texture: presenting that way loads a whole GL driver (llvmpipe,
    // some 90 MB where there is no GPU) to copy one picture, and is slower.
    // The environment variable of the same name still decides.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // SDL queues drawing and carries it out in as few driver calls as it can,
    // but not when SDL_RENDER_DRIVER names the renderer. Everything here draws
    // through SDL, so it may always queue.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_Renderer* sdl = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!sdl) sdl = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!sdl) {
        log("window: no renderer (%s)", SDL_GetError());
        return false;
    }
    // What SDL made, not what was asked: SDL_RENDER_DRIVER=software is obeyed either way.
    SDL_RendererInfo info{};
    hardware_ = SDL_GetRendererInfo(sdl, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED);
    renderer_ = std::make_unique<SdlRenderer>(sdl);
    if (!hardware_) faultInWindowSurface(window_);
    return true;
}

bool WindowView::recreateRenderer() {
    renderer_.reset();
    return createRenderer();
}

void WindowView::updateFrameSize() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_->sdl(), &w, &h);
    setFrameSize(static_cast<float>(w), static_cast<float>(h));
}

}  // namespace engine
