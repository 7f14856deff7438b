// A view with no window and no display: SDL's software renderer drawing into
// a surface of the frame size. Frames draw only when asked to.
#pragma once

#include <memory>

#include "engine/platform/GLView.h"
#include "engine/platform/sdl/SdlRenderer.h"

namespace engine {

class HeadlessView : public GLView {
public:
    HeadlessView(int width, int height);
    ~HeadlessView() override;

    Renderer* renderer() override { return renderer_.get(); }
    bool recreateRenderer() override;
    // A new surface of another size (the host reported a new surface).
    void resize(int width, int height);
    SDL_Surface* surface() const { return surface_; }

private:
    bool create(int width, int height);
    void destroy();

    SDL_Surface* surface_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
};

}  // namespace engine
