// A GLES 2 context with no window and no display, on Mesa's surfaceless EGL
// platform (llvmpipe when there is no GPU), drawing into a pbuffer of a
// given size. It stands in for the context an Android host makes current,
// in tests, benchmarks and the JVM host test.
#pragma once

#include <memory>
#include <string>

namespace engine {

class SurfacelessContext {
public:
    // Made current on this thread; null, with the reason in why, when EGL cannot.
    static std::unique_ptr<SurfacelessContext> create(int width, int height, std::string& why);
    // Releases and destroys the context: every GL object in it is gone.
    ~SurfacelessContext();

    SurfacelessContext(const SurfacelessContext&) = delete;
    SurfacelessContext& operator=(const SurfacelessContext&) = delete;

    // The GL_RENDERER string, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)".
    std::string rendererName() const;

private:
    SurfacelessContext() = default;

    void* display_ = nullptr;
    void* context_ = nullptr;
    void* surface_ = nullptr;
};

}  // namespace engine
