// Nodes keep their world transforms and sprites their quads between frames:
// every change that moves or repaints a sprite must still reach what the
// renderer is handed, and what a hit test sees, exactly as a fresh build.
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "bench/QuadRecorder.h"
#include "engine/base/RefPtr.h"
#include "engine/render/DrawContext.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// Design space has y running up from the bottom, while the recorder is handed y measured down from
// the top, so an expected y is written as 960 minus the height above the bottom edge.
constexpr Size kDesign(640, 960);
constexpr TextureId kTexture = 7;

// One vertex with the texture and blend mode of its batch copied onto it. A frame flattens into a
// list of these in draw order, so two lists are equal only if place, texture coordinates, colour,
// state and order all agree; where one batch ends and the next begins is not compared.
struct Drawn {
    TextureId texture;
    BlendMode blend;
    QuadVertex vertex;
};

// Floats are compared exactly, with no tolerance: a kept quad must come out with the very values a
// new build computes.
bool operator==(const Drawn& a, const Drawn& b) {
    const QuadVertex &v = a.vertex, &w = b.vertex;
    return a.texture == b.texture && a.blend == b.blend && v.x == w.x && v.y == w.y && v.u == w.u && v.v == w.v &&
           v.color == w.color;
}

// root > parent > {sprite with a trimmed picture, a solid box beside it}.
struct Stage {
    // These are plain pointers into a tree that no scene owns. The nodes live until the
    // autorelease pool is drained, so a Stage must not be used after that.
    Node* root = Node::create();
    Node* parent = Node::create();
    Node* otherParent = Node::create();
    Sprite* sprite;
    Sprite* box = Sprite::create();

    explicit Stage(SpriteFrame* frame) : sprite(Sprite::createWithSpriteFrame(frame)) {
        root->setPosition(10, 20);
        parent->setPosition(100, 200);
        parent->setRotation(10);
        // Starts empty, unrotated and away from parent: as built the stage draws two quads, and a
        // sprite moved here changes both its place and its angle.
        otherParent->setPosition(300, 100);
        sprite->setPosition(50, 60);
        box->setTextureRect(Rect(0, 0, 20, 10));
        box->setPosition(-40, 0);
        box->setColor(Color3B{200, 100, 50});
        root->addChild(parent);
        root->addChild(otherParent);
        parent->addChild(sprite);
        parent->addChild(box);
    }
};

// The members are public because the cases reach frame and frameB through a DrawnQuads&, and
// protected access through the base type is refused even inside a test derived from it.
class DrawnQuads : public ::testing::Test {
public:
    void TearDown() override { AutoreleasePool::current().drain(); }

    std::vector<Drawn> frame(Node* root) {
        context.beginFrame(kDesign, Color4B{0, 0, 0, 255});
        root->visit(context, AffineTransform::identity());
        context.endFrame();
        std::vector<Drawn> drawn;
        // Copied out because the recorder holds the batches of the latest frame, and the tests
        // keep one frame's result while they draw another.
        for (const QuadRecorder::Batch& batch : recorder.batches())
            for (const QuadVertex& v : batch.vertices) drawn.push_back({batch.texture, batch.blend, v});
        return drawn;
    }

    RefPtr<Texture> texture = RefPtr<Texture>::adopt(new Texture(kTexture, 128, 64, "sheet"));
    // 40 x 30 of picture trimmed from a 48 x 36 box, off centre.
    RefPtr<SpriteFrame> frameA = SpriteFrame::create(texture.get(), Rect(0, 0, 40, 30), false, {2, -1}, {48, 36});
    // On the same texture as frameA but with another rectangle, rotation, offset and box, so
    // changing frames has to alter the quad while the texture id stays 7.
    RefPtr<SpriteFrame> frameB = SpriteFrame::create(texture.get(), Rect(64, 0, 30, 40), true, {0, 0}, {40, 30});
    // Declared before the context that is given its address: members are destroyed in reverse
    // order, so the recorder outlives its user.
    QuadRecorder recorder{static_cast<int>(kDesign.width), static_cast<int>(kDesign.height)};
    DrawContext context{&recorder};
};

