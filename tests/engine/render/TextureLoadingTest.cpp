// Pictures loaded at once (a window) or decoded when first drawn (runs that
// never draw): either way a sprite has its size at load, draws the same
// pixels, tells a broken file once and survives a lost surface.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/ImageFile.h"
#include "support/EngineFixture.h"
#include "support/HostilePictures.h"

using namespace engine;

namespace {

constexpr int kSide = 64;

class TextureLoading : public EngineTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        TextureCache::getInstance()->setDecodeWhenDrawn(decodedWhenDrawn());
    }
    bool decodedWhenDrawn() const { return GetParam(); }

    // A red square in the writable folder; its path is its texture's name.
    std::string redSquare(const std::string& name) {
        const std::string path = host->writablePath() + name;
        Image image{kSide, kSide, {}};
        for (int i = 0; i < kSide * kSide; ++i) image.rgba.insert(image.rgba.end(), {230, 10, 10, 255});
        EXPECT_TRUE(savePng(image, path));
        return path;
    }

    // The same square with its compressed pixels overwritten: header and end
    // still sound, so only decoding tells.
    std::string brokenSquare(const std::string& name) {
        const std::string path = redSquare(name);
        std::vector<uint8_t> bytes = FileUtils::getInstance().getDataFromFile(path);
        const size_t firstIdatByte = 8 + 25 + 8, iendBytes = 12;
        std::fill(bytes.begin() + firstIdatByte, bytes.end() - iendBytes - 4, uint8_t{0x55});
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    Sprite* showCentred(const std::string& file) {
        Scene* scene = Scene::create();
        Sprite* sprite = Sprite::create(file);
        sprite->setPosition({320, 480});
        scene->addChild(sprite);
        Director::getInstance()->runWithScene(scene);
        host->frame();
        return sprite;
    }

    // The screen's pixel at the middle of the window.
    std::vector<uint8_t> middlePixel() {
        const std::string shot = host->writablePath() + "shot.png";
        EXPECT_TRUE(host->screenshot(shot));
        std::optional<Image> image = decodeImageFile(shot);
        if (!image) return {};
        const auto at = image->rgba.begin() + (static_cast<ptrdiff_t>(image->height / 2) * image->width + image->width / 2) * 4;
        return {at, at + 4};
    }

    size_t linesNaming(const std::string& file) const {
        return static_cast<size_t>(std::count_if(host->logLines().begin(), host->logLines().end(),
                                                 [&](const std::string& line) { return line.find(file) != std::string::npos; }));
    }
};

const std::vector<uint8_t> kRed = {230, 10, 10, 255}, kBlack = {0, 0, 0, 255};

TEST_P(TextureLoading, APictureHasItsSizeAtLoadAndDrawsItsPixels) {
    Sprite* sprite = showCentred(redSquare("red.png"));
    EXPECT_EQ(sprite->getContentSize(), Size(kSide, kSide));
    EXPECT_EQ(sprite->getTexture()->hasPixels(), !decodedWhenDrawn());

    EXPECT_EQ(middlePixel(), kRed);
    EXPECT_TRUE(sprite->getTexture()->hasPixels());
    EXPECT_TRUE(host->logLines().empty());
}

TEST_P(TextureLoading, BrokenPixelsAreToldOnceAndDrawNothing) {
    const std::string file = brokenSquare("broken.png");
    Sprite* sprite = showCentred(file);
    // Loaded at once, the picture is refused; decoded when drawn, it is first taken on its header.
    EXPECT_EQ(linesNaming(file), decodedWhenDrawn() ? 0u : 1u);

    EXPECT_EQ(middlePixel(), kBlack);
    EXPECT_EQ(middlePixel(), kBlack);
    EXPECT_EQ(linesNaming(file), 1u) << "once, not once a frame";
    EXPECT_EQ(sprite->getTexture() != nullptr, decodedWhenDrawn());
}

// A few bytes whose header claims a picture no phone could hold: refused at
// load in either mode, with one line, before any pixel is allocated.
TEST_P(TextureLoading, AHeaderClaimingAHugePictureIsRefusedAtLoad) {
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } kClaims[] = {
        {"png 5000.png", hostile::pngClaiming(5000, 5000)},
        {"png 65535.png", hostile::pngClaiming(65535, 65535)},
        {"jpeg 5000.jpg", hostile::jpegClaiming(5000, 5000)},
    };
    for (const auto& claim : kClaims) {
        SCOPED_TRACE(claim.name);
        const std::string path = host->writablePath() + claim.name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(claim.bytes.data()), static_cast<std::streamsize>(claim.bytes.size()));
        host->clearRecords();
        hostile::LargestSdlAllocation allocations;
        Sprite* sprite = showCentred(path);
        EXPECT_EQ(sprite->getTexture(), nullptr);
        EXPECT_EQ(middlePixel(), kBlack);
        EXPECT_LT(allocations.bytes(), 16u << 20) << "a frame of the window, not the claim";
        EXPECT_EQ(linesNaming(path), 1u);
        EXPECT_TRUE(host->logged("pixels, more than the 4096 a side"));
    }
}

