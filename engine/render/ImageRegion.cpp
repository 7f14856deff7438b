#include "engine/render/ImageRegion.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

const uint8_t* pixel(const Image& image, int x, int y) {
    return &image.rgba[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4];
}

// Calls visit(x, y) for every pixel of the region.
template <class Visit>
void forEach(const PixelRect& region, Visit visit) {
    for (int y = region.y; y < region.y + region.height; ++y)
        for (int x = region.x; x < region.x + region.width; ++x) visit(x, y);
}

}  // namespace

PixelRect pixelsOf(const Image& image, const Rect& r) {
    // Rows run top to bottom: design y = height is row 0.
    const int x0 = std::max(0, static_cast<int>(std::floor(r.minX())));
    const int x1 = std::min(image.width, static_cast<int>(std::ceil(r.maxX())));
    const int y0 = std::max(0, static_cast<int>(std::floor(static_cast<float>(image.height) - r.maxY())));
    const int y1 = std::min(image.height, static_cast<int>(std::ceil(static_cast<float>(image.height) - r.minY())));
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

int pixelCount(const PixelRect& region) { return region.width * region.height; }

int countOpaque(const Image& image, const PixelRect& region, uint8_t alphaAbove) {
    int count = 0;
    forEach(region, [&](int x, int y) { count += pixel(image, x, y)[3] > alphaAbove; });
    return count;
}

int countOpaqueInBoth(const Image& a, const Image& b, const PixelRect& region, uint8_t alphaAbove) {
    int count = 0;
    forEach(region, [&](int x, int y) { count += pixel(a, x, y)[3] > alphaAbove && pixel(b, x, y)[3] > alphaAbove; });
    return count;
}

int countChangedUnder(const Image& mask, const Image& a, const Image& b, const PixelRect& region, int minDifference) {
    int count = 0;
    forEach(region, [&](int x, int y) {
        if (pixel(mask, x, y)[3] <= kOpaqueAlpha) return;
        const uint8_t *p = pixel(a, x, y), *q = pixel(b, x, y);
        for (int c = 0; c < 3; ++c)
            if (std::abs(p[c] - q[c]) > minDifference) {
                ++count;
                return;
            }
    });
    return count;
}

std::optional<float> topOpaque(const Image& image, const PixelRect& region, uint8_t alphaAbove) {
    for (int y = region.y; y < region.y + region.height; ++y)
        for (int x = region.x; x < region.x + region.width; ++x)
            if (pixel(image, x, y)[3] > alphaAbove) return static_cast<float>(image.height - y);
    return std::nullopt;
}

Rect opaqueBounds(const Image& image, uint8_t alphaAbove) {
    int left = image.width, right = -1, top = image.height, bottom = -1;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (pixel(image, x, y)[3] > alphaAbove) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    if (right < 0) return {};
    return {static_cast<float>(left), static_cast<float>(image.height - 1 - bottom),
            static_cast<float>(right - left + 1), static_cast<float>(bottom - top + 1)};
}

uint8_t alphaAt(const Image& image, Vec2 design) {
    const int x = static_cast<int>(std::floor(design.x));
    const int y = image.height - 1 - static_cast<int>(std::floor(design.y));
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return 0;
    return pixel(image, x, y)[3];
}

}  // namespace engine
