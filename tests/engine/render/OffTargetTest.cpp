// The draw context drops a quad whose box lies wholly off the current target,
// on the screen and in a smaller picture, and keeps any that reaches it.
#include <gtest/gtest.h>

#include "bench/QuadRecorder.h"
#include "engine/render/DrawContext.h"

using namespace engine;

namespace {

// A 10 x 10 square with its lower-left corner at `at`, drawn into a frame of
// `design` points shown on 640 x 960 pixels; how many quads reach the renderer.
size_t quadsDrawn(Size design, Vec2 at) {
    QuadRecorder recorder(640, 960);
    DrawContext context(&recorder);
    context.beginFrame(design, Color4B{});
    const Vec2 corners[4] = {at + Vec2(0, 10), at + Vec2(10, 10), at + Vec2(10, 0), at};
    const Vec2 uv[4] = {};
    context.addQuad(0, BlendMode::Alpha, corners, uv, Color4B{});
    context.endFrame();
    size_t quads = 0;
    for (const QuadRecorder::Batch& batch : recorder.batches()) quads += batch.vertices.size() / 4;
    return quads;
}

TEST(OffTarget, QuadsWhollyOffTheTargetAreDroppedAndAnyThatReachesItIsKept) {
    struct Case {
        const char* what;
        Size design;
        Vec2 at;
        size_t drawn;
    };
    const Case cases[] = {
        {"inside", {640, 960}, {300, 400}, 1},
        {"left of it", {640, 960}, {-10.5f, 400}, 0},
        {"right of it", {640, 960}, {640.5f, 400}, 0},
        {"below it", {640, 960}, {300, -10.5f}, 0},
        {"above it", {640, 960}, {300, 960.5f}, 0},
        {"over the left edge", {640, 960}, {-5, 400}, 1},
        {"over the top-right corner", {640, 960}, {635, 955}, 1},
        {"touching the right edge", {640, 960}, {640, 400}, 1},
        // 320 x 480 points on 640 x 960 pixels: the edge is at 320 points, not 640 pixels.
        {"past a scaled frame's edge", {320, 480}, {330, 100}, 0},
        {"inside a scaled frame", {320, 480}, {300, 470}, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(quadsDrawn(c.design, c.at), c.drawn) << c.what;
}

TEST(OffTarget, APictureSmallerThanTheScreenDropsWhatLiesOffItself) {
    QuadRecorder recorder(640, 960);
    DrawContext context(&recorder);
    context.beginFrame(Size(640, 960), Color4B{});
    const Vec2 uv[4] = {};
    const auto square = [&](Vec2 at) {
        const Vec2 corners[4] = {at + Vec2(0, 10), at + Vec2(10, 10), at + Vec2(10, 0), at};
        context.addQuad(0, BlendMode::Alpha, corners, uv, Color4B{});
        context.flush();
    };
    // The recorder's target is always 640 x 960 pixels; a 100 x 100 picture of it shows 100 x 100 points.
    context.pushTarget(1, Size(100, 100), false);
    square({95, 50});
    square({200, 50});
    context.popTarget();
    square({200, 50});
    context.endFrame();
    ASSERT_EQ(recorder.batches().size(), 2u);
    EXPECT_FLOAT_EQ(recorder.batches()[0].vertices[0].x, 95 * 6.4f) << "the picture's own square";
    EXPECT_FLOAT_EQ(recorder.batches()[1].vertices[0].x, 200) << "the screen's square";
}

}  // namespace