// Eight sprites of one broken picture, on every visit: one line. The file
// mended on disk loads; broken again, it is told again.
TEST_P(TextureLoading, ABrokenPictureIsToldOnceARunUntilItChanges) {
    const std::string file = host->writablePath() + "shared.png";
    std::ofstream(file) << "not a picture, used by every sprite of the screen";
    for (int visit = 0; visit < 3; ++visit) {
        Scene* scene = Scene::create();
        for (int i = 0; i < 8; ++i) scene->addChild(Sprite::create(file));
        Director::getInstance()->replaceScene(scene);
        host->frames(2);
        EXPECT_EQ(middlePixel(), kBlack);
    }
    EXPECT_EQ(linesNaming(file), 1u);

    std::filesystem::copy_file(redSquare("red.png"), file, std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(showCentred(file)->getContentSize(), Size(kSide, kSide));
    EXPECT_EQ(middlePixel(), kRed);
    EXPECT_EQ(linesNaming(file), 1u);

    TextureCache::getInstance()->removeAllTextures();
    std::ofstream(file) << "broken again, and longer than before";
    showCentred(file);
    showCentred(file);
    EXPECT_EQ(linesNaming(file), 2u);
}

TEST_P(TextureLoading, ANewSurfaceGetsEveryPictureBackWhetherDrawnOrNot) {
    Sprite* drawn = showCentred(redSquare("drawn.png"));
    EXPECT_EQ(middlePixel(), kRed);
    Sprite* notYet = Sprite::create(redSquare("not yet.png"));
    notYet->setPosition({320, 480});
    drawn->getParent()->addChild(notYet);

    host->newSurface(640, 960);
    EXPECT_EQ(middlePixel(), kRed);
    drawn->setVisible(false);
    EXPECT_EQ(middlePixel(), kRed);
    EXPECT_TRUE(host->logLines().empty());
}

// A picture with empty margins: the sprite's box is the whole picture, but
// what it draws is only the opaque part, known whether or not it was drawn.
TEST_P(TextureLoading, ASpriteKnowsWhereItsPictureDraws) {
    // 64 x 64, opaque from x 10 to 29 and from row 4 to 11 (rows top down); the
    // faintest pixels do not count.
    Image image{kSide, kSide, std::vector<uint8_t>(size_t{kSide} * kSide * 4, 0)};
    const auto paint = [&](int x, int y, uint8_t alpha) {
        uint8_t* at = &image.rgba[(static_cast<size_t>(y) * kSide + static_cast<size_t>(x)) * 4];
        at[0] = 200, at[3] = alpha;
    };
    for (int y = 4; y < 12; ++y)
        for (int x = 10; x < 30; ++x) paint(x, y, 255);
    paint(60, 60, 20);
    const std::string path = host->writablePath() + "margins.png";
    ASSERT_TRUE(savePng(image, path));

    const struct {
        const char* name;
        bool flipX, flipY;
        Rect drawn;
    } kCases[] = {
        {"as painted", false, false, {10, 52, 20, 8}},
        {"flipped across", true, false, {34, 52, 20, 8}},
        {"flipped up", false, true, {10, 4, 20, 8}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Sprite* sprite = Sprite::create(path);
        sprite->setFlippedX(c.flipX);
        sprite->setFlippedY(c.flipY);
        EXPECT_EQ(sprite->getContentSize(), Size(kSide, kSide));
        EXPECT_EQ(sprite->drawnBox(), c.drawn);
    }
    Texture* made = TextureCache::getInstance()->addImage(image, "made from pixels");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrame(SpriteFrame::create(made, Rect(0, 0, kSide, kSide)))->drawnBox(),
              Rect(10, 52, 20, 8));
    // Part of a texture: the texture's margins are not its own.
    EXPECT_EQ(Sprite::createWithSpriteFrame(SpriteFrame::create(made, Rect(0, 0, 32, 32)))->drawnBox(),
              Rect(0, 0, 32, 32));
    EXPECT_TRUE(host->logLines().empty());
}

INSTANTIATE_TEST_SUITE_P(Both, TextureLoading, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "WhenDrawn" : "AtLoad"; });

}  // namespace
