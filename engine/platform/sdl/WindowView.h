// A view in an SDL window: the hardware renderer where one exists, SDL's
// software renderer otherwise. Any window size shows the whole design space.
#pragma once

#include <memory>
#include <string>

#include "engine/platform/GLView.h"
#include "engine/platform/sdl/SdlRenderer.h"

namespace engine {

class WindowView : public GLView {
public:
    // Null when no window can be opened (no display); the reason is logged.
    static std::unique_ptr<WindowView> open(const std::string& title, int width, int height);
    ~WindowView() override;

    Renderer* renderer() override { return renderer_.get(); }
    bool recreateRenderer() override;
    void swapBuffers() override {}
    // Follows the window's drawable size after a resize.
    void updateFrameSize();
    SDL_Window* window() const { return window_; }
    bool isHardware() const { return hardware_; }

private:
    WindowView() = default;
    bool createRenderer();

    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    bool hardware_ = false;
};

}  // namespace engine
