#include "engine/storage/PngEncoder.h"

#include <cstring>

#include <zlib.h>

namespace engine {
namespace {

void appendBigEndian(std::vector<uint8_t>& out, uint32_t word) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(word >> shift));
}

void appendChunk(std::vector<uint8_t>& out, const char (&type)[5], const uint8_t* data, size_t size) {
    appendBigEndian(out, static_cast<uint32_t>(size));
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    appendBigEndian(out, static_cast<uint32_t>(crc32(0, out.data() + typeAt, static_cast<uInt>(size + 4))));
}

// Each row behind its filter byte. The "sub" filter (each byte less the one a
// pixel to its left) turns flat colour into runs of zeros that deflate fast.
std::vector<uint8_t> filteredRows(const Image& image) {
    const size_t rowBytes = static_cast<size_t>(image.width) * 4;
    std::vector<uint8_t> rows((rowBytes + 1) * static_cast<size_t>(image.height));
    for (size_t y = 0; y < static_cast<size_t>(image.height); ++y) {
        const uint8_t* in = image.rgba.data() + y * rowBytes;
        uint8_t* out = rows.data() + y * (rowBytes + 1);
        *out++ = 1;
        std::memcpy(out, in, 4);
        for (size_t i = 4; i < rowBytes; ++i) out[i] = static_cast<uint8_t>(in[i] - in[i - 4]);
    }
    return rows;
}

}  // namespace

std::vector<uint8_t> encodePng(const Image& image) {
    const std::vector<uint8_t> rows = filteredRows(image);
    uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()), Z_BEST_SPEED) != Z_OK)
        return {};
    packed.resize(packedSize);

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> header;
    appendBigEndian(header, static_cast<uint32_t>(image.width));
    appendBigEndian(header, static_cast<uint32_t>(image.height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace
    appendChunk(png, "IHDR", header.data(), header.size());
    appendChunk(png, "IDAT", packed.data(), packed.size());
    appendChunk(png, "IEND", nullptr, 0);
    return png;
}

}  // namespace engine
