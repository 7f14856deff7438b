// The files the generator writes: sprite sheets in the packers' format 2, particle files with
// a texture of their own or embedded, WAV and MP3 sounds.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <zlib.h>

#include "manifest.h"
#include "mix.h"
#include "products.h"
#include "synth.h"

namespace {

// Each test turns one line of manifest text into a row, has makeSheet, makeParticle or makeSound
// build the products in memory, and reads their bytes back by other means: pugixml for plists,
// SDL_image for pictures, zlib for an embedded texture and fixed byte offsets for sounds. Sheet
// and particle checks go from the plist to the texture it describes, so the two must agree. The
// last sound test skips the encoders and compares the raw samples of synthesize. A malformed line
// makes parseManifest throw, which fails the test that wrote it.
Row rowOf(const std::string& line) { return parseManifest(line + "\n", "t").at(0); }

// A plist dict as key -> node of its value.
std::map<std::string, pugi::xml_node> dictOf(pugi::xml_node dict) {
    std::map<std::string, pugi::xml_node> out;
    // A plist dict lists its keys and values as alternating siblings, so the node after a key is
    // its value. A repeated key keeps the last value, and a null dict gives an empty map. Callers
    // read with at(), so a missing key throws and fails the test.
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) out[key.text().get()] = key.next_sibling();
    return out;
}

std::vector<float> numbers(const std::string& text) {  // "{{1,2},{3,4}}" -> 1 2 3 4
    std::vector<float> out;
    for (std::size_t i = 0; i < text.size();) {
        // Braces, commas and spaces only separate; a digit or a minus sign starts a number.
        if (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '-') {
            std::size_t used = 0;
            // stof reports how many characters it took, and the index jumps over them: "-4.5,7"
            // uses 4, then the comma is skipped and 7 is read.
            out.push_back(std::stof(text.substr(i), &used));
            i += used;
        } else {
            ++i;
        }
    }
    return out;
}

SDL_Surface* loadPng(const std::string& bytes) {
    // The stream reads the string's own memory, so the bytes must live until the call returns. The
    // 1 lets SDL_image close the stream; the caller frees the surface, which is null when the
    // bytes don't decode.
    return IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
}

// The result refers into the vector, which must outlive it. A missing path throws, so a test can't
// go on with the wrong product.
const Product& productAt(const std::vector<Product>& products, const std::string& path) {
    for (const Product& p : products)
        if (p.path == path) return p;
    throw std::runtime_error("no product " + path);
}

TEST(Sheet, WritesThePackersFormat2WithEveryFrame) {
    for (const char* anim : {"shrink", "open", "stitch", "cycle"}) {
        const Row row = rowOf(std::string("s/apple.plist\t60x52\tsheet\t-\tframes=apple - %d.png:1-6, anim=") + anim);
        const auto products = makeSheet(row);
        // One row gives two products, the plist and its texture. The notes name no texture, so it
        // takes the plist's name with .png.
        ASSERT_EQ(products.size(), 2u);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(productAt(products, "s/apple.plist").bytes.c_str()));
        ASSERT_TRUE(doc.child("plist"));
        auto root = dictOf(doc.child("plist").child("dict"));
        auto meta = dictOf(root.at("metadata"));
        EXPECT_EQ(meta.at("format").text().as_int(), 2);
        EXPECT_STREQ(meta.at("textureFileName").text().get(), "apple.png");
        EXPECT_STREQ(meta.at("realTextureFileName").text().get(), "apple.png");
        SDL_Surface* texture = loadPng(productAt(products, "s/apple.png").bytes);
        ASSERT_NE(texture, nullptr);
        const auto size = numbers(meta.at("size").text().get());
        // The size in the metadata must be that of the decoded PNG, not just a plausible one.
        EXPECT_EQ(size, (std::vector<float>{float(texture->w), float(texture->h)}));

        auto frames = dictOf(root.at("frames"));
        EXPECT_EQ(frames.size(), 6u);
        // Emptied for each anim, so the first frame is compared with nothing and passes if it has
        // any pixels.
        std::string previous;
        for (const std::string& name : frameNames(row)) {
            ASSERT_TRUE(frames.count(name)) << anim << " lacks " << name;
            auto f = dictOf(frames.at(name));
            const std::vector<std::string> keys = {"frame", "offset", "rotated", "sourceColorRect", "sourceSize"};
            for (const auto& k : keys) EXPECT_TRUE(f.count(k)) << name << " lacks " << k;
            // A plist boolean is an element without text, <false/>, so the node's name holds the
            // value.
            EXPECT_STREQ(f.at("rotated").name(), "false");
            EXPECT_EQ(numbers(f.at("sourceSize").text().get()), (std::vector<float>{60, 52}));
            // Both rectangles are x, y, width, height: r places the frame in the texture, src
            // places the same pixels in the untrimmed 60x52 picture.
            const auto r = numbers(f.at("frame").text().get()), src = numbers(f.at("sourceColorRect").text().get());
            const auto off = numbers(f.at("offset").text().get());
            ASSERT_EQ(r.size(), 4u);
            EXPECT_GE(r[0], 0);
            EXPECT_LE(r[0] + r[2], texture->w);
            EXPECT_LE(r[1] + r[3], texture->h);
            EXPECT_EQ(r[2], src[2]);  // not rotated: the same size in the texture
            EXPECT_LE(src[0] + src[2], 60);
            // The offset runs from the picture's middle (30, 26) to the middle of the trimmed
            // part. For src {6,8,40,40} it is 6 + 20 - 30 = -4 across and 26 - (8 + 20) = -2,
            // which is below the middle because y points up.
            EXPECT_FLOAT_EQ(off[0], src[0] + src[2] / 2 - 30);  // centre of what shows, y up
            EXPECT_FLOAT_EQ(off[1], 26 - (src[1] + src[3] / 2));
            // Each frame shows something different from the one before.
            std::string pixels;
            // Rows are copied one at a time because the frame is only a part of the texture and
            // pitch, not width, leads to the next row. The 4 is the bytes of a pixel.
            for (int y = int(r[1]); y < int(r[1] + r[3]); ++y)
                pixels.append(static_cast<const char*>(texture->pixels) + y * texture->pitch + int(r[0]) * 4, std::size_t(r[2]) * 4);
            EXPECT_NE(pixels, previous) << anim << ": " << name << " repeats the frame before";
            previous = pixels;
        }
        SDL_FreeSurface(texture);
    }
}

