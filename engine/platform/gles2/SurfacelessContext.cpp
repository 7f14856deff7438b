/*
 * Builds a GLES 2 context step by step: platform display, configuration, context, pbuffer, then
 * making them current. Each step needs the ones before, and a failing one fills why and returns
 * null. Once the SurfacelessContext object exists, its destructor releases whatever has been made
 * so far.
 */
#include "engine/platform/gles2/SurfacelessContext.h"

#include <cstdio>
#include <cstring>

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

namespace engine {
namespace {

// eglGetError() reports on the latest EGL call of this thread, so call this right after the
// failing one, before any clean-up.
std::string eglFailure(const char* what) {
    char text[96];
    std::snprintf(text, sizeof text, "%s failed (EGL error 0x%04x)", what, eglGetError());
    return text;
}

}  // namespace

std::unique_ptr<SurfacelessContext> SurfacelessContext::create(int width, int height, std::string& why) {
    // Client extensions are asked for without a display; an EGL that cannot report them returns
    // null here.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!clientExtensions || !std::strstr(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        why = "EGL has no EGL_MESA_platform_surfaceless (is libegl-mesa0 installed?)";
        return nullptr;
    }
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        why = "EGL has no eglGetPlatformDisplayEXT";
        return nullptr;
    }
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        why = eglFailure("eglInitialize on the surfaceless platform");
        return nullptr;
    }
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                                       EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    // eglChooseConfig() can succeed with no match, hence the test of the count.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &configs) || configs < 1) {
        why = "no RGBA8 GLES 2 pbuffer configuration (is libgl1-mesa-dri installed?)";
        return nullptr;
    }
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    // The constructor is private, out of make_unique's reach. From here every early return
    // destroys the object and with it the context and surface made.
    std::unique_ptr<SurfacelessContext> made(new SurfacelessContext);
    made->display_ = display;
    made->context_ = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (made->context_ == EGL_NO_CONTEXT) {
        why = eglFailure("eglCreateContext (GLES 2)");
        return nullptr;
    }
    made->surface_ = eglCreatePbufferSurface(display, config, surfaceAttributes);
    if (made->surface_ == EGL_NO_SURFACE) {
        why = eglFailure("eglCreatePbufferSurface");
        return nullptr;
    }
    if (!eglMakeCurrent(display, made->surface_, made->surface_, made->context_)) {
        why = eglFailure("eglMakeCurrent");
        return nullptr;
    }
    return made;
}

// A context still current is only marked for deletion, so it is released first. The null tests
// cover an object that create() gave up half built.
SurfacelessContext::~SurfacelessContext() {
    // The display stays initialised: it is shared by every context of the process.
    if (eglGetCurrentContext() == context_) eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface_ && surface_ != EGL_NO_SURFACE) eglDestroySurface(display_, surface_);
    if (context_ && context_ != EGL_NO_CONTEXT) eglDestroyContext(display_, context_);
}

// GL returns null with no context current; that becomes an empty string.
std::string SurfacelessContext::rendererName() const {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

}  // namespace engine
