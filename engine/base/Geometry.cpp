/*
 * Builds rotations, boxes around transformed rectangles and inverses, each returned as a new
 * value.
 */
#include "engine/base/Geometry.h"

#include <algorithm>
#include <numbers>

namespace engine {

AffineTransform AffineTransform::rotationClockwise(float degrees) {
    // Exact values at right angles keep quarter turns free of rounding noise.
    const float turns = degrees / 90.0f;
    if (turns == std::floor(turns)) {
        // Brings negative turns into 0 to 3 as well: -90 degrees is -1 turn, -1 % 4 is -1, plus 4
        // gives 3, so cosine 0 and sine -1.
        const int quarter = ((static_cast<int>(turns) % 4) + 4) % 4;
        static constexpr float cosines[] = {1, 0, -1, 0};
        static constexpr float sines[] = {0, 1, 0, -1};
        const float cs = cosines[quarter], sn = sines[quarter];
        return {cs, -sn, sn, cs, 0, 0};
    }
    const double radians = static_cast<double>(degrees) * std::numbers::pi / 180.0;
    const float cs = static_cast<float>(std::cos(radians));
    const float sn = static_cast<float>(std::sin(radians));
    return {cs, -sn, sn, cs, 0, 0};
}

Rect AffineTransform::apply(const Rect& r) const {
    const Vec2 p[4] = {apply(Vec2(r.minX(), r.minY())), apply(Vec2(r.maxX(), r.minY())),
                       apply(Vec2(r.minX(), r.maxY())), apply(Vec2(r.maxX(), r.maxY()))};
    // Turning or mirroring can make any corner the outermost, so all four are compared.
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::inverted() const {
    const float det = a * d - b * c;
    // A transform that flattens the plane, such as a scale of 0, has no inverse.
    if (det == 0) return identity();
    const float inv = 1.0f / det;
    // The shift is undone in the scaled units: scale 2 with tx 6 gives (0 - 2 * 6) / 4 = -3.
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

}  // namespace engine
