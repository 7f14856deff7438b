#include "engine/scene/Director.h"

#include <functional>
#include <vector>

#include "engine/base/FrameCount.h"
#include "engine/base/Ref.h"
#include "engine/platform/GLView.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Application.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"

namespace engine {
namespace {

// Nodes of the subtree in drawing order, each retained until the walk's owner releases them.
template <class T>
std::vector<T*> collect(Node* root, const std::function<bool(T*)>& wanted) {
    std::vector<T*> found;
    std::function<void(Node*)> walk = [&](Node* node) {
        if (auto* typed = dynamic_cast<T*>(node); typed && wanted(typed)) {
            typed->retain();
            found.push_back(typed);
        }
        for (Node* child : node->getChildren()) walk(child);
    };
    if (root) walk(root);
    return found;
}

template <class T>
void releaseAll(const std::vector<T*>& nodes) {
    for (T* node : nodes) node->release();
}

}  // namespace

Director* Director::getInstance() {
    static Director director;
    return &director;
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
    if (!scene || scene == next_) return;
    scene->retain();
    if (next_) next_->release();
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
            if (!running_ || dynamic_cast<TransitionScene*>(running_)) return;
            auto layers = collect<Layer>(running_, [](Layer* l) { return l->isKeypadEnabled(); });
            // The topmost layer that swallows the key gets it alone.
            Layer* swallower = nullptr;
            for (auto it = layers.rbegin(); it != layers.rend() && !swallower; ++it)
                if ((*it)->swallowsBackKey()) swallower = *it;
            for (Layer* layer : layers)
                if (!swallower || layer == swallower) layer->onKeyBackClicked();
            releaseAll(layers);
            return;
        }
        default:
            deliverTouch(event);
    }
}

void Director::deliverTouch(const InputEvent& event) {
    const Vec2 design = convertToGL(event.view);
    Touch* touch = nullptr;
    if (event.kind == InputKind::Began) {
        if (auto old = touches_.find(event.id); old != touches_.end()) old->second->release();
        touch = new Touch(event.id, event.view, design);
        touches_[event.id] = touch;
    } else {
        auto it = touches_.find(event.id);
        if (it == touches_.end()) return;  // a finger we never saw go down
        touch = it->second;
        touch->moveTo(event.view, design);
    }
    touch->retain();
    const bool lifted = event.kind == InputKind::Ended || event.kind == InputKind::Cancelled;
    if (lifted) {
        touches_.erase(event.id);
        touch->release();  // the map's reference; ours lasts to the end of this delivery
    }

    // A finger that went down in a scene now gone is not this scene's: its
    // moves and its lift go nowhere (a screen must not see a lift without a touch).
    if (event.kind == InputKind::Began) touchScene_[event.id] = sceneGeneration_;
    const bool stale = touchScene_[event.id] != sceneGeneration_;
    if (lifted) touchScene_.erase(event.id);
    const bool inTransition = !running_ || dynamic_cast<TransitionScene*>(running_) || stale;
    if (event.kind == InputKind::Began && !inTransition) {
        auto menus = collect<Menu>(running_, [](Menu* m) { return m->isRunning(); });
        for (auto it = menus.rbegin(); it != menus.rend(); ++it) {
            if ((*it)->claimTouch(design)) {
                (*it)->retain();
                claimedBy_[event.id] = *it;
                break;
            }
        }
        releaseAll(menus);
    }

    if (auto claim = claimedBy_.find(event.id); claim != claimedBy_.end()) {
        Menu* menu = claim->second;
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
        if (lifted) menu->release();
    } else if (!inTransition) {
        auto layers = collect<Layer>(running_, [](Layer* l) { return l->isTouchEnabled() && l->isRunning(); });
        const std::vector<Touch*> set{touch};
        for (Layer* layer : layers) {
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
        releaseAll(layers);
    }
    touch->release();
}

void Director::setNextScene() {
    Scene* old = running_;
    Scene* incoming = next_;
    next_ = nullptr;
    // A transition of no length is no transition: its scene comes in at once.
    if (auto* transition = dynamic_cast<TransitionScene*>(incoming); transition && transition->getDuration() <= 0) {
        Scene* inner = transition->getInScene();
        inner->retain();
        incoming->release();
        incoming = inner;
    }
    ++sceneGeneration_;
    if (old) {
        if (old->isRunning()) old->onExit();
        old->cleanup();
        old->release();
    }
    running_ = incoming;
    if (running_ && !running_->isRunning()) running_->onEnter();
}

void Director::mainLoop() {
    beginFrame();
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
    const bool switched = next_ != nullptr;
    if (switched) setNextScene();
    if (animating_ && drawing_) drawScene();
    AutoreleasePool::current().drain();
    // Only now is the old scene gone for good: the pictures it alone held go with it.
    if (switched) TextureCache::getInstance()->removeUnusedTextures();
}

void Director::drawScene() {
    if (!drawContext_) return;
    drawContext_->beginFrame(getWinSize(), Color4B{0, 0, 0, 255});
    if (running_) running_->visit(*drawContext_, AffineTransform::identity());
    drawContext_->endFrame();
    if (view_) view_->swapBuffers();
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
    for (auto& [id, menu] : claimedBy_) menu->release();
    claimedBy_.clear();
    for (auto& [id, touch] : touches_) touch->release();
    touches_.clear();
    touchScene_.clear();
    if (next_) {
        next_->release();
        next_ = nullptr;
    }
    if (running_) {
        if (running_->isRunning()) running_->onExit();
        running_->cleanup();
        running_->release();
        running_ = nullptr;
    }
    endRequested_ = false;
    ended_ = false;
    AutoreleasePool::current().drain();
}

}  // namespace engine
