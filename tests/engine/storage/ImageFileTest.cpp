/*
 * Checks that pictures are read and written exactly, that broken ones are refused with one log
 * line, and that a header's claimed size is checked before memory is taken for it. Small pictures
 * are built in memory, saved with SDL_image or savePng, and read back through decodeImageFile,
 * decodeImageData or readImageHeader. An indexed PNG is put together by hand, chunk by chunk. The
 * hostile helpers supply headers that claim sizes of the test's choosing.
 */
#include <cstdlib>
#include <memory>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include "StorageTestSupport.h"
#include "engine/storage/Compression.h"
#include "engine/storage/ImageFile.h"
#include "support/HostilePictures.h"

namespace {

using engine::decodeImageData;
using engine::decodeImageFile;
using engine::Image;

// SDL surfaces must go back through SDL_FreeSurface; the default deleter of unique_ptr would call
// delete on them.
struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// A 3 x 2 picture, no two pixels alike, one half transparent, one clear.
Image smallPicture() {
    // Rows from the top, four bytes a pixel: 3 * 2 * 4 = 24. The last two pixels have alpha 0 and
    // 1 but strong colours, so multiplying by alpha anywhere on the way would lose them.
    return {3, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 10, 20, 30, 128, 200, 100, 50, 0, 255, 255, 255, 1}};
}

// A surface whose top half is red and bottom half blue, for JPEG, which keeps
// colours only roughly.
SurfacePtr twoBands(int width, int height) {
    // RGBA32 means the bytes lie in the order R, G, B, A on any machine.
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    // An odd height gives its extra row to the bottom band, so the two always cover the surface.
    SDL_Rect top{0, 0, width, height / 2}, bottom{0, height / 2, width, height - height / 2};
    SDL_FillRect(surface.get(), &top, SDL_MapRGBA(surface->format, 220, 20, 20, 255));
    SDL_FillRect(surface.get(), &bottom, SDL_MapRGBA(surface->format, 20, 20, 220, 255));
    return surface;
}

// Appends one PNG chunk: the length of the data alone, the four-letter type, the data, then a CRC
// over type and data together. That is why the two are joined in one buffer first. The type must
// have four characters.
void appendChunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
    // PNG stores its numbers with the highest byte first: 3 becomes 0, 0, 0, 3.
    auto appendWord = [&](uint32_t word) {
        for (int shift = 24; shift >= 0; shift -= 8)
            png.push_back(static_cast<uint8_t>(word >> shift));
    };
    std::vector<uint8_t> typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    appendWord(static_cast<uint32_t>(data.size()));
    png.insert(png.end(), typed.begin(), typed.end());
    appendWord(static_cast<uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
}

// What palette-reducing packers write: a 3 x 1 indexed PNG whose first two
// palette entries carry alpha in a tRNS chunk.
std::vector<uint8_t> palettePng() {
    const std::vector<uint8_t> rows = {0, 0, 1, 2};  // filter byte, then one index a pixel
    std::vector<uint8_t> packed(compressBound(static_cast<uLong>(rows.size())));
    // size is the room on the way in and the packed length on the way out.
    uLongf size = static_cast<uLongf>(packed.size());
    compress(packed.data(), &size, rows.data(), static_cast<uLong>(rows.size()));
    packed.resize(size);
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 3 wide, 1 high, 8 bits an index, colour type 3 for a palette; the remaining zeros are the
    // standard compression and filter methods and no interlacing.
    appendChunk(png, "IHDR", {0, 0, 0, 3, 0, 0, 0, 1, 8, 3, 0, 0, 0});
    appendChunk(png, "PLTE", {255, 0, 0, 0, 255, 0, 0, 0, 255});
    // Shorter than the palette on purpose: the PNG standard makes entries without a value opaque,
    // so the third keeps alpha 255. The chunk must stand after PLTE and before IDAT.
    appendChunk(png, "tRNS", {0, 128});
    appendChunk(png, "IDAT", packed);
    appendChunk(png, "IEND", {});
    return png;
}

class ImageFileTest : public storage_test::StorageTest {};

