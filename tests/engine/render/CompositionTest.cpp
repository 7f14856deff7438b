/*
 * Builds a small scene of overlapping squares and checks, point by point, which of them show when
 * the scene is drawn whole, when one node's subtree is drawn alone, and when just what comes after
 * that node is drawn. The fixture lays out the squares and holds the composer, and the tests read
 * its pictures through opaqueAt. The last test needs no scene: it checks the pixel-region helpers
 * on a tiny picture filled by hand.
 */
#include <gtest/gtest.h>

#include "engine/render/ImageRegion.h"
#include "engine/scene/Composition.h"
#include "engine/scene/Sprite.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// The anchor is the lower-left corner, so box.origin is where that corner lands in the parent's
// own coordinates, not the layer's.
Sprite* square(Node* parent, const char* name, Rect box, int z = 0) {
    Sprite* s = Sprite::create();
    s->setTextureRect(Rect(0, 0, box.size.width, box.size.height));
    s->setAnchorPoint(Vec2(0, 0));
    s->setPosition(box.origin);
    s->setName(name);
    parent->addChild(s, z);
    return s;
}

bool opaqueAt(const Image& image, float x, float y) { return alphaAt(image, Vec2(x, y)) > kOpaqueAlpha; }

// Three squares in a row, each overlapping the next; the middle one carries
// a child drawn under it (z -1) and one over it.
class Composition : public EngineTest {
protected:
    // On the layer, back, middle and top span x 0..40, 30..70 and 60..100, all at y 0..40. The
    // children are placed relative to middle's corner at (30, 0), so under covers x 10..20 and
    // over x 80..90, both at y 50..60, clear of the three squares.
    void SetUp() override {
        EngineTest::SetUp();
        layer = runLayer();
        back = square(layer, "back", Rect(0, 0, 40, 40));
        middle = square(layer, "middle", Rect(30, 0, 40, 40), 1);
        under = square(middle, "under", Rect(-20, 50, 10, 10), -1);
        over = square(middle, "over", Rect(50, 50, 10, 10), 1);
        top = square(layer, "top", Rect(60, 0, 40, 40), 2);
        root = layer->getParent();
        composer = std::make_unique<Composer>(Size(128, 128));
    }
    void TearDown() override {
        // Let go here because the fixture's members are destroyed only after TearDown, when the
        // engine has already been taken down.
        composer.reset();
        EngineTest::TearDown();
    }
    Layer* layer = nullptr;
    Sprite *back = nullptr, *middle = nullptr, *under = nullptr, *over = nullptr, *top = nullptr;
    Node* root = nullptr;
    std::unique_ptr<Composer> composer;
};

