// Measures of a picture's pixels inside a region, for checks that judge
// composed frames: how much is opaque, how much two frames differ, where the
// top of what is drawn lies. Regions are design rectangles (origin lower
// left, one point a pixel), clipped to the picture.
#pragma once

#include <climits>
#include <cstdint>
#include <optional>

#include "engine/base/Geometry.h"
#include "engine/render/Renderer.h"
#include "engine/storage/ImageFile.h"

namespace engine {

// Opaque enough to hide what lies under it.
constexpr uint8_t kOpaqueAlpha = 32;

// The pixels of the design rectangle; empty when it lies outside the picture.
PixelRect pixelsOf(const Image& image, const Rect& designRect);
int pixelCount(const PixelRect& region);

// Pixels with alpha above alphaAbove.
int countOpaque(const Image& image, const PixelRect& region, uint8_t alphaAbove = kOpaqueAlpha);
// Pixels opaque in both pictures (of the same size).
int countOpaqueInBoth(const Image& a, const Image& b, const PixelRect& region, uint8_t alphaAbove = kOpaqueAlpha);
// Pixels opaque in mask whose colour differs between a and b by more than
// minDifference in some channel (all three of the same size).
int countChangedUnder(const Image& mask, const Image& a, const Image& b, const PixelRect& region, int minDifference);
// The design y of the highest opaque pixel of the region; nothing when none is.
std::optional<float> topOpaque(const Image& image, const PixelRect& region, uint8_t alphaAbove = kOpaqueAlpha);
// The smallest design rectangle holding every pixel with alpha above
// alphaAbove; an empty one at the origin when none is.
Rect opaqueBounds(const Image& image, uint8_t alphaAbove = kOpaqueAlpha);
// The same bounds gathered a strip of rows at a time, as a picture is uploaded.
class OpaqueExtent {
public:
    void addRows(const Image& image, int firstRow, int rowCount, uint8_t alphaAbove = kOpaqueAlpha);
    Rect bounds(const Image& image) const;

private:
    int left_ = INT_MAX, right_ = -1, top_ = INT_MAX, bottom_ = -1;
};
// Alpha at a design point; 0 outside the picture.
uint8_t alphaAt(const Image& image, Vec2 design);

}  // namespace engine