TEST_F(ImageFileTest, DecodesAPngExactlyWithStraightAlpha) {
    const Image picture = smallPicture();
    // The surface borrows the picture's bytes and does not copy them, so the picture must outlive
    // it. The cast is there because SDL takes a pointer to non-const data.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(picture.rgba.data()), picture.width, picture.height, 32,
        picture.width * 4, SDL_PIXELFORMAT_ABGR8888));
    ASSERT_TRUE(surface);
    const std::string path = writable.str() + "small picture.png";
    ASSERT_EQ(IMG_SavePNG(surface.get(), path.c_str()), 0) << IMG_GetError();

    const auto fromFile = decodeImageFile(path);
    ASSERT_TRUE(fromFile.has_value());
    EXPECT_EQ(fromFile->width, 3);
    EXPECT_EQ(fromFile->height, 2);
    EXPECT_EQ(fromFile->rgba, picture.rgba);

    const auto fromMemory = decodeImageData(engine::FileUtils::getInstance().getDataFromFile(path));
    ASSERT_TRUE(fromMemory.has_value());
    EXPECT_EQ(fromMemory->rgba, picture.rgba);
    // Nothing here should have needed a window.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

TEST_F(ImageFileTest, KeepsThePaletteAlphaOfAnIndexedPng) {
    const auto image = decodeImageData(palettePng());
    ASSERT_TRUE(image.has_value());
    // Index 0 gives red with alpha 0, index 1 green with 128, and index 2 blue, opaque because
    // tRNS has no third value.
    EXPECT_EQ(image->rgba, (std::vector<uint8_t>{255, 0, 0, 0, 0, 255, 0, 128, 0, 0, 255, 255}));
}

TEST_F(ImageFileTest, DecodesAJpegTopRowFirst) {
    SurfacePtr surface = twoBands(16, 16);
    const std::string path = writable.str() + "bands.jpg";
    ASSERT_EQ(IMG_SaveJPG(surface.get(), path.c_str(), 95), 0) << IMG_GetError();

    const auto image = decodeImageFile(path);
    ASSERT_TRUE(image.has_value());
    ASSERT_EQ(image->width, 16);
    ASSERT_EQ(image->height, 16);
    // Byte offset of a pixel in rows 16 wide: (8, 2) is at (2 * 16 + 8) * 4 = 160.
    auto pixel = [&](int x, int y) { return &image->rgba[static_cast<size_t>((y * 16 + x) * 4)]; };
    // JPEG may shift each colour a little, so each channel may be off by up to 15; alpha must be
    // exactly 255, as JPEG has none.
    auto near = [](const uint8_t* p, int r, int g, int b) {
        return std::abs(p[0] - r) < 16 && std::abs(p[1] - g) < 16 && std::abs(p[2] - b) < 16 &&
               p[3] == 255;
    };
    // Rows 2 and 13 lie well away from the edge between the bands at row 8, where JPEG blurs most.
    // A picture read upside down would swap the two colours.
    EXPECT_TRUE(near(pixel(8, 2), 220, 20, 20));
    EXPECT_TRUE(near(pixel(8, 13), 20, 20, 220));
}

TEST_F(ImageFileTest, DecodesThePackersSheetFromTheSearchPath) {
    // The sheet is then asked for by its bare name, so this also covers decodeImageFile looking
    // through the search paths.
    engine::FileUtils::getInstance().addSearchPath(STORK_TESTDATA_DIR);
    const auto sheet = decodeImageFile("packed-sheet.png");
    ASSERT_TRUE(sheet.has_value());
    EXPECT_EQ(sheet->width, 122);
    EXPECT_EQ(sheet->height, 127);
    EXPECT_EQ(sheet->rgba[3], 0);  // trimmed frames leave the corner clear
}

