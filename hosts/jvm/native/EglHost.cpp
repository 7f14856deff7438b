// Natives of the JVM test program's EglHost class: what an Android host's
// GLSurfaceView does around the game library, on Mesa without a display. A
// GLES 2 context made current on the calling thread before nativeInit, lost
// and made anew, and the picture read back from it.
#include <memory>
#include <string>

#include <GLES2/gl2.h>
#include <jni.h>

#include "engine/platform/gles2/SurfacelessContext.h"

namespace {

std::unique_ptr<engine::SurfacelessContext> current;
int width = 0, height = 0;

}  // namespace

extern "C" {

// Null when the context is current; otherwise why none could be made.
JNIEXPORT jstring JNICALL Java_EglHost_create(JNIEnv* env, jclass, jint w, jint h) {
    std::string why;
    current = engine::SurfacelessContext::create(w, h, why);
    if (!current) return env->NewStringUTF(why.c_str());
    width = w;
    height = h;
    return nullptr;
}

// The context is gone, and every GL object in it.
JNIEXPORT void JNICALL Java_EglHost_destroy(JNIEnv*, jclass) { current.reset(); }

JNIEXPORT jstring JNICALL Java_EglHost_rendererName(JNIEnv* env, jclass) {
    return env->NewStringUTF(current ? current->rendererName().c_str() : "");
}

// The surface's pixels as RGBA bytes, rows top to bottom; null without a context.
JNIEXPORT jbyteArray JNICALL Java_EglHost_readPixels(JNIEnv* env, jclass) {
    if (!current) return nullptr;
    const size_t row = static_cast<size_t>(width) * 4;
    std::string pixels(row * height, '\0');
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    jbyteArray out = env->NewByteArray(static_cast<jsize>(pixels.size()));
    if (!out) return nullptr;
    for (int y = 0; y < height; ++y)  // GL's rows come bottom first
        env->SetByteArrayRegion(out, static_cast<jsize>(y * row), static_cast<jsize>(row),
                                reinterpret_cast<const jbyte*>(&pixels[(height - 1 - y) * row]));
    return out;
}

}  // extern "C"