// Gathers six bits per digit and puts out a byte as soon as eight are there. For "TW" the digits
// are 19 and 22, so value is 1238 with 12 bits; 1238 >> 4 is 77, the letter M, and 4 bits wait for
// the next digit.
std::string unbase64(const std::string& text) {
    std::string out;
    int bits = 0, value = 0;
    for (char c : text) {
        const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        const char* at = std::strchr(digits, c);
        // Line breaks and the = padding are skipped. The zero check is needed because strchr also
        // finds the string's terminator.
        if (!at || c == 0) continue;
        value = value << 6 | int(at - digits), bits += 6;
        if (bits >= 8) out += char((value >> (bits -= 8)) & 0xff);
    }
    return out;
}

std::string gunzip(const std::string& data) {
    z_stream z{};
    // 15 is the largest window and the added 16 makes zlib accept a gzip wrapper only, so a plain
    // zlib stream fails here.
    inflateInit2(&z, 15 + 16);
    // All output must fit in this 1 MiB, since inflate is called once with Z_FINISH.
    std::string out(1 << 20, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = uInt(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    const int rc = inflate(&z, Z_FINISH);
    out.resize(z.total_out);
    inflateEnd(&z);
    // A damaged, cut short or too large stream gives an empty string rather than half a picture.
    return rc == Z_STREAM_END ? out : "";
}

TEST(Particle, EmbeddedTextureIsAGzippedPng) {
    const auto products = makeParticle(rowOf("p/fx.plist\t-\tparticle\t-\tembedded; rainbow"), false);
    ASSERT_EQ(products.size(), 1u);  // no texture file: it is inside
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(products[0].bytes.c_str()));
    auto d = dictOf(doc.child("plist").child("dict"));
    // The name must be filled in even though the pixels are inside the plist.
    EXPECT_STRNE(d.at("textureFileName").text().get(), "");
    SDL_Surface* png = loadPng(gunzip(unbase64(d.at("textureImageData").text().get())));
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 64);
    SDL_FreeSurface(png);
}

TEST(Particle, ExternalTextureBesideTheFile) {
    const Row row = rowOf("p/fx.plist\t-\tparticle\t-\ttexture=p/spark.png");
    // The flag decides whether the texture comes along as a second product; the plist names it
    // either way.
    auto withTexture = makeParticle(row, true), without = makeParticle(row, false);
    EXPECT_EQ(withTexture.size(), 2u);
    SDL_Surface* texture = loadPng(productAt(withTexture, "p/spark.png").bytes);
    EXPECT_NE(texture, nullptr);
    SDL_FreeSurface(texture);
    ASSERT_EQ(without.size(), 1u);  // the texture is drawn by a row of its own
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(without[0].bytes.c_str()));
    auto d = dictOf(doc.child("plist").child("dict"));
    // Only the file name is stored, without the folder p/, because the texture lies beside the
    // plist.
    EXPECT_STREQ(d.at("textureFileName").text().get(), "spark.png");
    EXPECT_FALSE(d.count("textureImageData"));
}

