// Helpers of the GLES 2 tests: a context without a display made current for
// the test (skipped, with the reason, on a machine where EGL cannot make
// one), and a loose comparison of two pictures.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/gles2/SurfacelessContext.h"
#include "engine/storage/ImageFile.h"

// In a test body: a current GLES 2 context of w x h, or the test is skipped.
#define MAKE_GLES2_CONTEXT_OR_SKIP(variable, w, h)                   \
    std::string variable##Why;                                       \
    std::unique_ptr<engine::SurfacelessContext> variable =           \
        engine::SurfacelessContext::create((w), (h), variable##Why); \
    if (!variable) GTEST_SKIP() << "no surfaceless GLES 2 context here: " << variable##Why

struct PictureDifference {
    double meanPerChannel = 255;  // mean absolute difference, 0..255
    double shareOff = 1;          // share of pixels with a channel off by more than 32
};

inline PictureDifference compare(const engine::Image& a, const engine::Image& b) {
    if (a.width != b.width || a.height != b.height || a.rgba.size() != b.rgba.size() || a.rgba.empty()) return {};
    double sum = 0;
    size_t off = 0;
    for (size_t p = 0; p < a.rgba.size(); p += 4) {
        int worst = 0;
        for (size_t c = 0; c < 4; ++c) {
            const int d = std::abs(int(a.rgba[p + c]) - int(b.rgba[p + c]));
            sum += d;
            worst = std::max(worst, d);
        }
        if (worst > 32) ++off;
    }
    return {sum / double(a.rgba.size()), double(off) / double(a.rgba.size() / 4)};
}

inline std::ostream& operator<<(std::ostream& out, const PictureDifference& d) {
    return out << "mean " << d.meanPerChannel << " per channel, " << d.shareOff * 100 << "% of pixels off";
}

// Close, not equal: the two renderers filter and round differently at edges.
inline void expectClose(const engine::Image& gles, const engine::Image& sdl, const std::string& what) {
    const PictureDifference d = compare(gles, sdl);
    EXPECT_LT(d.meanPerChannel, 3.0) << what << ": " << d;
    EXPECT_LT(d.shareOff, 0.03) << what << ": " << d;
}
