#include "engine/scene/Director.h"

#include <chrono>
#include <ctime>
#include <functional>
#include <utility>
#include <vector>

#include "engine/base/FrameCount.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/GLView.h"
#include "engine/render/PictureReadback.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Application.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "engine/storage/PictureWrites.h"
#include "engine/storage/UserDefault.h"

namespace engine {
namespace {

// About what a frame with nothing to upload costs with llvmpipe, a few strips
// of a picture: more makes the frames that upload stand out, and less still
// has every screen's pictures ready before it is built.
constexpr double kPreloadUploadMicros = 250;
// Freeing a picture costs about as much as uploading it (the driver gives its
// memory back): the same share.
constexpr double kReleaseMicros = 250;

using Clock = std::chrono::steady_clock;

// 0 where there is no per-thread CPU clock.
double threadCpuMicros() {
    timespec now{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) != 0) return 0;
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

double microsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// Nodes of the subtree in drawing order, held while a handler may remove them.
template <class T>
std::vector<RefPtr<T>> collect(Node* root, const std::function<bool(T*)>& wanted) {
    std::vector<RefPtr<T>> found;
    std::function<void(Node*)> walk = [&](Node* node) {
        if (auto* typed = dynamic_cast<T*>(node); typed && wanted(typed)) found.emplace_back(typed);
        for (Node* child : node->getChildren()) walk(child);
    };
    if (root) walk(root);
    return found;
}

}  // namespace

// Never destroyed: what it still holds at exit goes with the process, not
// through node destructors that would ask for it and for singletons gone first.
Director* Director::getInstance() {
    static Director* director = new Director;
    return director;
}

void Director::setOpenGLView(GLView* view) {
    view_ = view;
    drawContext_.reset();
    Renderer* renderer = view ? view->renderer() : nullptr;
    if (renderer) drawContext_ = std::make_unique<DrawContext>(renderer);
    DrawContext::setCurrent(drawContext_.get());
    TextureCache::getInstance()->setRenderer(renderer);
}

Size Director::getWinSize() const { return view_ ? view_->getDesignResolutionSize() : Size(640, 960); }

Vec2 Director::convertToGL(Vec2 viewPoint) const {
    if (!view_) return {viewPoint.x, getWinSize().height - viewPoint.y};
    return view_->viewToDesign(viewPoint);
}

void Director::runWithScene(Scene* scene) { replaceScene(scene); }

void Director::replaceScene(Scene* scene) {
    if (!scene || scene == next_.get()) return;
    next_ = scene;
}

void Director::queueTouchBegan(int id, Vec2 p) { input_.push_back({InputKind::Began, id, p}); }
void Director::queueTouchMoved(int id, Vec2 p) { input_.push_back({InputKind::Moved, id, p}); }
void Director::queueTouchEnded(int id, Vec2 p) { input_.push_back({InputKind::Ended, id, p}); }
void Director::queueTouchCancelled(int id, Vec2 p) { input_.push_back({InputKind::Cancelled, id, p}); }
void Director::queueBackKey() { input_.push_back({InputKind::Back, 0, {}}); }
void Director::queueLifecycle(Lifecycle event) {
    input_.push_back({event == Lifecycle::Background ? InputKind::Background : InputKind::Foreground, 0, {}});
}

void Director::deliver(const InputEvent& event) {
    switch (event.kind) {
        case InputKind::Background:
            if (Application* app = Application::getInstance()) app->applicationDidEnterBackground();
            return;
        case InputKind::Foreground:
            if (Application* app = Application::getInstance()) app->applicationWillEnterForeground();
            return;
        case InputKind::Back: {
            if (!running_ || dynamic_cast<TransitionScene*>(running_.get())) return;
            auto layers = collect<Layer>(running_.get(), [](Layer* l) { return l->isKeypadEnabled(); });
            // The topmost layer that swallows the key gets it alone.
            Layer* swallower = nullptr;
            for (auto it = layers.rbegin(); it != layers.rend() && !swallower; ++it)
                if ((*it)->swallowsBackKey()) swallower = it->get();
            for (const RefPtr<Layer>& layer : layers)
                if (!swallower || layer.get() == swallower) layer->onKeyBackClicked();
            return;
        }
        default:
            deliverTouch(event);
    }
}

void Director::deliverTouch(const InputEvent& event) {
    const Vec2 design = convertToGL(event.view);
    RefPtr<Touch> touch;  // ours lasts to the end of this delivery, past the lift
    if (event.kind == InputKind::Began) {
        touch = RefPtr<Touch>::adopt(new Touch(event.id, event.view, design));
        touches_[event.id] = touch;
    } else {
        auto it = touches_.find(event.id);
        if (it == touches_.end()) return;  // a finger we never saw go down
        touch = it->second;
        touch->moveTo(event.view, design);
    }
    const bool lifted = event.kind == InputKind::Ended || event.kind == InputKind::Cancelled;
    if (lifted) touches_.erase(event.id);

    // A finger that went down in a scene now gone is not this scene's: its
    // moves and its lift go nowhere (a screen must not see a lift without a touch).
    if (event.kind == InputKind::Began) touchScene_[event.id] = sceneGeneration_;
    const bool stale = touchScene_[event.id] != sceneGeneration_;
    if (lifted) touchScene_.erase(event.id);
    const bool inTransition = !running_ || dynamic_cast<TransitionScene*>(running_.get()) || stale;
    if (event.kind == InputKind::Began && !inTransition) {
        auto menus = collect<Menu>(running_.get(), [](Menu* m) { return m->isRunning(); });
        for (auto it = menus.rbegin(); it != menus.rend(); ++it) {
            if ((*it)->claimTouch(design)) {
                claimedBy_[event.id] = *it;
                break;
            }
        }
    }

    if (auto claim = claimedBy_.find(event.id); claim != claimedBy_.end()) {
        const RefPtr<Menu> menu = claim->second;
        if (lifted) claimedBy_.erase(claim);
        if (stale) {
            if (lifted) menu->touchCancelled();
        } else if (event.kind == InputKind::Moved) {
            menu->touchMoved(design);
        } else if (event.kind == InputKind::Ended) {
            menu->touchEnded(design);
        } else if (event.kind == InputKind::Cancelled) {
            menu->touchCancelled();
        }
    } else if (!inTransition) {
        auto layers = collect<Layer>(running_.get(), [](Layer* l) { return l->isTouchEnabled() && l->isRunning(); });
        const std::vector<Touch*> set{touch.get()};
        for (const RefPtr<Layer>& layer : layers) {
            switch (event.kind) {
                case InputKind::Began:
                    layer->onTouchesBegan(set);
                    break;
                case InputKind::Moved:
                    layer->onTouchesMoved(set);
                    break;
                case InputKind::Ended:
                    layer->onTouchesEnded(set);
                    break;
                default:
                    layer->onTouchesCancelled(set);
                    break;
            }
        }
    }
}

void Director::setNextScene() {
    RefPtr<Scene> old = running_;
    RefPtr<Scene> incoming = std::move(next_);
    // A transition of no length is no transition: its scene comes in at once.
    if (auto* transition = dynamic_cast<TransitionScene*>(incoming.get()); transition && transition->getDuration() <= 0)
        incoming = transition->getInScene();
    ++sceneGeneration_;
    if (old) {
        if (old->isRunning()) old->onExit();
        old->cleanup();
    }
    running_ = std::move(incoming);
    old.reset();  // the old scene goes before the new one enters
    if (running_ && !running_->isRunning()) running_->onEnter();
}

void Director::noteFrameEvent(const std::string& what) {
    if (!timing_.events.empty()) timing_.events += "; ";
    timing_.events += what;
}

void Director::mainLoop() {
    const Clock::time_point start = Clock::now();
    const double cpuStart = threadCpuMicros();
    presentCpuMicros_ = 0;
    runFrame();
    // Whatever is not drawing or presenting is the update: input, tick, switch, clean-up.
    timing_.updateMicros = microsSince(start) - timing_.drawMicros - timing_.presentMicros;
    timing_.cpuMicros = threadCpuMicros() - cpuStart - presentCpuMicros_;
    lastTiming_ = std::move(timing_);
    timing_ = FrameTiming{};
}

void Director::runFrame() {
    beginFrame();
    finishPictureWrites(false);
    UserDefault::getInstance().reportWrites();
    // Before drawing, which reading would have to wait for (llvmpipe's threads
    // draw at present); and not in the frames that free or call the hook.
    const bool shared = std::exchange(sharedBetweenFrames_, false);
    const bool stripRead = !shared && readStripWhenFree();
    while (!input_.empty()) {
        const InputEvent event = input_.front();
        input_.pop_front();
        deliver(event);
    }
    if (ended_) return;
    if (animating_) {
        scheduler_.update(static_cast<float>(interval_));
        totalTime_ += interval_;
        ++frames_;
    }
    if (endRequested_) {
        reset();
        ended_ = true;
        if (view_) view_->end();
        return;
    }
    const bool switched = static_cast<bool>(next_);
    if (switched) {
        setNextScene();
        noteFrameEvent("scene change");
        // Spread, the hook waits until what the old scene left is gone (doShare).
        hookDue_ = spreadRelease_;
        if (switchHook_ && !hookDue_) switchHook_();
    }
    if (animating_ && drawing_) drawScene();
    AutoreleasePool::current().drain();
    if (switched) {
        releaseLeftBehind();
    } else if (!shared) {
        doShare(stripRead);
    }
}

bool Director::readStripWhenFree() {
    return !TextureCache::getInstance()->unusedMarked() && !hookDue_ && readPictureStrip();
}

void Director::shareBetweenFrames() {
    if (std::exchange(sharedBetweenFrames_, true)) return;
    doShare(readStripWhenFree());
}

void Director::releaseLeftBehind() {
    // Only now is the old scene gone for good: the sheets and pictures it
    // alone held go with it, the pictures a few a frame where frames are timed.
    SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
    TextureCache* textures = TextureCache::getInstance();
    if (spreadRelease_) {
        textures->markUnusedTextures();
    } else {
        textures->removeUnusedTextures();
    }
}

void Director::doShare(bool stripRead) {
    TextureCache* textures = TextureCache::getInstance();
    // Freed before anything more is decoded or uploaded, so that memory does not
    // pile up; the frees, the hook, a strip of a photo being saved (read as
    // the frame starts, about 0.2 ms) and the uploads each have frames of their own.
    if (textures->unusedMarked()) {
        textures->sweepUnusedTextures(kReleaseMicros);
        return;
    }
    if (hookDue_) {
        hookDue_ = false;
        if (switchHook_) switchHook_();
        // The pictures held ahead that it let go of go the same way.
        textures->markUnusedTextures();
        return;
    }
    if (!stripRead) textures->uploadPreloaded(kPreloadUploadMicros);
}

void Director::drawScene() {
    if (!drawContext_) return;
    const Clock::time_point start = Clock::now();
    drawContext_->beginFrame(getWinSize(), Color4B{0, 0, 0, 255});
    if (running_) running_->visit(*drawContext_, AffineTransform::identity());
    drawContext_->submit();
    timing_.drawMicros += microsSince(start);
    const Clock::time_point drawn = Clock::now();
    const double cpuDrawn = threadCpuMicros();
    drawContext_->endFrame();
    if (view_) view_->swapBuffers();
    timing_.presentMicros += microsSince(drawn);
    presentCpuMicros_ += threadCpuMicros() - cpuDrawn;
}

void Director::setGLDefaultValues() {
    if (!drawContext_) return;
    Renderer* renderer = drawContext_->renderer();
    renderer->setTarget(0);
    renderer->setClip(std::nullopt);
}

void Director::recoverGraphics() {
    // Cached drawing state dies with the old renderer; the draw context starts afresh.
    if (view_) view_->recreateRenderer();
    setOpenGLView(view_);
    TextureCache::getInstance()->reloadAllTextures();
}

void Director::reset() {
    input_.clear();
    claimedBy_.clear();
    touches_.clear();
    touchScene_.clear();
    next_.reset();
    if (running_) {
        if (running_->isRunning()) running_->onExit();
        running_->cleanup();
        running_.reset();
    }
    endRequested_ = false;
    ended_ = false;
    hookDue_ = false;
    AutoreleasePool::current().drain();
}

}  // namespace engine
