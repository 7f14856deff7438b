#include "engine/storage/ImageHeader.h"

#include <climits>
#include <cstring>

namespace engine {
namespace {

uint32_t bigEndian32(const uint8_t* bytes) {
    return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3];
}

int bigEndian16(const uint8_t* bytes) { return bytes[0] << 8 | bytes[1]; }

// Each chunk's length keeps it inside the file, up to an IEND that ends it: a
// decoder that follows the lengths never reads past the end. (SDL_image's
// reader ignores a short read, and libpng then reads the same stale chunk
// again for ever.)
bool chunksChainToTheEnd(const std::vector<uint8_t>& bytes) {
    constexpr size_t kChunkFrame = 12;  // length, type, CRC
    size_t at = 8;
    while (bytes.size() - at >= kChunkFrame) {
        const size_t length = bigEndian32(bytes.data() + at);
        if (length > bytes.size() - at - kChunkFrame) return false;
        const bool last = std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0;
        at += kChunkFrame + length;
        if (last) return at == bytes.size();
    }
    return false;
}

std::optional<ImageHeader> pngHeader(const std::vector<uint8_t>& bytes) {
    static constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    static constexpr uint8_t kIhdr[] = {0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    static constexpr uint8_t kIend[] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82};
    // Signature, then IHDR: length, type, 13 bytes of data, CRC.
    constexpr size_t kHeaderBytes = sizeof kSignature + sizeof kIhdr + 13 + 4;
    if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), kSignature, sizeof kSignature) != 0 ||
        std::memcmp(bytes.data() + sizeof kSignature, kIhdr, sizeof kIhdr) != 0)
        return std::nullopt;
    const uint32_t width = bigEndian32(bytes.data() + 16), height = bigEndian32(bytes.data() + 20);
    // The format allows 1 to 2^31 - 1.
    if (width == 0 || height == 0 || width > INT_MAX || height > INT_MAX) return std::nullopt;
    const bool endsWhole = bytes.size() >= kHeaderBytes + sizeof kIend &&
                           std::memcmp(bytes.data() + bytes.size() - sizeof kIend, kIend, sizeof kIend) == 0 &&
                           chunksChainToTheEnd(bytes);
    return ImageHeader{ImageFormat::Png, static_cast<int>(width), static_cast<int>(height), endsWhole};
}

// Start-of-frame markers: C0 to CF but for C4 (Huffman tables), C8 (reserved)
// and CC (arithmetic coding conditions).
bool isFrameMarker(uint8_t marker) {
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

// Markers that stand alone, without a length: TEM and the restart markers.
bool standsAlone(uint8_t marker) { return marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7); }

// Walks the segments up to the frame header; the scan data comes after it.
std::optional<ImageHeader> jpegHeader(const std::vector<uint8_t>& bytes) {
    const size_t size = bytes.size();
    if (size < 4 || bytes[0] != 0xff || bytes[1] != 0xd8) return std::nullopt;
    size_t at = 2;
    while (at < size) {
        if (bytes[at] != 0xff) return std::nullopt;
        while (at < size && bytes[at] == 0xff) ++at;  // fill bytes
        if (at >= size) return std::nullopt;
        const uint8_t marker = bytes[at++];
        if (standsAlone(marker)) continue;
        // A second start of image, the end, or scan data before any frame.
        if (marker == 0xd8 || marker == 0xd9 || marker == 0xda || marker == 0x00) return std::nullopt;
        if (size - at < 2) return std::nullopt;
        const size_t length = static_cast<size_t>(bigEndian16(bytes.data() + at));
        if (length < 2 || size - at < length) return std::nullopt;
        if (isFrameMarker(marker)) {
            // Precision, height, width, components. A height of 0 defers it to
            // a later marker, which no decoder budget can check: refused.
            if (length < 8) return std::nullopt;
            const int height = bigEndian16(bytes.data() + at + 3), width = bigEndian16(bytes.data() + at + 5);
            if (width == 0 || height == 0) return std::nullopt;
            return ImageHeader{ImageFormat::Jpeg, width, height, false};
        }
        at += length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<ImageHeader> readImageHeader(const std::vector<uint8_t>& bytes) {
    if (std::optional<ImageHeader> png = pngHeader(bytes)) return png;
    return jpegHeader(bytes);
}

}  // namespace engine