// Each case runs on two stages. The first is drawn before the change, so whatever its nodes keep
// was built for the old state; the second gets the same change without ever having been drawn in
// that state. Equal vertices and hit boxes mean nothing stale survived in the first.
TEST_F(DrawnQuads, EveryChangeReachesTheDrawnQuadAndTheHitBoxAsAFreshBuildDoes) {
    struct Case {
        const char* what;
        std::function<void(Stage&, DrawnQuads&)> change;
    };
    const Case cases[] = {
        {"position", [](Stage& s, auto&) { s.sprite->setPosition(70, 80); }},
        {"position, hit-tested before the frame",
         [](Stage& s, auto&) {
             s.sprite->setPosition(70, 80);
             // Asking for the box may bring the world transform up to date ahead of the draw. The
             // frame that follows must still see that the quad was built from the older one.
             s.sprite->getWorldBoundingBox();
         }},
        {"position x", [](Stage& s, auto&) { s.sprite->setPositionX(71); }},
        {"position y", [](Stage& s, auto&) { s.sprite->setPositionY(81); }},
        {"rotation", [](Stage& s, auto&) { s.sprite->setRotation(33); }},
        {"scale", [](Stage& s, auto&) { s.sprite->setScale(1.5f); }},
        {"scale x", [](Stage& s, auto&) { s.sprite->setScaleX(-1); }},
        {"scale y", [](Stage& s, auto&) { s.sprite->setScaleY(0.5f); }},
        {"anchor", [](Stage& s, auto&) { s.sprite->setAnchorPoint(Vec2(0, 1)); }},
        {"anchor ignored", [](Stage& s, auto&) { s.sprite->setIgnoreAnchorPointForPosition(true); }},
        {"content size", [](Stage& s, auto&) { s.sprite->setContentSize(Size(60, 50)); }},
        {"solid box size", [](Stage& s, auto&) { s.box->setTextureRect(Rect(0, 0, 25, 5)); }},
        {"flip x", [](Stage& s, auto&) { s.sprite->setFlippedX(true); }},
        {"flip y", [](Stage& s, auto&) { s.sprite->setFlippedY(true); }},
        {"sprite frame", [](Stage& s, DrawnQuads& t) { s.sprite->setSpriteFrame(t.frameB.get()); }},
        {"texture rect", [](Stage& s, auto&) { s.sprite->setTextureRect(Rect(10, 20, 30, 20)); }},
        {"colour", [](Stage& s, auto&) { s.sprite->setColor(Color3B{10, 20, 30}); }},
        {"opacity", [](Stage& s, auto&) { s.sprite->setOpacity(90); }},
        {"blend mode", [](Stage& s, auto&) { s.sprite->setBlendMode(BlendMode::Additive); }},
        {"hidden", [](Stage& s, auto&) { s.sprite->setVisible(false); }},
        {"moved while hidden, then shown",
         [](Stage& s, DrawnQuads& t) {
             s.sprite->setVisible(false);
             // This frame passes over the hidden sprite, so the move falls after it; once shown,
             // the sprite must not come back with the quad from before it was hidden.
             t.frame(s.root);
             s.sprite->setPosition(5, 5);
             s.sprite->setVisible(true);
         }},
        {"reordered", [](Stage& s, auto&) { s.box->setLocalZOrder(-1); }},
        {"parent moved", [](Stage& s, auto&) { s.parent->setPosition(120, 210); }},
        {"parent turned", [](Stage& s, auto&) { s.parent->setRotation(-45); }},
        {"parent scaled", [](Stage& s, auto&) { s.parent->setScale(2, 0.5f); }},
        {"parent's anchor", [](Stage& s, auto&) {
             // The anchor is a fraction of the content size: at 100 x 100, (0.5, 0.5) shifts the
             // children by half of that each way, and with no size it would shift nothing.
             s.parent->setContentSize(Size(100, 100));
             s.parent->setAnchorPoint(Vec2(0.5f, 0.5f));
         }},
        {"grandparent moved", [](Stage& s, auto&) { s.root->setPosition(-30, 40); }},
        {"moved to another parent", [](Stage& s, auto&) {
             // Holds the sprite while it has no parent, so that leaving the first cannot free it
             // before the second takes it.
             const RefPtr<Sprite> kept = s.sprite;
             s.sprite->removeFromParent();
             s.otherParent->addChild(s.sprite);
         }},
    };
    for (const Case& c : cases) {
        Stage cached(frameA.get());
        const std::vector<Drawn> before = frame(cached.root);
        // Two quads of four vertices each, the sprite's and the box's.
        ASSERT_EQ(before.size(), 8u) << c.what;
        ASSERT_EQ(frame(cached.root), before) << c.what << ": an unchanged frame draws the same";
        c.change(cached, *this);
        const std::vector<Drawn> after = frame(cached.root);
        const Rect hitBox = cached.sprite->getWorldBoundingBox();

        Stage fresh(frameA.get());
        c.change(fresh, *this);
        // Without this a change that had no effect would pass the comparison with the fresh stage
        // for nothing.
        EXPECT_NE(after, before) << c.what << " changed nothing drawn";
        EXPECT_EQ(after, frame(fresh.root)) << c.what;
        EXPECT_EQ(hitBox, fresh.sprite->getWorldBoundingBox()) << c.what;
        AutoreleasePool::current().drain();
    }
}

