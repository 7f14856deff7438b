/*
 * Gives the renderer a callback that reads the view's frame size afresh each time.
 */
#include "engine/platform/gles2/Gles2View.h"

#include <EGL/egl.h>

namespace engine {

Gles2View::Gles2View(int width, int height) {
    // Set first: the renderer's constructor may already ask for the size.
    setFrameSize(static_cast<float>(width), static_cast<float>(height));
    renderer_ = std::make_unique<Gles2Renderer>([this](int& w, int& h) {
        w = static_cast<int>(getFrameSize().width);
        h = static_cast<int>(getFrameSize().height);
    });
}

bool Gles2View::contextIsCurrent() { return eglGetCurrentContext() != EGL_NO_CONTEXT; }

}  // namespace engine
