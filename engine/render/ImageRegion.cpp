/*
 * Measures pixels under a region by scanning alpha and colour bytes. pixelsOf turns a design
 * rectangle into a clipped pixel rectangle; the counting functions then index without checking, so
 * their region has to lie inside each image passed. OpaqueExtent gathers extremes in image rows
 * and flips them to design coordinates only in bounds; opaqueBounds is one pass of it over the
 * whole picture.
 */
#include "engine/render/ImageRegion.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

// The index is widened to size_t before multiplying, so a large picture does not overflow int. x
// and y must already be in range.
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
    // Floor and ceil widen to whole pixels: with height 100, design y 10.5 to 20.5 starts at row
    // floor(79.5) = 79 and stops before ceil(89.5) = 90.
    const int y0 = std::max(0, static_cast<int>(std::floor(static_cast<float>(image.height) - r.maxY())));
    const int y1 = std::min(image.height, static_cast<int>(std::ceil(static_cast<float>(image.height) - r.minY())));
    // Outside the picture the clipped ends meet or cross; a zero rectangle keeps negative sizes
    // out of pixelCount.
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
                // Leaving at the first differing channel counts a pixel once, however many
                // channels differ.
                ++count;
                return;
            }
    });
    return count;
}

// Rows are scanned downwards, so the first hit is the highest. The result is that row's upper
// edge: row 0 of a picture 100 high gives 100.
std::optional<float> topOpaque(const Image& image, const PixelRect& region, uint8_t alphaAbove) {
    for (int y = region.y; y < region.y + region.height; ++y)
        for (int x = region.x; x < region.x + region.width; ++x)
            if (pixel(image, x, y)[3] > alphaAbove) return static_cast<float>(image.height - y);
    return std::nullopt;
}

Rect opaqueBounds(const Image& image, uint8_t alphaAbove) {
    OpaqueExtent extent;
    extent.addRows(image, 0, image.height, alphaAbove);
    return extent.bounds(image);
}

void OpaqueExtent::addRows(const Image& image, int firstRow, int rowCount, uint8_t alphaAbove) {
    // From each end of a row to its first opaque pixel: an opaque row costs two looks.
    for (int y = firstRow; y < firstRow + rowCount; ++y) {
        int x = 0;
        while (x < image.width && pixel(image, x, y)[3] <= alphaAbove) ++x;
        // Skipping a fully transparent row also guarantees that the loop below stops, at x at the
        // latest.
        if (x == image.width) continue;
        int last = image.width - 1;
        while (pixel(image, last, y)[3] <= alphaAbove) --last;
        left_ = std::min(left_, x), right_ = std::max(right_, last);
        top_ = std::min(top_, y), bottom_ = std::max(bottom_, y);
    }
}

Rect OpaqueExtent::bounds(const Image& image) const {
    if (right_ < 0) return {};
    // With height 100, rows 10 to 19 give y = 100 - 1 - 19 = 80 and height 10.
    return {static_cast<float>(left_), static_cast<float>(image.height - 1 - bottom_),
            static_cast<float>(right_ - left_ + 1), static_cast<float>(bottom_ - top_ + 1)};
}

uint8_t alphaAt(const Image& image, Vec2 design) {
    const int x = static_cast<int>(std::floor(design.x));
    // Design y from 0 to just under 1 is the bottom row; y equal to the height gives -1, which
    // counts as outside.
    const int y = image.height - 1 - static_cast<int>(std::floor(design.y));
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return 0;
    return pixel(image, x, y)[3];
}

}  // namespace engine
