// The game in a web page, compiled to WebAssembly: the composition root of
// the web host. It starts the engine with the packed assets and the writable
// folder the page keeps in the browser's storage, draws with the engine's
// GLES 2 view into the page's WebGL canvas, and runs the game's frames from
// the browser's animation frames. The page's script (page/host.js) feeds in
// the finger, Back, visibility, size changes and the first gesture through
// the functions exported below. Opened as index.html?commands, the page is
// played by scenario commands instead (CommandPage.h).
#include <cstring>
#include <memory>
#include <string>

#include <emscripten.h>
#include <emscripten/html5.h>

#include "CommandPage.h"
#include "FrameClock.h"
#include "GestureAudio.h"
#include "WebBridge.h"
#include "WebSurface.h"
#include "app/GameApplication.h"
#include "app/HostBridge.h"
#include "app/Registry.h"
#include "app/ScreenLayer.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/gles2/Gles2View.h"
#include "engine/runtime/EngineRuntime.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "screens/ScreenList.h"

using namespace engine;
using web::FrameClock;
using web::GestureAudio;

namespace {

// Packed by the build into the preload file; mounted from the browser's storage by host.js.
constexpr const char* kAssetFolder = "/assets/";
constexpr const char* kDataFolder = "/data/";

struct Page {
    GestureAudio* audio = nullptr;  // owned by the audio engine slot
    FrameClock clock{1.0 / 60};
    bool fingerDown = false;
    bool hidden = false;
    bool frameShown = false;
    int framesRun = 0;  // game frames of 1/60 s since the start
};

Page& page() {
    static Page kept;
    return kept;
}

Director& director() { return *Director::getInstance(); }

void consoleLog(const char* line) { emscripten_log(EM_LOG_CONSOLE, "%s", line); }

// One animation frame of the browser: the game frames now due, drawn once.
void animationFrame() {
    Page& p = page();
    const int frames = p.clock.framesDue(emscripten_get_now() / 1000.0);
    for (int i = 0; i < frames; ++i) {
        director().setDrawingEnabled(i == frames - 1);
        director().mainLoop();
    }
    p.framesRun += frames;
    if (frames > 0 && !p.frameShown) {
        p.frameShown = true;
        EM_ASM(Module.frameShown());
    }
    if (director().isEnded()) {
        emscripten_cancel_main_loop();
        EM_ASM(Module.gameEnded());
    }
}

void startGame() {
    EngineRuntime::start({{kAssetFolder}, kDataFolder});
    setLogOutput(consoleLog);
    auto audio = std::make_unique<GestureAudio>();
    page().audio = audio.get();
    AudioEngine::setInstance(std::move(audio));
    host::setBridge(std::make_unique<web::WebBridge>());
    registerScreens();
    if (!web::makeCanvasContextCurrent()) {
        EM_ASM(Module.noWebGL());
        return;
    }
    setViewMaker([](int width, int height) { EngineRuntime::setView(std::make_unique<Gles2View>(width, height)); });
    int width = 0, height = 0;
    web::canvasSize(width, height);
    surfaceCreated(width, height);
    emscripten_set_main_loop(animationFrame, 0, false);
}

}  // namespace

