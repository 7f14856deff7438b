/*
 * Checks the base64 and gzip helpers by round trips, by fixed vectors and by input they must
 * refuse. Base64 is tested alone first, then carries a gzip member as text, the way embedded
 * pictures travel. Both decoders return an optional, so an empty result and a refusal are
 * different answers, and the tests keep them apart. Streams that gzip() does not write are made
 * with zlib directly.
 */
#include <random>

#include <gtest/gtest.h>
#include <zlib.h>

#include "engine/storage/Compression.h"

namespace {

using engine::base64Decode;
using engine::base64Encode;
using engine::gunzip;
using engine::gzip;

std::vector<uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// The seed is fixed and the standard defines the generator's output, so each run sees the same
// bytes. Random bytes hardly compress, which keeps the packed streams long.
std::vector<uint8_t> randomBytes(size_t count) {
    std::mt19937 random(7);
    std::vector<uint8_t> bytes(count);
    for (auto& byte : bytes) byte = static_cast<uint8_t>(random());
    return bytes;
}

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        SCOPED_TRACE(plain);
        EXPECT_EQ(base64Encode(bytesOf(plain)), encoded);
        EXPECT_EQ(base64Decode(encoded), bytesOf(plain));
    }
    // 1001 is 3 * 333 + 2, so the text ends in a padded group.
    const std::vector<uint8_t> binary = randomBytes(1001);
    EXPECT_EQ(base64Decode(base64Encode(binary)), binary);
}

TEST(Base64, SkipsWhitespaceAndRefusesEverythingElse) {
    EXPECT_EQ(base64Decode("\n\tZm9v\r\n  YmE=\n"), bytesOf("fooba"));
    EXPECT_EQ(base64Decode("Zm9vYmE"), bytesOf("fooba"));  // padding left off
    // In turn: a foreign character, a lone character (6 bits, less than a byte), the same after a
    // whole group, padding inside a group, one pad too many, padding after a whole group, data
    // after the padding, and the URL alphabet.
    for (const char* bad :
         {"Zm9v!", "Z", "Zm9vY", "Zm=9v", "Zm9vYmE==", "Zm9v====", "Zg==Zg==", "Zm9v-_"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(base64Decode(bad).has_value());
    }
}

TEST(Gzip, RoundTripsThroughGzipAndBase64) {
    const std::vector<uint8_t> picture = randomBytes(200000);
    const std::vector<uint8_t> packed = gzip(picture);
    ASSERT_GE(packed.size(), 2u);
    EXPECT_EQ(packed[0], 0x1f);  // a gzip member, as the particle tools embed it
    EXPECT_EQ(packed[1], 0x8b);
    const auto text = base64Encode(packed);
    const auto unpacked = base64Decode(text);
    ASSERT_TRUE(unpacked.has_value());
    EXPECT_EQ(gunzip(*unpacked), picture);
    // No bytes still pack into a member with header and trailer, which unpacks to an empty vector;
    // gunzip of no bytes at all is refused, as tested below.
    EXPECT_EQ(gunzip(gzip({})), std::vector<uint8_t>{});
}

TEST(Gzip, InflatesZlibStreamsToo) {
    const std::vector<uint8_t> plain = bytesOf(std::string(5000, 'z') + "end");
    std::vector<uint8_t> packed(compressBound(static_cast<uLong>(plain.size())));
    // size goes in as the room available and comes back as the length written, so the buffer is
    // cut to it before use.
    uLongf size = static_cast<uLongf>(packed.size());
    ASSERT_EQ(compress2(packed.data(), &size, plain.data(), static_cast<uLong>(plain.size()), 9),
              Z_OK);
    packed.resize(size);
    EXPECT_EQ(gunzip(packed), plain);
}

TEST(Gzip, RefusesBrokenStreamsAndBombs) {
    const std::vector<uint8_t> plain = randomBytes(100000);
    const std::vector<uint8_t> packed = gzip(plain);

    std::vector<uint8_t> truncated(packed.begin(),
                                   packed.begin() + static_cast<long>(packed.size() / 2));
    // The last four bytes are the length field of the gzip trailer. All the data is still there,
    // so only a check of the trailer can refuse this one.
    std::vector<uint8_t> noTrailer(packed.begin(), packed.end() - 4);
    std::vector<uint8_t> flipped = packed;
    flipped[flipped.size() / 2] ^= 0xff;
    for (const auto& broken : {truncated, noTrailer, flipped, plain, std::vector<uint8_t>{}}) {
        EXPECT_FALSE(gunzip(broken).has_value());
    }

    // A megabyte of zeros packs into about a kilobyte.
    const std::vector<uint8_t> bomb = gzip(std::vector<uint8_t>(1 << 20, 0));
    EXPECT_LT(bomb.size(), 5000u);
    // The limit counts unpacked bytes and is inclusive: 1048575 refuses the 1048576 zeros, 1048576
    // lets them through.
    EXPECT_FALSE(gunzip(bomb, (1 << 20) - 1).has_value());
    EXPECT_EQ(gunzip(bomb, 1 << 20).value_or(std::vector<uint8_t>{}).size(), size_t{1} << 20);
}

}  // namespace
