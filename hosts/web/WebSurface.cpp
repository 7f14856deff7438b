#include "WebSurface.h"

#include <EGL/egl.h>
#include <emscripten/html5.h>

#include "engine/base/Log.h"

namespace web {

bool makeCanvasContextCurrent() {
    EGLDisplay display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
        engine::log("web: no EGL display");
        return false;
    }
    // Opaque, no depth, no multisampling: the game draws flat quads over a cleared screen.
    const EGLint configAttributes[] = {EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 0,
                                       EGL_DEPTH_SIZE, 0, EGL_STENCIL_SIZE, 0, EGL_SAMPLE_BUFFERS, 0, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    if (!eglChooseConfig(display, configAttributes, &config, 1, &configs) || configs < 1) {
        engine::log("web: no EGL configuration for the canvas");
        return false;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    EGLSurface surface = eglCreateWindowSurface(display, config, 0, nullptr);
    if (context == EGL_NO_CONTEXT || surface == EGL_NO_SURFACE ||
        !eglMakeCurrent(display, surface, surface, context)) {
        engine::log("web: this browser gives no WebGL 1 context (EGL error 0x%04x)", eglGetError());
        return false;
    }
    return true;
}

void canvasSize(int& width, int& height) { emscripten_get_canvas_element_size("#canvas", &width, &height); }

}  // namespace web