extern "C" {

// The finger, in the canvas's pixels from its top left: 0 down, 1 moved, 2 up, 3 cancelled.
EMSCRIPTEN_KEEPALIVE void storkbay_pointer(int phase, float x, float y) {
    Page& p = page();
    const Vec2 at(x, y);
    if (phase == 0) {
        p.fingerDown = true;
        director().queueTouchBegan(0, at);
    } else if (!p.fingerDown) {
        return;
    } else if (phase == 1) {
        director().queueTouchMoved(0, at);
    } else {
        p.fingerDown = false;
        if (phase == 2)
            director().queueTouchEnded(0, at);
        else
            director().queueTouchCancelled(0, at);
    }
}

EMSCRIPTEN_KEEPALIVE void storkbay_back() { director().queueBackKey(); }

// The page was hidden or shown again. This acts at once: a hidden page gets
// no animation frames that would deliver a queued event.
EMSCRIPTEN_KEEPALIVE void storkbay_visibility(int visible) {
    Page& p = page();
    Application* application = Application::getInstance();
    if (!application || p.hidden == !visible) return;
    p.hidden = !visible;
    if (p.hidden) {
        if (p.fingerDown) storkbay_pointer(3, 0, 0);
        application->applicationDidEnterBackground();
    } else {
        p.clock.restart();
        application->applicationWillEnterForeground();
    }
}

// The canvas's drawing buffer was resized to the page.
EMSCRIPTEN_KEEPALIVE void storkbay_resize(int width, int height) {
    if (GLView* view = EngineRuntime::view()) view->setFrameSize(static_cast<float>(width), static_cast<float>(height));
}

// The first touch or key: sound may start now.
EMSCRIPTEN_KEEPALIVE void storkbay_gesture() {
    if (page().audio) page().audio->start();
}

// The browser restored a lost WebGL context: the surface-created path again,
// which reloads shaders and textures and leaves the running screen alone.
EMSCRIPTEN_KEEPALIVE void storkbay_context_restored() {
    int width = 0, height = 0;
    web::canvasSize(width, height);
    surfaceCreated(width, height);
}

// For tests, measurements and the curious (storkbay.screen(), frames(),
// enter(screen), set(name, value), point(x, y) and locate(name) in the page):
// the running screen's name, the game frames run so far, a screen entered
// fresh, a static set, and where a design point or the centre of the running
// scene's node of that name is, in canvas pixels from the top left.
EMSCRIPTEN_KEEPALIVE const char* storkbay_screen() {
    const ScreenLayer* screen = runningScreen();
    return screen ? screen->screenName() : "";
}

EMSCRIPTEN_KEEPALIVE int storkbay_frames() { return page().framesRun; }

// The game's own clock in seconds, and whether it is stopped (the page in the
// background) and the music sounds: what a page hidden and shown again changes.
EMSCRIPTEN_KEEPALIVE double storkbay_time() { return director().getTotalTime(); }
EMSCRIPTEN_KEEPALIVE bool storkbay_paused() { return !director().isAnimating(); }
EMSCRIPTEN_KEEPALIVE bool storkbay_music() {
    const AudioEngine* audio = AudioEngine::getInstance();
    return audio && audio->isBackgroundMusicPlaying();
}

// A scenario command on the page opened as index.html?commands: its answer,
// kept until the next command.
EMSCRIPTEN_KEEPALIVE const char* storkbay_command(const char* line) {
    static std::string answer;
    answer = web::runCommand(line);
    return answer.c_str();
}

// A fresh scene of a screen by its class name in place of the running one,
// as the scenario command goto; false for a screen this build lacks.
EMSCRIPTEN_KEEPALIVE bool storkbay_enter(const char* screen) {
    if (!registry::hasScreen(screen)) return false;
    director().replaceScene(registry::makeScene(screen));
    return true;
}

// A game-wide static by its full name, as the scenario command set.
EMSCRIPTEN_KEEPALIVE bool storkbay_set(const char* name, int value) {
    int* variable = registry::findStatic(name);
    if (variable) *variable = value;
    return variable != nullptr;
}

// A design point (640 x 960, origin bottom left) in canvas pixels.
EMSCRIPTEN_KEEPALIVE bool storkbay_point(float x, float y, float* canvasXY) {
    GLView* view = EngineRuntime::view();
    if (!view) return false;
    const Vec2 at = view->designToView(Vec2(x, y));
    canvasXY[0] = at.x;
    canvasXY[1] = at.y;
    return true;
}

EMSCRIPTEN_KEEPALIVE bool storkbay_locate(const char* name, float* canvasXY) {
    Scene* scene = director().getRunningScene();
    Node* node = scene ? scene->findNodeByName(name) : nullptr;
    if (!node) return false;
    const Rect box = node->getWorldBoundingBox();
    return storkbay_point(box.midX(), box.midY(), canvasXY);
}

}  // extern "C"

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--commands") == 0) {
        registerScreens();
        if (web::startCommandPage({kAssetFolder}, kDataFolder))
            EM_ASM(Module.awaitingCommands());
        else
            EM_ASM(Module.noWebGL());
        return 0;
    }
    startGame();
    return 0;
}