TEST(Particle, BurstStaysVisibleWhenScreensSetLifeToZero) {
    const auto products = makeParticle(rowOf("fx.plist\t-\tparticle\tgold\tembedded"), false);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(products[0].bytes.c_str()));
    auto d = dictOf(doc.child("plist").child("dict"));
    for (const char* key : {"maxParticles", "angle", "angleVariance", "duration", "blendFuncSource", "blendFuncDestination",
                            "startColorRed", "startColorVarianceAlpha", "finishColorBlue", "finishColorVarianceRed",
                            "startParticleSize", "startParticleSizeVariance", "finishParticleSize", "finishParticleSizeVariance",
                            "sourcePositionx", "sourcePositionVariancey", "emitterType", "speed", "speedVariance", "gravityx",
                            "gravityy", "radialAcceleration", "radialAccelVariance", "tangentialAcceleration",
                            "tangentialAccelVariance", "particleLifespan", "particleLifespanVariance", "rotationStart",
                            "rotationEndVariance", "maxRadius", "minRadius", "rotatePerSecond", "rotatePerSecondVariance"})
        EXPECT_TRUE(d.count(key)) << key;
    const float life = d.at("particleLifespan").text().as_float(), variance = d.at("particleLifespanVariance").text().as_float();
    EXPECT_GE(variance, 0.3f);                                            // life 0 plus the variance still lives a visible while
    EXPECT_GT(d.at("duration").text().as_float(), 0);                     // a burst, not an endless stream
    // maxParticles / life is the rate per second. With 200 particles living 0.5 s that is 400 a
    // second, or 40 in a 0.1 s burst.
    EXPECT_GE(d.at("maxParticles").text().as_float() / life * 0.1f, 20);  // even a 0.1 s burst sends out dozens
    EXPECT_NEAR(d.at("startColorRed").text().as_float(), 1.0f, 0.01f);
}

// Reads n bytes as a little-endian number, starting from the last and highest one: 22 56 00 00 in
// hex gives 0x5622, which is 22050.
std::uint32_t le(const std::string& b, std::size_t at, int n) {
    std::uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
    return v;
}

TEST(Sound, WavIsMono16BitPcmOfItsLength) {
    const auto wav = makeSound(rowOf("sounds/Yummy.wav\t0.7s\tsound\t-\ttimbre=voice; cheerful \"Yummy!\"")).bytes;
    // The header takes 44 bytes, so anything longer holds samples.
    ASSERT_GT(wav.size(), 44u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(le(wav, 20, 2), 1u);  // PCM
    EXPECT_EQ(le(wav, 22, 2), 1u);  // mono
    EXPECT_EQ(le(wav, 24, 4), std::uint32_t(kSampleRate));
    EXPECT_EQ(le(wav, 34, 2), 16u);
    // The data size in bytes: 0.7 s is 15435 samples of two bytes, 30870. The spoken word must not
    // change the length the row asks for.
    EXPECT_EQ(le(wav, 40, 4), std::uint32_t(std::lround(0.7 * kSampleRate)) * 2);
    // The RIFF size leaves out the first 8 bytes, its own tag and the size field.
    EXPECT_EQ(le(wav, 4, 4), wav.size() - 8);
}

TEST(Sound, Mp3IsRealMp3WithNoVaryingTags) {
    const Row row = rowOf("sounds/Eeeeeh !!!.mp3\t1.2s\tsound\t-\ttimbre=cry; a wail");
    const auto mp3 = makeSound(row).bytes;
    ASSERT_GT(mp3.size(), 100u);
    EXPECT_NE(mp3.substr(0, 4), "RIFF");
    EXPECT_NE(mp3.substr(0, 3), "ID3");
    EXPECT_EQ(static_cast<unsigned char>(mp3[0]), 0xFF);  // an MPEG frame starts right away
    // With the 0xFF before it, these three set bits complete the 11-bit sync that opens an MPEG
    // frame.
    EXPECT_EQ(static_cast<unsigned char>(mp3[1]) & 0xE0, 0xE0);
    // No Xing/Info frame first (it carries sizes and a CRC of the encode) and no ID3 tag last.
    for (const char* tag : {"Xing", "Info"}) EXPECT_EQ(mp3.substr(0, 512).find(tag), std::string::npos) << tag;
    // An ID3v1 tag is the last 128 bytes of a file and starts with TAG.
    EXPECT_NE(mp3.substr(mp3.size() - 128, 3), "TAG");
    // Encoding the same row again must give the same bytes.
    EXPECT_EQ(makeSound(row).bytes, mp3);
}

TEST(Sound, TimbresAndPathsSoundDifferent) {
    auto samples = [](const std::string& line) { return synthesize(rowOf(line)); };
    const auto click = samples("a.wav\t0.5s\tsound\t-\ttimbre=click");
    const auto chime = samples("a.wav\t0.5s\tsound\t-\ttimbre=chime");
    EXPECT_NE(click, chime);
    // These rows differ only in their path, which is enough to change the voice's samples.
    EXPECT_NE(samples("a.wav\t0.7s\tsound\t-\ttimbre=voice \"Wow!\""), samples("b.wav\t0.7s\tsound\t-\ttimbre=voice \"Wow!\""));
    for (const auto& s : {click, chime}) {  // as loud as every other effect, and never clipped
        EXPECT_NEAR(loudnessDb(s), kEffectLoudnessDb, 0.5f);
        EXPECT_LE(peakDb(s), kCeilingDb);
    }
    // A loop is not faded at its ends: they join.
    const auto loop = samples("m.wav\t4s\tsound\t-\ttimbre=music-loop");
    EXPECT_EQ(loop.size(), std::size_t(4 * kSampleRate));  // exactly its length, so it repeats in time
    // A fade-in would start from silence, so a first sample other than zero shows there is none.
    EXPECT_NE(loop.front(), 0.0f);
}

}  // namespace
