/*
 * Checks that a running scene can move to the GLES 2 renderer and survive the loss of its context.
 * The fixture runs a scene on a headless host with a software renderer, then a test installs a
 * Gles2View and reloads the textures through it. Pictures read back before and after are compared
 * within a tolerance. A GLES context must be current before the view is switched, and again before
 * graphics are recovered; where none can be made, the test is skipped.
 */
#include <gtest/gtest.h>

#include "Gles2Support.h"
#include "engine/actions/Tweens.h"
#include "engine/platform/gles2/Gles2View.h"
#include "engine/render/TextureCache.h"
#include "engine/runtime/EngineRuntime.h"
#include "engine/scene/Sprite.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

constexpr int kWidth = 320, kHeight = 480;

// A frame of pictures from files: plain, faded, tinted and flipped, clipped,
// additive, and one moving, on a coloured layer, 640 x 960 design points on 320 x 480 pixels.
class Gles2Screen : public EngineTest {
protected:
    // Builds the scene and runs one frame, so a test starts with the scene already running and the
    // textures loaded.
    void SetUp() override {
        HeadlessHost::Options options;
        options.width = kWidth;
        options.height = kHeight;
        options.assetPaths = {STORK_TESTDATA_DIR};
        host = std::make_unique<HeadlessHost>(options);
        auto* scene = Scene::create();
        auto* background = LayerColor::create({30, 90, 160, 255});
        scene->addChild(background);
        const char* file = "packed-sheet.png";
        struct Row {
            float x, y, scale;
            uint8_t opacity;
            Color3B color;
            bool flip, additive, clipped;
        };
        const Row rows[] = {{160, 800, 1, 255, {255, 255, 255}, false, false, false},
                            {480, 800, 1, 120, {255, 255, 255}, false, false, false},
                            {160, 500, 1.5f, 255, {255, 120, 60}, true, false, false},
                            {480, 500, 1, 255, {255, 255, 255}, false, true, false},
                            {320, 200, 2, 255, {255, 255, 255}, false, false, true}};
        for (const Row& r : rows) {
            Sprite* sprite = Sprite::create(file);
            sprite->setPosition(r.x, r.y);
            sprite->setScale(r.scale);
            sprite->setOpacity(r.opacity);
            sprite->setColor(r.color);
            sprite->setFlippedX(r.flip);
            if (r.additive) sprite->setBlendMode(BlendMode::Additive);
            if (r.clipped) sprite->setScissorRect(Rect(200, 100, 240, 150));
            background->addChild(sprite);
        }
        mover = Sprite::create(file);
        mover->setPosition(100, 100);
        // 400 points in 2 seconds is 200 points a second, which the recovery test uses to tell
        // where the sprite should be.
        mover->runAction(MoveBy::create(2.0f, Vec2(400, 0)));
        background->addChild(mover);
        Director::getInstance()->runWithScene(scene);
        host->frame();
    }

    // Draws the current scene and reads it back. With no renderer or a failed read it gives an
    // empty image, so a width check fails instead of the test crashing.
    static Image picture() {
        Director::getInstance()->drawScene();
        Renderer* renderer = EngineRuntime::view()->renderer();
        return renderer ? renderer->readPixels().value_or(Image{}) : Image{};
    }

    // Drawing moves to GLES 2 in the current context, as a host with one would start.
    static void switchToGles2() {
        // Texture ids belong to the renderer that made them, so once the view is replaced the
        // cached textures have to be made again through the new one.
        EngineRuntime::setView(std::make_unique<Gles2View>(kWidth, kHeight));
        TextureCache::getInstance()->reloadAllTextures();
    }

    // Not owned here: the scene holds the sprite, so it may be used only while the scene lives.
    Sprite* mover = nullptr;
};

}  // namespace

TEST_F(Gles2Screen, AFrameDrawnWithGles2LooksLikeTheSoftwareRenderersFrame) {
    // Read before the switch, because afterwards the software renderer is no longer the view's.
    const Image fromSdl = picture();
    MAKE_GLES2_CONTEXT_OR_SKIP(context, kWidth, kHeight);
    switchToGles2();
    const Image fromGles = picture();
    ASSERT_EQ(fromGles.width, kWidth);
    expectClose(fromGles, fromSdl, "one frame of pictures");
}

TEST_F(Gles2Screen, ANewContextGetsTheTexturesBackAndTheSceneGoesOn) {
    MAKE_GLES2_CONTEXT_OR_SKIP(first, kWidth, kHeight);
    switchToGles2();
    Director* director = Director::getInstance();
    Scene* running = director->getRunningScene();
    // The id is copied as a number now, since recovery gives the same texture object a new one.
    const TextureId before = mover->getTexture()->id();
    host->frames(30);
    const Image drawnBefore = picture();
    const float xBefore = mover->getPosition().x;

    // The host lost its context and made a new one current; then the surface-created steps.
    first.reset();
    MAKE_GLES2_CONTEXT_OR_SKIP(second, kWidth, kHeight);
    // The new context has to be current by now, as the reload creates textures in it.
    director->recoverGraphics();
    director->setGLDefaultValues();

    EXPECT_EQ(director->getRunningScene(), running) << "the same scene goes on";
    EXPECT_NE(mover->getTexture()->id(), 0u) << "reloaded from its file";
    EXPECT_NE(mover->getTexture()->id(), before) << "a new texture in the new context";
    expectClose(picture(), drawnBefore, "the frame after recovery");
    // 30 more frames are half a second at 60 a second, so the sprite moves 200 * 0.5 = 100 points.
    // About 61 of the move's 120 frames have run by then, so it has not reached its end, and a
    // restarted move would show up as a wrong position.
    host->frames(30);
    EXPECT_NEAR(mover->getPosition().x, xBefore + 100, 1) << "the move went on from where it was";
}