TEST_F(Composition, SubtreeAndAboveSplitTheFrameAtANodeInDrawOrder) {
    const std::optional<Image> whole = composer->frame(root), alone = composer->subtree(root, middle),
                               over_ = composer->above(root, middle);
    ASSERT_TRUE(whole && alone && over_);
    struct Case {
        Vec2 at;
        bool inWhole, inSubtree, inAbove;
        const char* what;
    };
    // The points follow from the layout: x 45 is past back's edge at 40 and before top's at 60, so
    // it shows middle alone, while x 65 lies in both middle and top and is opaque in all three
    // pictures.
    const Case cases[] = {
        {{5, 5}, true, false, false, "the square drawn before it"},
        {{45, 5}, true, true, false, "the node itself"},
        {{15, 55}, true, true, false, "its child under it, drawn before it but in its subtree"},
        {{85, 55}, true, true, false, "its child over it"},
        {{65, 5}, true, true, true, "where the next square overlaps it"},
        {{95, 5}, true, false, true, "the next square alone"},
        {{120, 120}, false, false, false, "where nothing is drawn stays transparent"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(opaqueAt(*whole, c.at.x, c.at.y), c.inWhole) << c.what;
        EXPECT_EQ(opaqueAt(*alone, c.at.x, c.at.y), c.inSubtree) << c.what;
        EXPECT_EQ(opaqueAt(*over_, c.at.x, c.at.y), c.inAbove) << c.what;
    }
}

TEST_F(Composition, AHiddenNodeHasNothingAboveItAndTheNextFrameIsWholeAgain) {
    // The square named top is still visible and would be drawn after middle, yet the count must be
    // 0: a node that is not drawn gives no point from which "above" could start.
    middle->setVisible(false);
    const std::optional<Image> nothing = composer->above(root, middle);
    ASSERT_TRUE(nothing);
    EXPECT_EQ(countOpaque(*nothing, pixelsOf(*nothing, Rect(0, 0, 128, 128))), 0);
    EXPECT_FALSE(isDrawn(over)) << "a hidden parent hides its children";
    middle->setVisible(true);
    const std::optional<Image> whole = composer->frame(root);
    ASSERT_TRUE(whole);
    // (5, 5) lies on back, which is drawn before middle, so it would be missing if the skipping
    // done for above() carried over into this frame.
    EXPECT_TRUE(opaqueAt(*whole, 5, 5)) << "a composition leaves the context keeping every quad";
    EXPECT_TRUE(isDrawn(over));
}

TEST_F(Composition, DrawOrderListsChildrenBelowZeroBeforeTheirParent) {
    std::vector<std::string> names;
    for (Node* node : drawOrder(layer)) names.push_back(node->getName());
    // The empty name is the layer, which was never given one. It leads because none of its own
    // children has a negative z.
    EXPECT_EQ(names, (std::vector<std::string>{"", "back", "under", "middle", "over", "top"}));
}

TEST(ImageRegion, RegionsFlipToRowsAndMeasureOpacityChangesAndTops) {
    // 4 x 4, opaque only in the top-left 2 x 2 (design y 2..4).
    Image picture{4, 4, std::vector<uint8_t>(64, 0)};
    // Rows are stored from the top, so rows 0 and 1 are design y 2..4. Just the alpha byte, the
    // fourth of each pixel, is set.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) picture.rgba[static_cast<size_t>((y * 4 + x) * 4 + 3)] = 255;
    const PixelRect all = pixelsOf(picture, Rect(-10, -10, 100, 100));
    EXPECT_EQ(all, (PixelRect{0, 0, 4, 4})) << "clipped to the picture";
    EXPECT_EQ(pixelsOf(picture, Rect(0, 0, 2, 1)), (PixelRect{0, 3, 2, 1})) << "design y 0 is the bottom row";
    EXPECT_EQ(pixelCount(pixelsOf(picture, Rect(10, 10, 5, 5))), 0);
    EXPECT_EQ(countOpaque(picture, all), 4);
    EXPECT_EQ(countOpaque(picture, pixelsOf(picture, Rect(0, 0, 4, 2))), 0);
    // Column 1 is opaque from row 0 down, and the upper edge of row 0 is design y 4. Column 3 has
    // no opaque pixel, so there is no top to give.
    EXPECT_EQ(topOpaque(picture, pixelsOf(picture, Rect(1, 0, 1, 4))), 4.0f);
    EXPECT_FALSE(topOpaque(picture, pixelsOf(picture, Rect(3, 0, 1, 4))));
    EXPECT_EQ(alphaAt(picture, Vec2(0.5f, 3.5f)), 255);
    EXPECT_EQ(alphaAt(picture, Vec2(-1, 0)), 0);

    Image changed = picture;
    changed.rgba[0] = 200;   // top-left pixel, under the mask
    changed.rgba[60] = 200;  // bottom-right pixel, outside it
    changed.rgba[4] = 20;    // a change too small to count
    // Of the three changed pixels one counts: the first differs by 200, the second by 20, which is
    // under the limit of 30, and the last is transparent in the mask.
    EXPECT_EQ(countChangedUnder(picture, picture, changed, all, 30), 1);
    // The edits touched red bytes, not alpha, so the same four pixels are opaque in both.
    EXPECT_EQ(countOpaqueInBoth(picture, changed, all), 4);
}

}  // namespace
