#include "WindowGame.h"

#include <cstdio>
#include <memory>

#include <SDL.h>
#include <malloc.h>

#include "DesktopBridge.h"
#include "WindowInput.h"
#include "app/GameApplication.h"
#include "app/HostBridge.h"
#include "app/ScreenLayer.h"
#include "app/ScreenPictures.h"
#include "app/SoundEffects.h"
#include "engine/audio/SdlMixerAudio.h"
#include "engine/particles/KeptParticleFiles.h"
#include "engine/platform/sdl/WindowView.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/runtime/EngineRuntime.h"
#include "engine/scene/Director.h"
#include "engine/storage/UserDefault.h"
#include "hosts/scenario/FrameTimeLog.h"
#include "hosts/scenario/ViewPicture.h"

using namespace engine;

namespace desktop {
namespace {

std::string userDataFolder() {
    char* path = SDL_GetPrefPath("StorkBay", "StorkBayClinic");
    std::string folder = path ? path : "";
    SDL_free(path);
    return folder;
}

// The loop works between frames when the next frame is this many
// milliseconds away: it frees for about 2 ms (one big texture's storage costs
// up to 0.9 ms with llvmpipe on a slow machine), then makes one (up to 2.5 ms),
// then does the next frame's share of freeing, reading and uploading (0.3 ms,
// or up to 1 ms for the switch hook).
constexpr Uint64 kBetweenFramesMillis = 6;
constexpr double kFreeingMicros = 2000;

void runFrames(WindowView& window, double seconds, scenario::FrameTimeLog* frameTimes) {
    Director* director = Director::getInstance();
    WindowInput input(window, WindowInput::Sources::All);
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
        if (frameTimes) {
            const ScreenLayer* screen = runningScreen();
            frameTimes->record(director->lastFrameTiming(), screen ? screen->screenName() : "");
        }
        next += interval;
        Uint64 now = SDL_GetPerformanceCounter();
        if (next > now + kBetweenFramesMillis * frequency / 1000) {
            workBetweenFrames();
            now = SDL_GetPerformanceCounter();
        }
        if (next > now)
            SDL_Delay(static_cast<Uint32>((next - now) * 1000 / frequency));
        else
            next = now;
        if (seconds > 0 && static_cast<double>(now - start) / static_cast<double>(frequency) >= seconds) break;
    }
}

// Drawn by the GPU, the game's big blocks are decoded pictures, each living
// for one upload. glibc moves such blocks into the heap once one is freed
// (its threshold follows the largest freed block), where the freed ones stay
// resident as the heap's high-water mark; a fixed threshold keeps each in a
// mapping of its own, given back when freed. Not so for SDL's software
// renderer, which makes and frees scratch surfaces of that size every frame:
// those the heap must keep for reuse.
void givePicturesBackWhenFreed(const WindowView& view) {
#ifdef M_MMAP_THRESHOLD
    if (view.isHardware()) mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

// A fixed mapping threshold also fixes the heap's trim threshold at 128 KB.
// llvmpipe takes about 100 KB of heap for each texture change in a frame and
// frees it when the frame is drawn, so a frame of 20 such changes or more gave its
// blocks back and faulted them in again every frame (0.4 ms at 22). The heap
// keeps that much at its top instead.
void keepFrameBlocksInHeap(const WindowView& view) {
#ifdef M_TRIM_THRESHOLD
    if (view.isHardware()) mallopt(M_TRIM_THRESHOLD, 4 * 1024 * 1024);
#endif
}

// glibc gives threads that allocate heaps of their own, up to eight a core:
// llvmpipe's drawing threads, the decoding worker, the writers, the sound
// decoder. The decoder's kept 1.6 MB resident, freed as its pictures went on
// the main thread; a heap the workers shared kept up to the 4 MB the main
// heap keeps at its top for the frames (the threshold is glibc's, for every
// heap), more or less as the workers' timing fell: the peak of a run moved by
// as much. One heap for all: the workers' blocks are few and brief beside
// the main thread's. Set before the renderer starts its threads.
void shareOneHeap() {
#ifdef M_ARENA_MAX
    mallopt(M_ARENA_MAX, 1);
#endif
}

}  // namespace

std::unique_ptr<WindowView> openVisibleWindow(int width, int height) {
    shareOneHeap();
    std::unique_ptr<WindowView> view = WindowView::open("Stork Bay Clinic", width, height);
    const std::string driver = view ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy") return nullptr;
    if (view) {
        givePicturesBackWhenFreed(*view);
        keepFrameBlocksInHeap(*view);
        // A big picture's storage costs a frame more than its upload: fresh memory
        // with the GPU's threshold, and with SDL's software renderer often too
        // (the photo's target and its readable twin, 4.9 MB, faulted in and cleared).
        TextureCache::getInstance()->setStorageMadeBetweenFrames(true);
    }
    return view;
}

void workBetweenFrames() {
    // The particle files kept ahead and the sprite sheets first: a gap each, the run's first ones.
    if (keepNextParticleFileAhead() || SpriteFrameCache::getInstance()->parseNextSheetAhead()) return;
    TextureCache::getInstance()->prepareBetweenFrames(kFreeingMicros);
    // Beside a busy frame's own work, that quarter of a millisecond made the
    // frame three times the usual.
    Director::getInstance()->shareBetweenFrames();
}

int runWindow(const WindowOptions& options) {
    std::unique_ptr<WindowView> view = openVisibleWindow(options.width, options.height);
    if (!view) return kNoDisplay;
    WindowView* window = view.get();
    EngineRuntime::start(EngineSetup{options.assetPaths, options.dataDir.empty() ? userDataFolder() : options.dataDir});
    flow::decodeScreensAhead(flow::kScreensAheadBudget);
    UserDefault::getInstance().setWritesInBackground(true);
    auto audio = std::make_unique<SdlMixerAudio>();
    audio->decodeAhead(sounds::effectFiles());
    AudioEngine::setInstance(std::move(audio));
    host::setBridge(std::make_unique<DesktopBridge>());
    setViewMaker([&view](int, int) { EngineRuntime::setView(std::move(view)); });
    const Size frame = window->getFrameSize();
    surfaceCreated(static_cast<int>(frame.width), static_cast<int>(frame.height));

    std::unique_ptr<scenario::FrameTimeLog> frameTimes;
    if (!options.frameTimes.empty()) frameTimes = scenario::FrameTimeLog::open(options.frameTimes);
    runFrames(*window, options.seconds, frameTimes.get());
    if (frameTimes) std::fputs(frameTimes->report().c_str(), stdout);
    int status = 0;
    if (!options.screenshot.empty() && !scenario::saveViewPicture(*window, options.screenshot)) {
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
