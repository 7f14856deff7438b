// PNG encoding of RGBA pixels, tuned for speed: the photo is saved in the
// middle of play, so a fast deflate level beats a few kilobytes saved.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/storage/ImageFile.h"

namespace engine {

// The whole file: 8-bit RGBA, not interlaced. The image's pixel count must
// match its size.
std::vector<uint8_t> encodePng(const Image& image);

}  // namespace engine