TEST_F(ImageFileTest, SavesPngWithAlpha) {
    const std::string path = writable.str() + "starDiva.png";
    ASSERT_TRUE(engine::savePng(smallPicture(), path));
    const auto image = decodeImageFile(path);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->rgba, smallPicture().rgba);
    // Noise, an odd width and every byte value: what the row filter must undo
    // exactly; and more than one 64 KB step of the packed output.
    Image noise{181, 123, std::vector<uint8_t>(181 * 123 * 4)};
    uint32_t seed = 12345;
    // The unsigned product wraps, which is well defined. The shift takes higher bits because the
    // low ones of such a generator repeat soon: the lowest eight come round every 256 steps.
    for (uint8_t& byte : noise.rgba) byte = static_cast<uint8_t>((seed = seed * 1103515245u + 12345u) >> 16);
    ASSERT_TRUE(engine::savePng(noise, path));
    const auto noisy = decodeImageFile(path);
    ASSERT_TRUE(noisy.has_value());
    EXPECT_EQ(noisy->width, 181);
    EXPECT_EQ(noisy->rgba, noise.rgba);

    LogCapture log;
    Image mismatched = smallPicture();
    // 23 bytes for a picture that needs 24: savePng has to compare the size with the data before
    // it reads the rows.
    mismatched.rgba.pop_back();
    EXPECT_FALSE(engine::savePng(mismatched, path));
    EXPECT_FALSE(engine::savePng(Image{}, path));
    EXPECT_FALSE(engine::savePng(smallPicture(), writable.str() + "no such folder/x.png"));
    // One line for each refusal: mismatched data, an empty picture, a folder that does not exist.
    EXPECT_EQ(log.lines.size(), 3u);
}

TEST_F(ImageFileTest, BadFilesGiveNothingAndOneLineNamingThem) {
    const std::string png = writable.str() + "whole.png";
    ASSERT_TRUE(engine::savePng(smallPicture(), png));
    const std::string whole = storage_test::readFile(png);
    // Found by the fuzzer: a chunk that runs past the end, which the decoder read for ever.
    const std::optional<std::vector<uint8_t>> loops = engine::base64Decode(
        "iVBORw0KGgoAAAANSUhEUgAAAWgAAAA8CAYAAABLjSCAAAAAwXRSTlNJREFUeJzt2bENwkAQBMDFOU24IHfwDeB6oIHvgIK+CRpw"
        "8kYmQiQ8EjPRnXTBRptcAgAAAAAAAAAAAAAAAAAAwJed9uE+z1BMVEXXJCXJeVwcgL/2SFKX1takF3Qv58sSAAAAAElFTkSuQmCC");
    // Without this check a typing slip in the text above would leave the case below with nothing
    // to test.
    ASSERT_TRUE(loops.has_value());
    const std::string runsPastTheEnd(loops->begin(), loops->end());
    const std::pair<std::string, std::string> cases[] = {
        {"truncated.png", whole.substr(0, whole.size() / 2)},
        {"runs-past-the-end.png", runsPastTheEnd},
        {"garbage.png", "this is not a picture at all"},
        {"empty.png", ""},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        const std::string path = writable.str() + name;
        storage_test::writeFile(path, bytes);
        // A new capture for each file, so exactly one line belongs to it. The count is an ASSERT
        // because the next check reads lines[0].
        LogCapture log;
        EXPECT_FALSE(decodeImageFile(path).has_value());
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(path), std::string::npos) << log.lines[0];
    }
    LogCapture log;
    // A name that is found nowhere has no full path to report, so the line must hold the name as
    // it was asked for.
    EXPECT_FALSE(decodeImageFile("checkup scene/missing.png").has_value());
    EXPECT_EQ(log.countContaining("checkup scene/missing.png"), 1u);
}

