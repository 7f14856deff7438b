// What a picture file says about itself before a pixel is decoded: its format
// and size, from a PNG's IHDR chunk or a JPEG's frame header. The decoders
// allocate by that size, so it is checked against a budget first.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

// Pixels a side: what phones' graphics processors take.
constexpr int kLargestPictureSide = 4096;

enum class ImageFormat { Png,
                         Jpeg };

struct ImageHeader {
    ImageFormat format = ImageFormat::Png;
    int width = 0, height = 0;
    // A PNG whose chunks chain to an IEND at its end, so not cut off; false for a JPEG.
    bool endsWhole = false;

    bool fitsWithin(int largestSide) const { return width <= largestSide && height <= largestSide; }
};

// Nothing for anything but a PNG or a baseline or progressive JPEG whose
// header is whole and gives a size of at least one pixel a side.
std::optional<ImageHeader> readImageHeader(const std::vector<uint8_t>& bytes);

}  // namespace engine
