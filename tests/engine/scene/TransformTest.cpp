/*
 * Checks where nodes, layers and the view place points, with expected values worked out by hand.
 * The node tests set size, position, anchor, scale and rotation, then compare the bounding box or
 * a converted point. The last test maps between frame pixels, whose y runs down, and design units,
 * whose y runs up. Tests that create nodes drain the current autorelease pool last, once no node
 * pointer is needed.
 */
#include <gtest/gtest.h>

#include "engine/platform/headless/HeadlessView.h"
#include "engine/scene/Sprite.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

void expectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// For the odd anchor, the node reaches from -10 to 90 across and -45 to 5 up from its anchor. A
// clockwise quarter turn takes (x, y) to (y, -x), so the box starts at (200 - 45, 300 - 90) =
// (155, 210).
TEST(NodeBoxes, BoxFollowsPositionAnchorScaleAndRotation) {
    struct Case {
        const char* what;
        Vec2 anchor;
        float sx, sy, rotation;
        Rect box;
    };
    // A 100 x 50 node at (200, 300).
    const Case cases[] = {
        {"centre anchor", {0.5f, 0.5f}, 1, 1, 0, {150, 275, 100, 50}},
        {"corner anchor", {0, 0}, 1, 1, 0, {200, 300, 100, 50}},
        {"scaled about the anchor", {0.5f, 0.5f}, 2, 0.5f, 0, {100, 287.5f, 200, 25}},
        {"quarter turn clockwise", {0.5f, 0.5f}, 1, 1, 90, {175, 250, 50, 100}},
        {"odd anchor, turned", {0.1f, 0.9f}, 1, 1, 90, {155, 210, 50, 100}},
    };
    for (const Case& c : cases) {
        Node* node = Node::create();
        node->setContentSize(Size(100, 50));
        node->setPosition(200, 300);
        node->setAnchorPoint(c.anchor);
        node->setScale(c.sx, c.sy);
        node->setRotation(c.rotation);
        const Rect box = node->getBoundingBox();
        EXPECT_NEAR(box.minX(), c.box.minX(), 1e-3) << c.what;
        EXPECT_NEAR(box.minY(), c.box.minY(), 1e-3) << c.what;
        EXPECT_NEAR(box.size.width, c.box.size.width, 1e-3) << c.what;
        EXPECT_NEAR(box.size.height, c.box.size.height, 1e-3) << c.what;
    }
    AutoreleasePool::current().drain();
}

TEST(NodeBoxes, EdgesCountAsInsideAndFlipsLeaveTheBox) {
    Rect r(10, 20, 30, 40);
    EXPECT_TRUE(r.containsPoint(Vec2(10, 20)));
    EXPECT_TRUE(r.containsPoint(Vec2(40, 60)));
    EXPECT_FALSE(r.containsPoint(Vec2(40.001f, 60)));
    EXPECT_TRUE(r.intersectsRect(Rect(40, 60, 5, 5))) << "touching corners meet";
}

TEST(NodeBoxes, NestedConversionsRoundTrip) {
    Node* outer = Node::create();
    outer->setContentSize(Size(200, 100));
    outer->setAnchorPoint(Vec2(0.5f, 0.5f));
    outer->setPosition(320, 480);
    outer->setRotation(30);
    outer->setScale(1.5f);
    Node* inner = Node::create();
    inner->setContentSize(Size(20, 20));
    // The anchor of inner stays at its default, and the last check needs that default to add no
    // offset: the origin of inner must land on its position.
    inner->setPosition(55.02f, 60.52f);
    outer->addChild(inner);
    const Vec2 world = inner->convertToWorldSpace(Vec2(3, 4));
    expectNear(inner->convertToNodeSpace(world), Vec2(3, 4));
    // A point in the parent's space is where the child's position says.
    expectNear(outer->convertToNodeSpace(inner->convertToWorldSpace(Vec2())), Vec2(55.02f, 60.52f));
    AutoreleasePool::current().drain();
}

TEST(NodeBoxes, ZoomedLayerScalesAboutTheWindowCentreFromItsCorner) {
    // A layer places its lower-left corner and scales about its centre.
    Layer* layer = Layer::create();
    layer->setContentSize(Size(640, 960));
    layer->setScale(2);
    layer->setPosition(3.2f, 288);
    // The unscaled centre is (320 + 3.2, 480 + 288) = (323.2, 768). Doubling about it puts the
    // corner at (323.2 - 640, 768 - 960) = (-316.8, -192).
    for (Vec2 p : {Vec2(0, 0), Vec2(320, 480), Vec2(100, 50), Vec2(640, 960)})
        expectNear(layer->convertToWorldSpace(p), p * 2 + Vec2(-316.8f, -192));
    AutoreleasePool::current().drain();
}

class ViewConversion : public ::testing::Test {};

TEST_F(ViewConversion, ExactFitStretchesTheDesignSpaceOverAnyFrame) {
    HeadlessView view(1080, 1920);
    view.setDesignResolutionSize(640, 960, ResolutionPolicy::ExactFit);
    expectNear(view.viewToDesign(Vec2(0, 0)), Vec2(0, 960));
    expectNear(view.viewToDesign(Vec2(1080, 1920)), Vec2(640, 0));
    expectNear(view.viewToDesign(Vec2(540, 960)), Vec2(320, 480));
    // The axes scale apart, 1080 / 640 = 1.6875 and 1920 / 960 = 2, so x is 168.75 / 1.6875 = 100
    // and y is (1920 - 1520) / 2 = 200.
    expectNear(view.viewToDesign(Vec2(168.75f, 1520)), Vec2(100, 200));
    expectNear(view.designToView(Vec2(100, 200)), Vec2(168.75f, 1520));
    EXPECT_EQ(view.getVisibleSize(), Size(640, 960));
}

}  // namespace