TEST_F(ImageFileTest, ReadsTheSizeFromAPngOrJpegHeaderAndRefusesAnythingElse) {
    const std::string png = writable.str() + "whole.png";
    ASSERT_TRUE(engine::savePng(smallPicture(), png));
    const std::string whole = storage_test::readFile(png);
    const std::string jpeg = writable.str() + "bands.jpg";
    ASSERT_EQ(IMG_SaveJPG(twoBands(16, 8).get(), jpeg.c_str(), 95), 0) << IMG_GetError();
    auto bytes = [](const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); };

    const struct {
        const char* name;
        std::string text;
        engine::ImageFormat format;
        int width, height;
        // Whether the data ends as its format should, told for PNG only: losing the last byte
        // turns it false while the size can still be read. The complete JPEG gives false too, so
        // false alone does not mean a broken file.
        bool endsWhole;
    } kRead[] = {
        {"a png", whole, engine::ImageFormat::Png, 3, 2, true},
        {"a png cut by one byte", whole.substr(0, whole.size() - 1), engine::ImageFormat::Png, 3, 2, false},
        {"a jpeg", storage_test::readFile(jpeg), engine::ImageFormat::Jpeg, 16, 8, false},
    };
    for (const auto& c : kRead) {
        SCOPED_TRACE(c.name);
        const auto header = engine::readImageHeader(bytes(c.text));
        ASSERT_TRUE(header.has_value());
        EXPECT_EQ(header->format, c.format);
        EXPECT_EQ(header->width, c.width);
        EXPECT_EQ(header->height, c.height);
        EXPECT_EQ(header->endsWhole, c.endsWhole);
    }

    std::string noWidth = whole, tooWide = whole;
    // The width starts at byte 16, after the 8-byte signature and the chunk's 4-byte length and
    // 4-byte type, highest byte first. Four zeros make it 0; 0x80 in the first byte turns 3 into
    // 0x80000003, above the 2^31-1 that PNG allows.
    noWidth.replace(16, 4, std::string(4, '\0'));
    tooWide[16] = static_cast<char>(0x80);
    const std::string jpegText = storage_test::readFile(jpeg);
    const std::pair<const char*, std::string> refused[] = {
        {"a png cut in its header", whole.substr(0, 20)},
        {"not a picture", "this is not a picture at all, not even a little of one"},
        {"empty", ""},
        {"no width", noWidth},
        {"wider than the format allows", tooWide},
        {"a jpeg cut before its frame header", jpegText.substr(0, 30)},
    };
    for (const auto& [name, text] : refused) EXPECT_FALSE(engine::readImageHeader(bytes(text)).has_value()) << name;
}

// The size a header claims is checked before the decoder allocates by it:
// a side over the budget is refused with one line, a side at it is decoded.
TEST_F(ImageFileTest, AHeaderOverTheBudgetIsRefusedBeforeAnyPixelIsAllocated) {
    // refused means refused for its size. The row at the budget is not decoded either, but its log
    // line must give another reason. 4096 passes the default budget and 4097 does not, in width or
    // in height.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        int budget;
        bool refused;
    } kCases[] = {
        {"png 65535", hostile::pngClaiming(65535, 65535), engine::kLargestPictureSide, true},
        {"png 2^31-1 wide", hostile::pngClaiming(0x7fffffff, 1), engine::kLargestPictureSide, true},
        {"png tall", hostile::pngClaiming(2, 4097), engine::kLargestPictureSide, true},
        {"png at the budget", hostile::pngClaiming(4096, 4096), engine::kLargestPictureSide, false},
        {"png over a smaller budget", hostile::pngClaiming(2049, 16), 2048, true},
        {"jpeg 65535", hostile::jpegClaiming(65535, 65535), engine::kLargestPictureSide, true},
        {"jpeg wide", hostile::jpegClaiming(4097, 16), engine::kLargestPictureSide, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        // Set up before the decoder runs, so that it sees what the decoder allocates.
        hostile::LargestSdlAllocation allocations;
        EXPECT_FALSE(decodeImageData(c.bytes, c.name, c.budget).has_value());
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(c.name), std::string::npos) << log.lines[0];
        // Compares both ways: the size message must be there when refused is true and must be
        // absent when it is false.
        EXPECT_EQ(log.lines[0].find("more than the " + std::to_string(c.budget) + " a side") != std::string::npos,
                  c.refused)
            << log.lines[0];
        // At 65535 a side the pixels alone would take about 17 GB, so staying under 1 MB shows
        // that the claim was checked first. The row at the budget gets past that check and may
        // allocate its 64 MB.
        if (c.refused) {
            EXPECT_LT(allocations.bytes(), 1u << 20);
        }
    }
    // A side equal to the budget is allowed: 2 x 2 with a budget of 2 decodes.
    const auto atTheBudget = decodeImageData(hostile::pngClaiming(2, 2), "2 x 2", 2);
    ASSERT_TRUE(atTheBudget.has_value());
    EXPECT_EQ(atTheBudget->width, 2);
}

}  // namespace
