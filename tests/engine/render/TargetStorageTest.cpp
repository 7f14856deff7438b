// Render targets whose storage the host makes between frames: made there one
// a gap, or at once when drawn into first; one that goes before its turn is
// forgotten; either way it starts transparent and holds what is drawn.
#include <optional>

#include <gtest/gtest.h>

#include "engine/base/Ref.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class TargetStorage : public EngineTest {
protected:
    // The switch is set after the base fixture is up and before a test creates a target, since
    // creation is where storage is either made or left for later.
    void SetUp() override {
        EngineTest::SetUp();
        cache().setStorageMadeBetweenFrames(true);
    }
    // The cache outlives the test, so the switch is turned off again; otherwise targets created by
    // later tests would start without storage.
    void TearDown() override {
        cache().setStorageMadeBetweenFrames(false);
        EngineTest::TearDown();
    }
    static TextureCache& cache() { return *TextureCache::getInstance(); }

    // A red 8 x 4 square at (2, 1) drawn into target; its pixel inside and one outside.
    static void expectDrawnInto(RenderTexture& target, const char* why) {
        Sprite* square = Sprite::create();
        square->setTextureRect(Rect(0, 0, 8, 4));
        square->setColor(Color3B{255, 0, 0});
        // With the anchor at the corner, the position is the square's lower left: it covers x 2 to
        // 9 and y 1 to 4, counted from the bottom.
        square->setAnchorPoint(Vec2(0, 0));
        square->setPosition(2, 1);
        target.begin();
        square->visit();
        target.end();
        std::optional<Image> pixels = target.readPixels();
        // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
        ASSERT_TRUE(pixels) << why;
        // Rows are stored top down with four bytes a pixel, alpha last, while the scene counts y
        // upwards.
        const auto alpha = [&](int x, int yFromTop) {
            return pixels->rgba[(static_cast<size_t>(yFromTop) * pixels->width + x) * 4 + 3];
        };
        // The second row from the bottom is y 1 in the scene, the square's lowest row; in a target
        // 16 high that is row 14.
        EXPECT_EQ(alpha(3, pixels->height - 2), 255) << why;
        EXPECT_EQ(alpha(0, 0), 0) << why << ": transparent where nothing was drawn";
    }
};

TEST_F(TargetStorage, MadeBetweenFramesOneAGapInTheOrderAsked) {
    RefPtr<RenderTexture> first(RenderTexture::create(32, 16));
    RefPtr<RenderTexture> second(RenderTexture::create(16, 16));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->textureId(), 0u) << "left to the host";
    // Even when called with 0 it makes one target's storage, and no more than one.
    cache().prepareBetweenFrames(0);
    const TextureId made = first->textureId();
    EXPECT_NE(made, 0u);
    EXPECT_EQ(second->textureId(), 0u) << "one a gap";
    cache().prepareBetweenFrames(0);
    EXPECT_NE(second->textureId(), 0u);
    expectDrawnInto(*first, "made between frames");
    // The same id after drawing shows that begin used the storage already there.
    EXPECT_EQ(first->textureId(), made) << "not made again when drawn";
}

TEST_F(TargetStorage, DrawnIntoBeforeItsTurnItIsMadeAtOnceAndNotAgain) {
    RefPtr<RenderTexture> target(RenderTexture::create(32, 16));
    expectDrawnInto(*target, "made when drawn");
    const TextureId made = target->textureId();
    // Drawing has to take the target off the waiting list; if it were still listed, this gap would
    // make storage again under a new id.
    cache().prepareBetweenFrames(0);
    EXPECT_EQ(target->textureId(), made);
}

TEST_F(TargetStorage, OneThatGoesBeforeItsTurnIsForgotten) {
    RefPtr<RenderTexture> gone(RenderTexture::create(32, 16));
    RefPtr<RenderTexture> kept(RenderTexture::create(16, 16));
    gone.reset();
    // The pool may still hold a reference after reset, so draining it is what really destroys the
    // target before the gap.
    AutoreleasePool::current().drain();
    cache().prepareBetweenFrames(0);
    // A single gap is enough, so the destroyed target did not use up a turn.
    EXPECT_NE(kept->textureId(), 0u) << "the next one's turn";
}

TEST_F(TargetStorage, AHostThatDoesNotMakeStorageBetweenFramesGetsItAtOnce) {
    // Undoes what SetUp switched on, before the target is created.
    cache().setStorageMadeBetweenFrames(false);
    RefPtr<RenderTexture> target(RenderTexture::create(32, 16));
    // No gap and no drawing came in between, so creation itself made the storage.
    EXPECT_NE(target->textureId(), 0u);
}

}  // namespace
