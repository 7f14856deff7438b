/*
 * Draws nodes into off-screen textures, reads the pixels back and checks where they landed, mostly
 * by measuring the box of opaque pixels. Render targets here have one pixel to a point, so
 * expected boxes can be written in the nodes' own coordinates, with y counted from the bottom. The
 * scaled case is checked without drawing, by asking the draw context of a larger surface to
 * convert a rectangle.
 */
#include <optional>

#include <gtest/gtest.h>

#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/ImageFile.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Image rows run from the top, so y is flipped: in a picture 32 high, 0 from the bottom is row 31.
// The position must lie inside the picture, as nothing is clipped here.
uint8_t alphaAt(const Image& image, int x, int yFromBottom) {
    const int y = image.height - 1 - yFromBottom;
    return image.rgba[(static_cast<size_t>(y) * image.width + x) * 4 + 3];
}

// The pointer leads to four bytes, RGBA, inside the image's own buffer, so it holds only as long
// as that image lives unchanged.
const uint8_t* pixelAt(const Image& image, int x, int yFromBottom) {
    const int y = image.height - 1 - yFromBottom;
    return &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
}

// The box of pixels with some alpha.
Rect opaqueExtent(const Image& image) {
    // The bounds start inside out so that the first pixel found sets all four, and maxX still at
    // -1 means none was. Alpha must exceed 128 to count, which leaves out faint edge pixels.
    int minX = image.width, maxX = -1, minY = image.height, maxY = -1;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (alphaAt(image, x, y) > 128) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    if (maxX < 0) return {};
    // Both ends are included, hence the + 1: columns 5 to 24 are 20 wide.
    return Rect(static_cast<float>(minX), static_cast<float>(minY), static_cast<float>(maxX - minX + 1),
                static_cast<float>(maxY - minY + 1));
}

class Drawing : public EngineTest {
protected:
    // Draws node alone into a fresh transparent texture of w x h points.
    Image render(Node* node, int w, int h) {
        RenderTexture* rt = RenderTexture::create(w, h);
        EXPECT_NE(rt, nullptr);
        rt->begin();
        // The node is visited directly, without a scene, so its position is measured from the
        // texture's lower-left corner.
        node->visit();
        rt->end();
        std::optional<Image> image = rt->readPixels();
        EXPECT_TRUE(image.has_value());
        // A failed read has already marked the test as failed. The empty image lets the caller
        // carry on, and opaqueExtent gives an empty box for it.
        return image ? *image : Image{};
    }
};

TEST_F(Drawing, PackedSheetFramesHaveTheirSourceSizesAndTheRotatedOneDrawsUpright) {
    ASSERT_EQ(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("packed-sheet.plist"), 5);
    struct Case {
        const char* name;
        Size size;
    };
    // Apart from the square blob2, the sizes have unequal sides, so a frame left lying on its side
    // would show: blob4 would measure about 17 x 33 instead of 33 x 17.
    const Case cases[] = {{"blob1.png", {40, 30}}, {"blob2.png", {64, 64}}, {"blob3.png", {20, 50}}, {"blob4.png", {33, 17}}, {"blob5.png", {80, 10}}};
    for (const Case& c : cases) {
        SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(c.name);
        ASSERT_NE(frame, nullptr) << c.name;
        EXPECT_EQ(frame->originalSize(), c.size) << c.name;
        Sprite* sprite = Sprite::createWithSpriteFrame(frame);
        EXPECT_EQ(sprite->getContentSize(), c.size) << c.name;
        // Each blob is an ellipse filling its source box less the one-pixel trim.
        sprite->setPosition(50, 50);
        // The texture is large enough for the widest blob, 80 points about x 50, so the target's
        // edge cuts nothing off the measurement.
        const Rect drawn = opaqueExtent(render(sprite, 100, 100));
        // The trim takes one pixel from each side, so blob1, 40 wide, should measure about 38, and
        // 36 to 40 passes.
        EXPECT_NEAR(drawn.size.width, c.size.width - 2, 2) << c.name << " is upright and not squashed";
        EXPECT_NEAR(drawn.size.height, c.size.height - 2, 2) << c.name;
        EXPECT_NEAR(drawn.midX(), 50, 1.5) << c.name;
        EXPECT_NEAR(drawn.midY(), 50, 1.5) << c.name;
    }
    // Without a rotated frame in the sheet the checks above would say nothing about turning one
    // upright.
    EXPECT_TRUE(SpriteFrameCache::getInstance()->spriteFrameByName("blob4.png")->isRotated());
}

