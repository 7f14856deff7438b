// The desktop program: the game in an SDL window, the mouse as the single
// touch, Escape and Backspace (and the Android Back key) as Back, focus and
// minimising as background and foreground. Without a display it runs headless
// and writes a screenshot.
#include <SDL.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>

#include "DemoScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SdlMixerAudio.h"
#include "engine/platform/EngineRuntime.h"
#include "engine/platform/HeadlessHost.h"
#include "engine/platform/WindowView.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {

// One SDL event as the engine's input; false when the window closes.
bool forward(const SDL_Event& e, WindowView& view, bool& mouseDown) {
    Director* director = Director::getInstance();
    // Window coordinates to renderer pixels (they differ on high-density screens).
    auto pixels = [&](int x, int y) {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(view.window(), &ww, &wh);
        const Size frame = view.getFrameSize();
        return Vec2(static_cast<float>(x) * frame.width / static_cast<float>(ww),
                    static_cast<float>(y) * frame.height / static_cast<float>(wh));
    };
    switch (e.type) {
        case SDL_QUIT: return false;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) {
                mouseDown = true;
                director->queueTouchBegan(0, pixels(e.button.x, e.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (mouseDown) director->queueTouchMoved(0, pixels(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && mouseDown) {
                mouseDown = false;
                director->queueTouchEnded(0, pixels(e.button.x, e.button.y));
            }
            break;
        case SDL_KEYDOWN:
            if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE ||
                                  e.key.keysym.sym == SDLK_AC_BACK))
                director->queueBackKey();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_FOCUS_LOST: director->queueLifecycle(Director::Lifecycle::Background); break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_FOCUS_GAINED: director->queueLifecycle(Director::Lifecycle::Foreground); break;
                case SDL_WINDOWEVENT_SIZE_CHANGED: view.updateFrameSize(); break;
                default: break;
            }
            break;
        default: break;
    }
    return true;
}

int runWindow(const std::string& assets, int width, int height, double seconds) {
    EngineRuntime::start(EngineSetup{{assets}, {}});
    std::unique_ptr<WindowView> view = WindowView::open("Stork Bay Clinic", width, height);
    if (!view) return 2;
    WindowView* window = view.get();
    window->setDesignResolutionSize(640, 960, ResolutionPolicy::ExactFit);
    EngineRuntime::setView(std::move(view));
    AudioEngine::setInstance(std::make_unique<SdlMixerAudio>());
    Director* director = Director::getInstance();
    director->setAnimationInterval(1.0 / 60);
    director->runWithScene(DemoLayer::scene());

    bool mouseDown = false;
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 start = SDL_GetPerformanceCounter();
    Uint64 next = start;
    const auto interval = static_cast<Uint64>(director->getAnimationInterval() * static_cast<double>(frequency));
    while (!director->isEnded()) {
        SDL_Event e;
        bool open = true;
        while (SDL_PollEvent(&e)) open = open && forward(e, *window, mouseDown);
        if (!open) break;
        director->mainLoop();
        next += interval;
        const Uint64 now = SDL_GetPerformanceCounter();
        if (next > now) SDL_Delay(static_cast<Uint32>((next - now) * 1000 / frequency));
        else next = now;
        if (seconds > 0 && static_cast<double>(now - start) / static_cast<double>(frequency) >= seconds) break;
    }
    EngineRuntime::stop();
    AudioEngine::setInstance(nullptr);
    return 0;
}

int runHeadless(const std::string& assets, const std::string& screenshot) {
    HeadlessHost::Options options;
    options.assetPaths = {assets};
    options.echoLog = true;
    HeadlessHost host(options);
    Director::getInstance()->runWithScene(DemoLayer::scene());
    host.wait(2);
    host.tap(host.centreOf("playButton"));
    host.wait(1);
    if (!host.screenshot(screenshot)) {
        std::fprintf(stderr, "could not write %s\n", screenshot.c_str());
        return 1;
    }
    std::printf("headless demo: %.2f s of game time, screenshot %s\n", host.gameTime(), screenshot.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Stork Bay Clinic"};
    std::string assets = STORK_ASSET_DIR;
    bool headless = false;
    std::string screenshot = "storkbay-demo.png";
    int width = 640, height = 960;
    double seconds = 0;
    app.add_option("--assets", assets, "Folder of the generated asset tree");
    app.add_flag("--headless", headless, "No window: play a little by itself and write a screenshot");
    app.add_option("--screenshot", screenshot, "Where the headless run writes its picture");
    app.add_option("--width", width, "Window width in pixels");
    app.add_option("--height", height, "Window height in pixels");
    app.add_option("--seconds", seconds, "Close the window after this many seconds (0: never)");
    CLI11_PARSE(app, argc, argv);

    if (SDL_Init(SDL_INIT_AUDIO | SDL_INIT_EVENTS) != 0) std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
    int status;
    if (headless) {
        status = runHeadless(assets, screenshot);
    } else {
        status = runWindow(assets, width, height, seconds);
        if (status == 2) {
            std::printf("No display: running headless instead.\n");
            status = runHeadless(assets, screenshot);
        }
    }
    SDL_Quit();
    return status;
}
