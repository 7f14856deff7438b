// What the draw context hands the renderer: a quad joins an earlier batch of
// its texture only when nothing drawn since comes near it, so that fewer
// texture changes draw the very same pixels; a quad drawn clear is left out.
#include <vector>

#include <gtest/gtest.h>

#include "bench/QuadRecorder.h"
#include "engine/base/RefPtr.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

constexpr Size kDesign(640, 960);

struct Square {
    TextureId texture;
    float x, size;  // lower-left corner at (x, 100), design points
    BlendMode blend = BlendMode::Alpha;
    uint8_t alpha = 255;
};

struct Batch {
    TextureId texture;
    size_t quads;
    bool operator==(const Batch&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Batch& b) { return out << b.texture << " x" << b.quads; }

// A renderer that gains nothing from fewer calls, as SDL's software one.
class InOrderRecorder : public QuadRecorder {
public:
    using QuadRecorder::QuadRecorder;
    bool joinsBatches() const override { return false; }
};

std::vector<Batch> batchesOf(const std::vector<Square>& squares, bool joining = true) {
    QuadRecorder joiner(640, 960);
    InOrderRecorder inOrder(640, 960);
    QuadRecorder& recorder = joining ? joiner : inOrder;
    DrawContext context(&recorder);
    context.beginFrame(kDesign, Color4B{0, 0, 0, 255});
    const Vec2 uv[4] = {};
    for (const Square& s : squares) {
        const Vec2 at(s.x, 100);
        const Vec2 corners[4] = {at + Vec2(0, s.size), at + Vec2(s.size, s.size), at + Vec2(s.size, 0), at};
        context.addQuad(s.texture, s.blend, corners, uv, Color4B{255, 255, 255, s.alpha});
    }
    context.endFrame();
    std::vector<Batch> batches;
    for (const QuadRecorder::Batch& b : recorder.batches()) batches.push_back({b.texture, b.vertices.size() / 4});
    return batches;
}

TEST(Batching, AQuadJoinsAnEarlierBatchOfItsTextureOnlyWhenNothingDrawnSinceComesNearIt) {
    struct Case {
        const char* what;
        std::vector<Square> squares;
        std::vector<Batch> batches;
    };
    const Case cases[] = {
        {"apart from what came between", {{1, 0, 10}, {2, 100, 10}, {1, 200, 10}}, {{1, 2}, {2, 1}}},
        {"on what came between", {{1, 0, 10}, {2, 100, 10}, {1, 105, 10}}, {{1, 1}, {2, 1}, {1, 1}}},
        {"touching what came between", {{1, 0, 10}, {2, 10, 10}, {1, 20, 10}}, {{1, 1}, {2, 1}, {1, 1}}},
        {"on its own batch only", {{1, 0, 10}, {2, 100, 10}, {1, 5, 10}}, {{1, 2}, {2, 1}}},
        {"past several", {{1, 0, 10}, {2, 100, 10}, {3, 200, 10}, {1, 300, 10}}, {{1, 2}, {2, 1}, {3, 1}}},
        {"blocked by the one it would pass, though apart from a later one",
         {{1, 0, 10}, {2, 300, 10}, {3, 100, 10}, {1, 300, 10}},
         {{1, 1}, {2, 1}, {3, 1}, {1, 1}}},
        {"with another blend it is another kind",
         {{1, 0, 10}, {2, 100, 10}, {1, 200, 10, BlendMode::Additive}},
         {{1, 1}, {2, 1}, {1, 1}}},
        {"a clear quad is left out and splits nothing", {{1, 0, 10}, {2, 0, 10, BlendMode::Alpha, 0}, {1, 5, 10}}, {{1, 2}}},
    };
    for (const Case& c : cases) EXPECT_EQ(batchesOf(c.squares), c.batches) << c.what;
}

TEST(Batching, ARendererThatGainsNothingGetsTheQuadsInTheirOrderButNoClearOnes) {
    EXPECT_EQ(batchesOf({{1, 0, 10}, {2, 100, 10}, {1, 200, 10}}, false), (std::vector<Batch>{{1, 1}, {2, 1}, {1, 1}}));
    EXPECT_EQ(batchesOf({{1, 0, 10}, {2, 0, 10, BlendMode::Alpha, 0}, {1, 5, 10}}, false), (std::vector<Batch>{{1, 2}}));
}

// Through the scene: the tray's icons all of one picture, each with a badge of
// another on it. The badges overlap their icons, not each other's, so all icons
// go in one call and all badges in another.
TEST(Batching, ASceneOfIconsWithBadgesIsDrawnInTwoCallsInItsOwnOrderWithinEach) {
    RefPtr<Texture> iconPicture = RefPtr<Texture>::adopt(new Texture(5, 40, 40, "icon"));
    RefPtr<Texture> badgePicture = RefPtr<Texture>::adopt(new Texture(6, 10, 10, "badge"));
    Node* root = Node::create();
    for (int i = 0; i < 3; ++i) {
        Sprite* icon = Sprite::createWithSpriteFrame(SpriteFrame::create(iconPicture.get(), Rect(0, 0, 40, 40)));
        icon->setPosition(100.0f * static_cast<float>(i + 1), 500);
        Sprite* badge = Sprite::createWithSpriteFrame(SpriteFrame::create(badgePicture.get(), Rect(0, 0, 10, 10)));
        badge->setPosition(35, 35);
        icon->addChild(badge);
        root->addChild(icon);
    }
    SceneRecorder recorder(kDesign, kDesign);
    const std::vector<QuadRecorder::Batch>& batches = recorder.frame(*root);
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[0].texture, 5u);
    EXPECT_EQ(batches[1].texture, 6u);
    for (const QuadRecorder::Batch& batch : batches) {
        ASSERT_EQ(batch.vertices.size(), 12u);
        EXPECT_LT(batch.vertices[0].x, batch.vertices[4].x) << "left to right, as added";
        EXPECT_LT(batch.vertices[4].x, batch.vertices[8].x);
    }
    AutoreleasePool::current().drain();
}

// A picture drawn outside any frame (as a photo taken from a touch before the
// first frame is drawn) reaches the renderer when its target is let go.
TEST(Batching, APictureDrawnOutsideAFrameIsHandedOverWhenItsTargetIsPopped) {
    QuadRecorder recorder(640, 960);
    DrawContext context(&recorder);
    const Vec2 corners[4] = {{0, 10}, {10, 10}, {10, 0}, {0, 0}};
    const Vec2 uv[4] = {};
    context.pushTarget(3, kDesign, true);
    context.addQuad(1, BlendMode::Alpha, corners, uv, Color4B{});
    context.popTarget();
    ASSERT_EQ(recorder.batches().size(), 1u);
    context.addQuad(1, BlendMode::Alpha, corners, uv, Color4B{});
    context.flush();
    EXPECT_EQ(recorder.batches().size(), 1u) << "once the target is let go, nothing is drawn outside a frame";
}

}  // namespace
