/*
 * Plays a timed change from the running scene to a new one, holding both until the switch. The
 * base class keeps the clock: a scheduled update adds up elapsed time and hands the new scene to
 * the director when the duration is reached. Each visit turns that time into a progress from 0 to
 * 1 and passes it to the subclass's drawTransition with a still picture of the old scene, taken on
 * the first visit. The subclasses differ only in how they mix that picture with the live new
 * scene.
 */
#include "engine/scene/Transition.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawContext.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

void fillWindow(DrawContext& context, Size win, Color4B color) {
    const Vec2 corners[4] = {{0, win.height}, {win.width, win.height}, {win.width, 0}, {0, 0}};
    const Vec2 uv[4] = {};
    context.addQuad(0, BlendMode::Alpha, corners, uv, color);
}

}  // namespace

// The old scene is whichever one is running at this moment, so a transition must be created before
// the director moves on. False means there is no scene to go to.
bool TransitionScene::initWithDuration(float duration, Scene* scene) {
    Scene::init();
    duration_ = duration;
    in_ = scene;
    out_ = Director::getInstance()->getRunningScene();
    return static_cast<bool>(in_);
}

// Out of line: the render texture is complete here.
TransitionScene::~TransitionScene() = default;

// The new scene is entered here, unless it already runs, so it is live while the transition draws
// it. The update captures this, which is why onExit and cleanup both unschedule it.
void TransitionScene::onEnter() {
    Scene::onEnter();
    if (in_ && !in_->isRunning()) in_->onEnter();
    // Time runs on the scheduler like everything else.
    Director::getInstance()->getScheduler().scheduleUpdate(this, Scheduler::kParticlePriority, [this](float dt) {
        elapsed_ += dt;
        if (elapsed_ >= duration_) finish();
    });
}

void TransitionScene::onExit() {
    Director::getInstance()->getScheduler().unscheduleUpdate(this);
    Scene::onExit();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    Director::getInstance()->getScheduler().unscheduleUpdate(this);
}

void TransitionScene::finish() {
    if (finished_) return;
    // Set before the director is called, so a second call cannot replace the scene twice.
    finished_ = true;
    Director::getInstance()->getScheduler().unscheduleUpdate(this);
    Director::getInstance()->replaceScene(in_.get());
}

void TransitionScene::drawIn(DrawContext& context) {
    if (in_) in_->visit(context, AffineTransform::identity());
}

void TransitionScene::visit(DrawContext& context, const AffineTransform&) {
    if (!outPicture_ && out_) {
        // The old scene no longer runs: one picture of it serves the whole transition.
        const Size win = Director::getInstance()->getWinSize();
        outPicture_ = RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
        // If no render texture could be made, the old scene is kept and the next visit tries
        // again; until then drawTransition gets a null picture.
        if (outPicture_) {
            outPicture_->begin();
            out_->visit(context, AffineTransform::identity());
            outPicture_->end();
            // Nothing of it is needed but its picture: its own pictures can go
            // now, not once the transition ends.
            out_.reset();
        }
    }
    // A duration of 0 counts as complete, which also avoids dividing by zero. The clamp holds the
    // last frame at 1 when a time step overshoots the end.
    const float progress = duration_ > 0 ? std::clamp(elapsed_ / duration_, 0.0f, 1.0f) : 1.0f;
    drawTransition(context, progress, outPicture_.get());
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, Color3B color) {
    auto* t = new TransitionFade();
    t->color_ = color;
    t->initWithDuration(duration, scene);
    t->autorelease();
    return t;
}

// The first half covers the old picture with the colour, the second uncovers the new scene. At
// progress 0.25 alpha is 0.5, written as 128; at 0.5 it is 1, so the swap happens behind an opaque
// colour.
void TransitionFade::drawTransition(DrawContext& context, float progress, RenderTexture* out) {
    const Size win = Director::getInstance()->getWinSize();
    float alpha;
    if (progress < 0.5f) {
        if (out) {
            const Vec2 corners[4] = {{0, win.height}, {win.width, win.height}, {win.width, 0}, {0, 0}};
            const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            context.addQuad(out->textureId(), BlendMode::Alpha, corners, uv, Color4B{});
        }
        alpha = progress * 2;
    } else {
        drawIn(context);
        alpha = (1 - progress) * 2;
    }
    fillWindow(context, win, Color4B{color_.r, color_.g, color_.b, static_cast<uint8_t>(std::lround(alpha * 255))});
}

TransitionFadeBL* TransitionFadeBL::create(float duration, Scene* scene) {
    auto* t = new TransitionFadeBL();
    t->initWithDuration(duration, scene);
    t->autorelease();
    return t;
}

void TransitionFadeBL::drawTransition(DrawContext& context, float progress, RenderTexture* out) {
    // The new scene goes down first and shows wherever the tiles drawn over it have shrunk.
    drawIn(context);
    if (!out) return;
    // Tiles shrink away in order of their distance from the bottom-left corner.
    constexpr int kColumns = 12, kRows = 16;
    const Size win = Director::getInstance()->getWinSize();
    const float tw = win.width / kColumns, th = win.height / kRows;
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kColumns; ++col) {
            // Order runs from 0 at row 0, column 0 to 1 at the opposite corner (26 / 26). The
            // first tile shrinks over progress 0 to 0.5 and the last over 0.5 to 1, so all are
            // gone at the end.
            const float order = static_cast<float>(row + col) / (kRows + kColumns - 2);
            const float local = std::clamp((progress * 2 - order), 0.0f, 1.0f);
            const float keep = 1 - local;
            if (keep <= 0) continue;
            const float cx = (static_cast<float>(col) + 0.5f) * tw, cy = (static_cast<float>(row) + 0.5f) * th;
            const float hw = tw * 0.5f * keep, hh = th * 0.5f * keep;
            const Vec2 corners[4] = {{cx - hw, cy + hh}, {cx + hw, cy + hh}, {cx + hw, cy - hh}, {cx - hw, cy - hh}};
            const float u0 = (cx - hw) / win.width, u1 = (cx + hw) / win.width;
            // Positions grow upwards but v grows downwards in the picture, hence the 1 minus.
            // Taking u and v from the shrunken corners crops the picture instead of squeezing it
            // into the tile.
            const float v0 = 1 - (cy + hh) / win.height, v1 = 1 - (cy - hh) / win.height;
            const Vec2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
            context.addQuad(out->textureId(), BlendMode::Alpha, corners, uv, Color4B{});
        }
    }
}

}  // namespace engine