TEST_F(Drawing, RenderTextureKeepsTransparencyWhereNothingWasDrawnAndSavesItAsPng) {
    Sprite* square = Sprite::create();
    square->setTextureRect(Rect(0, 0, 20, 10));
    square->setColor(Color3B{255, 0, 0});
    square->setAnchorPoint(Vec2(0, 0));
    square->setPosition(5, 5);
    RenderTexture* rt = RenderTexture::create(64, 32);
    rt->begin();
    square->visit();
    rt->end();
    const std::string path = host->writablePath() + "shot.png";
    ASSERT_TRUE(rt->saveToFile(path));

    // Checking the decoded file rather than the texture covers the saving too: rows written upside
    // down would move the box away from y 5.
    std::optional<Image> saved = decodeImageFile(path);
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->width, 64);
    ASSERT_EQ(saved->height, 32);
    EXPECT_EQ(alphaAt(*saved, 0, 0), 0) << "untouched pixels stay transparent";
    EXPECT_EQ(alphaAt(*saved, 63, 31), 0);
    // (10, 8) lies well inside the square, which covers x 5..25 and y 5..15.
    const uint8_t* inside = pixelAt(*saved, 10, 8);
    EXPECT_EQ(inside[0], 255);
    EXPECT_EQ(inside[3], 255);
    EXPECT_EQ(opaqueExtent(*saved), Rect(5, 5, 20, 10)) << "lower-left origin, point for pixel";
}

TEST_F(Drawing, ScissorClipsANodeAndItsChildrenToAWindowRectangle) {
    Node* clipped = Node::create();
    // The rectangle is set on the parent, which draws nothing itself. The sprite would fill the
    // whole texture, so the box that remains is the work of the clip alone.
    clipped->setScissorRect(Rect(10, 20, 30, 15));
    Sprite* big = Sprite::create();
    big->setTextureRect(Rect(0, 0, 100, 100));
    big->setAnchorPoint(Vec2(0, 0));
    clipped->addChild(big);
    const Image image = render(clipped, 100, 100);
    EXPECT_EQ(opaqueExtent(image), Rect(10, 20, 30, 15));
}

TEST_F(Drawing, ScissorFollowsTheViewScaleOnAStretchedFrame) {
    host->newSurface(1280, 1920);
    DrawContext* context = DrawContext::current();
    ASSERT_NE(context, nullptr);
    context->beginFrame(Size(640, 960), Color4B{0, 0, 0, 255});
    // The ultrasound window of the game: (354, 603) to (654, 793) in design points.
    const PixelRect pixels = context->toPixels(Rect(354, 603, 300, 190));
    context->endFrame();
    // The surface has 2 pixels to a point, and pixel rows count from the top. The rectangle's
    // upper edge is at 603 + 190 = 793 points, or 1586 pixels from the bottom, which is row 1920 -
    // 1586 = 334.
    EXPECT_EQ(pixels, (PixelRect{708, 1920 - 1586, 600, 380}));
}

TEST_F(Drawing, OpacityBelongsToTheNodeAndVisibilityHidesTheSubtree) {
    Sprite* parent = Sprite::create();
    parent->setTextureRect(Rect(0, 0, 10, 10));
    parent->setAnchorPoint(Vec2(0, 0));
    parent->setOpacity(0);
    Sprite* child = Sprite::create();
    child->setTextureRect(Rect(0, 0, 10, 10));
    child->setAnchorPoint(Vec2(0, 0));
    child->setPosition(20, 0);
    parent->addChild(child);
    // Opacity handed down to the child would leave the box empty, and a parent still drawn would
    // make it start at x 0 instead of 20.
    EXPECT_EQ(opaqueExtent(render(parent, 40, 20)), Rect(20, 0, 10, 10)) << "the child keeps its own opacity";
    // The child's own flag stays set, so its absence comes from the parent. Rect() is what
    // opaqueExtent returns when it finds no pixel.
    parent->setVisible(false);
    EXPECT_EQ(opaqueExtent(render(parent, 40, 20)), Rect()) << "a hidden parent hides its child";
}

}  // namespace
