// A view drawn with GLES 2 into the context the host made current on the
// rendering thread (Android's GLSurfaceView). The host owns the surface and
// swaps its buffers; the frame size is what the host reported.
#pragma once

#include <memory>

#include "engine/platform/GLView.h"
#include "engine/platform/gles2/Gles2Renderer.h"

namespace engine {

class Gles2View : public GLView {
public:
    Gles2View(int width, int height);

    // True when a GL context is current on this thread, one a host made.
    static bool contextIsCurrent();

    Renderer* renderer() override { return renderer_->ready() ? renderer_.get() : nullptr; }
    // The host made a new context current: the same renderer starts over in it.
    bool recreateRenderer() override { return renderer_->contextRecreated(); }

private:
    std::unique_ptr<Gles2Renderer> renderer_;
};

}  // namespace engine
