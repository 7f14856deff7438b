/*
 * Plays a scenario's touches and keys in a visible window by pushing SDL events and reading them
 * back through WindowInput. attach installs the view maker that passes the window to the engine;
 * touch and key only queue, and the next frame call drains the queue before it runs the director's
 * loop. A raw pointer keeps naming the window after its ownership has moved.
 */
#include "WindowScenario.h"

#include "WindowGame.h"
#include "WindowInput.h"
#include "app/GameApplication.h"
#include "app/ScreenPictures.h"
#include "engine/platform/sdl/WindowView.h"
#include "engine/render/TextureCache.h"
#include "engine/runtime/EngineRuntime.h"
#include "engine/scene/Director.h"
#include "engine/storage/PictureWrites.h"
#include "engine/storage/UserDefault.h"
#include "hosts/scenario/ViewPicture.h"

using namespace engine;

namespace desktop {
namespace {

class WindowFrontend : public scenario::Frontend {
public:
    explicit WindowFrontend(std::unique_ptr<WindowView> window)
        : owned_(std::move(window)), window_(owned_.get()), input_(*window_, WindowInput::Sources::TouchAndLifecycleOnly) {}

    // The launch's surface is the window, at the size the scenario asks for.
    void attach(HeadlessGame&) override {
        // The size is updated by hand because SDL's own resize event waits in the queue until
        // frame polls it, after the engine has taken the view. The move empties owned_, so from
        // here on the class reaches the window through window_.
        setViewMaker([this](int width, int height) {
            SDL_SetWindowSize(window_->window(), width, height);
            window_->updateFrameSize();
            EngineRuntime::setView(std::move(owned_));
        });
        Director::getInstance()->setDrawingEnabled(true);
        // As in the game's own window: pictures decoded at load, the photo
        // and the settings written off the frame, and the screens to come decoded ahead.
        TextureCache::getInstance()->setDecodeWhenDrawn(false);
        setPictureWritesWaited(false);
        UserDefault::getInstance().setWritesInBackground(true);
        flow::decodeScreensAhead(flow::kScreensAheadBudget);
    }

    void touch(scenario::TouchPhase phase, Vec2 view) override {
        // WindowInput scales mouse positions up to view pixels again, so the point goes in as
        // window coordinates.
        const SDL_Point p = windowPoint(*window_, view.x, view.y);
        SDL_Event e{};
        if (phase == scenario::TouchPhase::Move) {
            e.type = SDL_MOUSEMOTION;
            e.motion.windowID = id();
            // Marks the event as touch-made; without it WindowInput, set to TouchAndLifecycleOnly,
            // would drop it as a stray pointer.
            e.motion.which = SDL_TOUCH_MOUSEID;
            e.motion.state = SDL_BUTTON_LMASK;
            e.motion.x = p.x;
            e.motion.y = p.y;
        } else {
            const bool down = phase == scenario::TouchPhase::Down;
            e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            e.button.windowID = id();
            e.button.which = SDL_TOUCH_MOUSEID;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = p.x;
            e.button.y = p.y;
        }
        SDL_PushEvent(&e);
    }

    void key(scenario::Key key) override {
        SDL_Event e{};
        switch (key) {
            case scenario::Key::Back:
                e.type = SDL_KEYDOWN;
                e.key.windowID = id();
                e.key.state = SDL_PRESSED;
                e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
                e.key.keysym.sym = SDLK_ESCAPE;
                break;
            case scenario::Key::Background:
                e.type = SDL_APP_DIDENTERBACKGROUND;
                break;
            case scenario::Key::Foreground:
                e.type = SDL_APP_DIDENTERFOREGROUND;
                break;
        }
        SDL_PushEvent(&e);
    }

    void frame() override {
        Director* director = Director::getInstance();
        SDL_Event e;
        // Emptying the queue first lets everything pushed since the last frame take effect in this
        // one, in the order it was pushed.
        while (SDL_PollEvent(&e))
            if (!input_.handle(e)) director->end();  // the window was closed
        director->mainLoop();
        // The game's loop does this while it would wait for the next frame.
        workBetweenFrames();
    }

    bool screenshot(const std::string& path) override {
        // The pointers are compared first, so the window is used only while it is the engine's
        // current view; before attach's view maker has run the answer is false.
        return EngineRuntime::view() == window_ && scenario::saveViewPicture(*window_, path);
    }

private:
    Uint32 id() const { return SDL_GetWindowID(window_->window()); }

    // The order of these three matters: members are initialised as declared, window_ is taken from
    // owned_, and input_ binds to what window_ points at.
    std::unique_ptr<WindowView> owned_;  // until the launch hands it to the engine
    WindowView* window_;
    WindowInput input_;
};

}  // namespace

std::unique_ptr<scenario::Frontend> openWindowFrontend(int width, int height) {
    std::unique_ptr<WindowView> window = openVisibleWindow(width, height);
    if (!window) return nullptr;
    return std::make_unique<WindowFrontend>(std::move(window));
}

}  // namespace desktop
