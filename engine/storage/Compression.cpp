/*
 * Converts between bytes and base64 text, and packs or unpacks deflate streams through zlib. To
 * read an embedded file, base64Decode comes first and its bytes go to gunzip; gzip followed by
 * base64Encode makes the reverse trip. The functions share only constant tables and settings, so
 * calls do not affect each other. The decoders report bad input as an empty optional, which
 * differs from a valid result of no bytes.
 */
#include "engine/storage/Compression.h"

#include <array>
#include <climits>

#include <zlib.h>

namespace engine {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kWhitespace = -2, kInvalid = -1;

// Built at compile time with one entry for each byte value, so any unsigned char is a valid index.
// All entries start invalid, then the 64 symbols and the whitespace overwrite theirs.
constexpr std::array<int, 256> makeDecodeTable() {
    std::array<int, 256> table{};
    for (int& entry : table) entry = kInvalid;
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = i;
    for (unsigned char c : {' ', '\t', '\n', '\r', '\f', '\v'}) table[c] = kWhitespace;
    return table;
}
constexpr std::array<int, 256> kDecode = makeDecodeTable();

// Window bits for inflate: 15 (largest window) + 32 (detect gzip or zlib header).
constexpr int kAutoDetectHeader = 15 + 32;
// Window bits for deflate: 15 + 16 (write a gzip header and trailer).
constexpr int kGzipHeader = 15 + 16;

}  // namespace

std::optional<std::vector<uint8_t>> base64Decode(std::string_view text) {
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    uint32_t bits = 0;
    int bitCount = 0, symbols = 0, padding = 0;
    for (unsigned char c : text) {
        const int value = kDecode[c];
        if (value == kWhitespace) continue;
        // The table marks '=' as invalid, so it has to be caught before that test.
        if (c == '=') {
            ++padding;
            continue;
        }
        // Nothing but whitespace and padding may follow the first '='.
        if (value == kInvalid || padding > 0) return std::nullopt;
        ++symbols;
        bits = (bits << 6) | static_cast<uint32_t>(value);
        bitCount += 6;
        // Bits collect until a byte is ready, and the mask keeps only the unused ones. For "TQ==",
        // 19 and 16 make 1232 in 12 bits; shifting by 4 gives 77, the letter M.
        if (bitCount >= 8) {
            bitCount -= 8;
            out.push_back(static_cast<uint8_t>(bits >> bitCount));
            bits &= (1u << bitCount) - 1;
        }
    }
    // A lone symbol in the last group cannot carry a byte; padding, when
    // present, must fill the group exactly.
    const int tail = symbols % 4;
    if (tail == 1) return std::nullopt;
    // Padding is optional: two or three symbols in the last group are accepted without any, but
    // "TQ=" is refused because 2 + 1 is not 4.
    if (padding > 0 && (tail == 0 || tail + padding != 4)) return std::nullopt;
    return out;
}

std::string base64Encode(const std::vector<uint8_t>& bytes) {
    std::string out;
    // Rounds up to whole groups of three: 4 bytes reserve 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t left = bytes.size() - i;
        uint32_t group = uint32_t{bytes[i]} << 16;
        if (left > 1) group |= uint32_t{bytes[i + 1]} << 8;
        if (left > 2) group |= bytes[i + 2];
        out += kAlphabet[(group >> 18) & 63];
        out += kAlphabet[(group >> 12) & 63];
        out += left > 1 ? kAlphabet[(group >> 6) & 63] : '=';
        out += left > 2 ? kAlphabet[group & 63] : '=';
    }
    return out;
}

std::optional<std::vector<uint8_t>> gunzip(const std::vector<uint8_t>& compressed,
                                           size_t maxOutput) {
    // zlib counts its input in an unsigned int, so a larger size would be cut short by the cast
    // below.
    if (compressed.empty() || compressed.size() > UINT_MAX) return std::nullopt;
    z_stream stream{};
    if (inflateInit2(&stream, kAutoDetectHeader) != Z_OK) return std::nullopt;
    stream.next_in = const_cast<Bytef*>(compressed.data());
    stream.avail_in = static_cast<uInt>(compressed.size());

    std::vector<uint8_t> out;
    uint8_t chunk[64 * 1024];
    int status = Z_OK;
    bool tooLarge = false;
    // inflate answers Z_BUF_ERROR once the input runs out before the stream ends.
    while (status == Z_OK) {
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) break;
        const size_t produced = sizeof chunk - stream.avail_out;
        // Checked before the chunk is appended, so the output never grows past maxOutput; exactly
        // maxOutput bytes still pass.
        if (out.size() + produced > maxOutput) {
            tooLarge = true;
            break;
        }
        out.insert(out.end(), chunk, chunk + produced);
    }
    inflateEnd(&stream);
    // Only a stream that reached its end mark counts, so partial output from a truncated one is
    // thrown away.
    if (tooLarge || status != Z_STREAM_END) return std::nullopt;
    return out;
}

std::vector<uint8_t> gzip(const std::vector<uint8_t>& bytes) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, kGzipHeader, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        return {};
    // deflateBound gives the worst-case size for these settings, so it must follow deflateInit2.
    // With that much room, a single deflate call with Z_FINISH can complete the stream.
    std::vector<uint8_t> out(deflateBound(&stream, bytes.size()));
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int status = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    // Empty means failure, since even empty input produces a gzip header and trailer.
    return status == Z_STREAM_END ? out : std::vector<uint8_t>{};
}

}  // namespace engine
