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

// A row behind its filter byte. The "sub" filter (each byte less the one a
// pixel to its left) turns flat colour into runs of zeros that deflate fast.
void filterRow(const uint8_t* in, size_t rowBytes, uint8_t* out) {
    *out++ = 1;
    std::memcpy(out, in, 4);
    for (size_t i = 4; i < rowBytes; ++i) out[i] = static_cast<uint8_t>(in[i] - in[i - 4]);
}

// Deflates what stream holds as input onto the end of out.
bool deflateOnto(z_stream& stream, std::vector<uint8_t>& out, int flush) {
    constexpr size_t kStep = 64 * 1024;
    for (;;) {
        const size_t used = out.size();
        out.resize(used + kStep);
        stream.next_out = out.data() + used;
        stream.avail_out = static_cast<uInt>(kStep);
        const int status = deflate(&stream, flush);
        out.resize(out.size() - stream.avail_out);
        if (status == Z_STREAM_ERROR) return false;
        if (flush == Z_FINISH ? status == Z_STREAM_END : stream.avail_out > 0) return true;
    }
}

// The IDAT chunk's data, a row at a time: the picture is never held a second
// time, filtered or packed, beside the file being made.
bool appendPixelData(std::vector<uint8_t>& png, const Image& image) {
    const size_t rowBytes = static_cast<size_t>(image.width) * 4;
    std::vector<uint8_t> row(rowBytes + 1);
    z_stream stream{};
    if (deflateInit(&stream, Z_BEST_SPEED) != Z_OK) return false;
    bool packed = true;
    for (size_t y = 0; packed && y < static_cast<size_t>(image.height); ++y) {
        filterRow(image.rgba.data() + y * rowBytes, rowBytes, row.data());
        stream.next_in = row.data();
        stream.avail_in = static_cast<uInt>(row.size());
        packed = deflateOnto(stream, png, Z_NO_FLUSH);
    }
    packed = packed && deflateOnto(stream, png, Z_FINISH);
    deflateEnd(&stream);
    return packed;
}

}  // namespace

std::vector<uint8_t> encodePng(const Image& image) {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> header;
    appendBigEndian(header, static_cast<uint32_t>(image.width));
    appendBigEndian(header, static_cast<uint32_t>(image.height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace
    appendChunk(png, "IHDR", header.data(), header.size());

    const size_t lengthAt = png.size();
    appendBigEndian(png, 0);  // the length, once known
    const size_t typeAt = png.size();
    png.insert(png.end(), {'I', 'D', 'A', 'T'});
    if (!appendPixelData(png, image)) return {};
    const size_t size = png.size() - typeAt - 4;
    for (int i = 0; i < 4; ++i) png[lengthAt + i] = static_cast<uint8_t>(size >> (24 - 8 * i));
    appendBigEndian(png, static_cast<uint32_t>(crc32(0, png.data() + typeAt, static_cast<uInt>(size + 4))));

    appendChunk(png, "IEND", nullptr, 0);
    return png;
}

}  // namespace engine
