// Feeds arbitrary bytes to the picture header check that sizes a PNG or JPEG
// before anything is decoded. A size it gives must be at least a pixel a side
// and, for a PNG, the IHDR's own; where the decoder also reads the bytes, both
// must agree on the size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "FuzzSupport.h"
#include "engine/storage/ImageFile.h"
#include "engine/storage/ImageHeader.h"

namespace {

// Larger pictures are only sized: decoding them would measure the machine.
constexpr int kLargestDecodedSide = 512;

uint32_t bigEndian32(const uint8_t* bytes) {
    return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUpEngine();
    const std::vector<uint8_t> bytes(data, data + size);
    const std::optional<engine::ImageHeader> header = engine::readImageHeader(bytes);
    if (!header) return 0;
    if (header->width <= 0 || header->height <= 0) std::abort();
    if (header->format == engine::ImageFormat::Png &&
        (size < 24 || static_cast<uint32_t>(header->width) != bigEndian32(data + 16) ||
         static_cast<uint32_t>(header->height) != bigEndian32(data + 20)))
        std::abort();
    if (!header->fitsWithin(kLargestDecodedSide)) return 0;
    const std::optional<engine::Image> decoded = engine::decodeImageData(bytes, "fuzz input", kLargestDecodedSide);
    if (decoded && (decoded->width != header->width || decoded->height != header->height)) std::abort();
    return 0;
}
