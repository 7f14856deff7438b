// Feeds arbitrary bytes to the PNG header check that sizes a picture without
// decoding it. A size it gives must lie in its bounds and be the header's
// own; where the decoder also reads the bytes, both must agree on the size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "FuzzSupport.h"
#include "engine/storage/ImageFile.h"

namespace {

// Larger pictures are only sized: decoding them would measure the machine.
constexpr int64_t kMostDecodedPixels = 1 << 20;

uint32_t bigEndian32(const uint8_t* bytes) {
    return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUpEngine();
    const std::vector<uint8_t> bytes(data, data + size);
    const std::optional<engine::ImageSize> sized = engine::pngSize(bytes);
    if (!sized) return 0;
    if (sized->width <= 0 || sized->height <= 0 || size < 24) std::abort();
    if (static_cast<uint32_t>(sized->width) != bigEndian32(data + 16) ||
        static_cast<uint32_t>(sized->height) != bigEndian32(data + 20))
        std::abort();
    if (int64_t{sized->width} * sized->height > kMostDecodedPixels) return 0;
    const std::optional<engine::Image> decoded = engine::decodeImageData(bytes, "fuzz input");
    if (decoded && (decoded->width != sized->width || decoded->height != sized->height)) std::abort();
    return 0;
}