TEST_F(DrawnQuads, HitTestsFollowAChangeBeforeAnyFrameDrawsIt) {
    Stage stage(frameA.get());
    frame(stage.root);
    const Vec2 centre = stage.sprite->convertToWorldSpace(stage.sprite->getAnchorPointInPoints());
    // The root is neither turned nor scaled, so this shift of parent is the same shift in the
    // world. No frame runs before the conversions below, so they cannot rely on a draw to refresh
    // the transforms.
    stage.parent->setPosition(stage.parent->getPosition() + Vec2(25, -15));
    const Vec2 moved = stage.sprite->convertToWorldSpace(stage.sprite->getAnchorPointInPoints());
    EXPECT_NEAR(moved.x - centre.x, 25, 1e-3);
    EXPECT_NEAR(moved.y - centre.y, -15, 1e-3);
    EXPECT_TRUE(stage.sprite->getWorldBoundingBox().containsPoint(moved));
    const Vec2 local = stage.sprite->convertToNodeSpace(moved);
    EXPECT_NEAR(local.x, stage.sprite->getAnchorPointInPoints().x, 1e-3);
    EXPECT_NEAR(local.y, stage.sprite->getAnchorPointInPoints().y, 1e-3);
}

// A render texture draws a node from the root's space on its own, the scene
// then draws it in place: both times from the transform it is handed.
TEST_F(DrawnQuads, ANodeDrawnFromAnotherTransformDrawsRightThereAndBackInItsScene) {
    Stage stage(frameA.get());
    const std::vector<Drawn> inScene = frame(stage.root);

    context.beginFrame(kDesign, Color4B{0, 0, 0, 255});
    // Visited without its parents: the sprite's own position (50, 60) is added to the translation
    // handed in, which puts its centre at (250, 360).
    stage.sprite->visit(context, AffineTransform::translation(200, 300));
    context.endFrame();
    ASSERT_EQ(recorder.batches().size(), 1u);
    const QuadVertex& topLeft = recorder.batches()[0].vertices[0];
    // The 48 x 36 box about its centre at (250, 360), the picture 2 right, 1 down, 3 in from the box's edges.
    EXPECT_FLOAT_EQ(topLeft.x, 250 - 24 + 4 + 2);
    // The top edge lies at 360 + 18 - 3 - 1 = 374 above the bottom, so y is 960 - 374 = 586; x
    // above is 232.
    EXPECT_FLOAT_EQ(topLeft.y, kDesign.height - (360 + 18 - 3 - 1));

    // No node was changed since the first frame. Only the different transform coming in shows that
    // the quad from the visit above no longer fits.
    EXPECT_EQ(frame(stage.root), inScene);
}

}  // namespace
