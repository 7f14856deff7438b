// One textured, tinted quad in world design points with the box around it: a
// node builds it when what it shows changes and hands the same one to the
// draw context every frame, which drops it when the box misses the target.
#pragma once

#include <algorithm>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

struct WorldQuad {
    Vec2 low, high;   // the box around the corners, first as it is read first
    Vec2 corners[4];  // top-left, top-right, bottom-right, bottom-left
    Vec2 uv[4];       // likewise
    Color4B color;

    WorldQuad() = default;
    WorldQuad(const Vec2 cornersIn[4], const Vec2 uvIn[4], Color4B colorIn) : color(colorIn) {
        std::copy(cornersIn, cornersIn + 4, corners);
        std::copy(uvIn, uvIn + 4, uv);
        low = high = corners[0];
        for (int i = 1; i < 4; ++i) {
            low = {std::min(low.x, corners[i].x), std::min(low.y, corners[i].y)};
            high = {std::max(high.x, corners[i].x), std::max(high.y, corners[i].y)};
        }
    }
};

}  // namespace engine
