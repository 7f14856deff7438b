#include "WindowGame.h"

#include <SDL.h>

#include <cstdio>
#include <memory>

#include "DesktopBridge.h"
#include "app/GameApplication.h"
#include "app/HostBridge.h"
#include "engine/audio/SdlMixerAudio.h"
#include "engine/platform/EngineRuntime.h"
#include "engine/platform/WindowView.h"
#include "engine/render/DrawContext.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/ImageFile.h"

using namespace engine;

namespace desktop {
namespace {

std::string userDataFolder() {
    char* path = SDL_GetPrefPath("StorkBay", "StorkBayClinic");
    std::string folder = path ? path : "";
    SDL_free(path);
    return folder;
}

class WindowInput {
public:
    explicit WindowInput(WindowView& view) : view_(view) {}

    // False once the window is closed.
    bool handle(const SDL_Event& e) {
        Director* director = Director::getInstance();
        switch (e.type) {
            case SDL_QUIT: return false;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    fingerDown_ = true;
                    director->queueTouchBegan(0, pixels(e.button.x, e.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                if (fingerDown_) director->queueTouchMoved(0, pixels(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && fingerDown_) {
                    fingerDown_ = false;
                    director->queueTouchEnded(0, pixels(e.button.x, e.button.y));
                }
                break;
            case SDL_KEYDOWN: {
                const SDL_Keycode key = e.key.keysym.sym;
                if (!e.key.repeat && (key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK))
                    director->queueBackKey();
                break;
            }
            case SDL_WINDOWEVENT: window(e.window.event); break;
            default: break;
        }
        return true;
    }

    bool inBackground() const { return background_; }

private:
    void window(Uint8 event) {
        switch (event) {
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_FOCUS_LOST: setBackground(true); break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_FOCUS_GAINED: setBackground(false); break;
            case SDL_WINDOWEVENT_SIZE_CHANGED: view_.updateFrameSize(); break;
            default: break;
        }
    }

    // Minimising also loses focus: the game hears of each change once.
    void setBackground(bool background) {
        if (background == background_) return;
        background_ = background;
        Director* director = Director::getInstance();
        if (background && fingerDown_) {
            fingerDown_ = false;
            director->queueTouchCancelled(0, {});
        }
        director->queueLifecycle(background ? Director::Lifecycle::Background : Director::Lifecycle::Foreground);
    }

    // Window coordinates to renderer pixels (they differ on high-density screens).
    Vec2 pixels(int x, int y) const {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(view_.window(), &ww, &wh);
        const Size frame = view_.getFrameSize();
        return Vec2(static_cast<float>(x) * frame.width / static_cast<float>(ww),
                    static_cast<float>(y) * frame.height / static_cast<float>(wh));
    }

    WindowView& view_;
    bool fingerDown_ = false;
    bool background_ = false;
};

// The running scene drawn once more into the window and read back before it
// is shown: exactly the window's picture, at its pixel size.
bool saveWindowPicture(WindowView& view, const std::string& path) {
    Director* director = Director::getInstance();
    DrawContext* context = DrawContext::current();
    Scene* scene = director->getRunningScene();
    if (!context || !scene || !view.renderer()) return false;
    context->beginFrame(director->getWinSize(), Color4B{0, 0, 0, 255});
    scene->visit(*context, AffineTransform::identity());
    context->flush();
    std::optional<Image> image = view.renderer()->readPixels();
    context->endFrame();
    return image && savePng(*image, path);
}

void runFrames(WindowView& window, double seconds) {
    Director* director = Director::getInstance();
    WindowInput input(window);
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 start = SDL_GetPerformanceCounter();
    const auto interval = static_cast<Uint64>(director->getAnimationInterval() * static_cast<double>(frequency));
    Uint64 next = start;
    while (!director->isEnded()) {
        SDL_Event e;
        bool open = true;
        // In the background nothing moves: sleep until something happens.
        if (input.inBackground() && SDL_WaitEventTimeout(&e, 100)) open = input.handle(e);
        while (open && SDL_PollEvent(&e)) open = input.handle(e);
        if (!open) break;
        director->mainLoop();
        next += interval;
        const Uint64 now = SDL_GetPerformanceCounter();
        if (next > now) SDL_Delay(static_cast<Uint32>((next - now) * 1000 / frequency));
        else next = now;
        if (seconds > 0 && static_cast<double>(now - start) / static_cast<double>(frequency) >= seconds) break;
    }
}

}  // namespace

int runWindow(const WindowOptions& options) {
    std::unique_ptr<WindowView> view = WindowView::open("Stork Bay Clinic", options.width, options.height);
    if (!view) return kNoDisplay;
    WindowView* window = view.get();
    EngineRuntime::start(EngineSetup{options.assetPaths, options.dataDir.empty() ? userDataFolder() : options.dataDir});
    AudioEngine::setInstance(std::make_unique<SdlMixerAudio>());
    host::setBridge(std::make_unique<DesktopBridge>());
    setViewMaker([&view](int, int) { EngineRuntime::setView(std::move(view)); });
    const Size frame = window->getFrameSize();
    surfaceCreated(static_cast<int>(frame.width), static_cast<int>(frame.height));

    runFrames(*window, options.seconds);
    int status = 0;
    if (!options.screenshot.empty() && !saveWindowPicture(*window, options.screenshot)) {
        std::fprintf(stderr, "could not save the window's picture to %s\n", options.screenshot.c_str());
        status = 1;
    }
    EngineRuntime::stop();
    setViewMaker(nullptr);
    host::setBridge(nullptr);
    AudioEngine::setInstance(nullptr);
    return status;
}

}  // namespace desktop
