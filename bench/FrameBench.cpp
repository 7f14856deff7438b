// One frame of the busiest screens, split into its update (input, actions,
// particles, the pool) and its drawing, against the 16.7 ms of a frame at
// 60 Hz. The goals: update under 0.5 ms; update and drawing under 8 ms on
// SDL's software renderer. Each screen is kept busy by the same taps a
// player would make, over and over: the check-up's tray moving between its
// pages, the germs drifting, the dress-up's mother menu folding in and out.
//
// Headless, frames draw into SDL's software renderer on a surface. With
// STORK_BENCH_WINDOW=1 (and a display, e.g. under xvfb-run) they draw into a
// real 640 x 960 window instead, with the renderer SDL_RENDER_DRIVER names
// (opengl, software); the label says which one ran.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/BenchHost.h"
#include "engine/platform/GLView.h"
#include "engine/platform/sdl/WindowView.h"
#include "engine/runtime/EngineRuntime.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "screens/checkup/CheckUpScene.h"
#include "screens/delivery/GermsLayer.h"
#include "screens/dressup/DressUpScene.h"
#include "screens/front/Selection.h"

using namespace engine;

namespace {

struct Tap {
    int frame;         // within the cycle
    const char* node;  // tapped at the centre of its box
};

struct BusyScreen {
    std::function<Scene*()> scene;
    int cycleFrames;
    std::vector<Tap> taps;
};

// Long enough for every screen's entry animations to have ended.
constexpr int kSettleFrames = 150;

// Drawing goes to a window when asked; false (and why) when none opens.
bool useWindowIfAsked(std::string& why) {
    const char* wanted = std::getenv("STORK_BENCH_WINDOW");
    if (!wanted || std::string(wanted) != "1") return true;
    std::unique_ptr<WindowView> window = WindowView::open("Stork Bay Clinic: frame benchmark", 640, 960);
    if (!window) {
        why = "no window can be opened (no display?)";
        return false;
    }
    EngineRuntime::setView(std::move(window));
    return true;
}

// The GL driver under SDL's opengl renderer (Mesa's llvmpipe under Xvfb), if one is current.
std::string glDriver() {
    if (!SDL_GL_GetCurrentContext()) return {};
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? std::string(" (") + reinterpret_cast<const char*>(name) + ")" : std::string();
}

// SDL's name for the renderer frames draw with, and where.
std::string rendererLabel() {
    GLView* view = Director::getInstance()->getOpenGLView();
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(static_cast<SdlRenderer*>(view->renderer())->sdl(), &info);
    const bool window = dynamic_cast<WindowView*>(view) != nullptr;
    const std::string name = info.name ? info.name : "?";
    return name + (name == "opengl" ? glDriver() : "") + (window ? ", window" : ", headless surface");
}

void queueTap(Director* director, HeadlessHost& host, const char* node, bool down) {
    const Vec2 view = director->getOpenGLView()->designToView(host.centreOf(node));
    if (down)
        director->queueTouchBegan(0, view);
    else
        director->queueTouchEnded(0, view);
}

void BM_Frame(benchmark::State& state, const BusyScreen& busy) {
    HeadlessHost::Options options = benchHostOptions();
    options.assetPaths = {STORK_ASSET_DIR};
    HeadlessHost host(options);
    std::string why;
    if (!useWindowIfAsked(why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    Director* director = Director::getInstance();
    director->setDrawingEnabled(false);  // drawing is timed on its own
    director->replaceScene(busy.scene());
    host.frames(kSettleFrames);
    for (const Tap& tap : busy.taps)
        if (!host.find(tap.node)) {
            state.SkipWithError((std::string("no node named ") + tap.node).c_str());
            return;
        }

    using Clock = std::chrono::steady_clock;
    Clock::duration update{}, draw{}, worst{};
    for (int frame = 0; auto _ : state) {
        const int inCycle = frame++ % busy.cycleFrames;
        for (const Tap& tap : busy.taps) {
            if (inCycle == tap.frame) queueTap(director, host, tap.node, true);
            if (inCycle == tap.frame + 1) queueTap(director, host, tap.node, false);
        }
        const auto start = Clock::now();
        director->mainLoop();
        const auto updated = Clock::now();
        director->drawScene();
        const auto drawn = Clock::now();
        update += updated - start;
        draw += drawn - updated;
        worst = std::max(worst, drawn - start);
        state.SetIterationTime(std::chrono::duration<double>(drawn - start).count());
        host.clearRecords();  // outside the manual time
    }
    auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    state.counters["update_ms"] = benchmark::Counter(ms(update), benchmark::Counter::kAvgIterations);
    state.counters["draw_ms"] = benchmark::Counter(ms(draw), benchmark::Counter::kAvgIterations);
    state.counters["worst_frame_ms"] = ms(worst);
    state.SetLabel(rendererLabel());
}

const BusyScreen kCheckUpTray{[] {
                                  Selection::charSelected = 2;
                                  return CheckUpScene::scene();
                              },
                              180,
                              {{0, "downArrow"}, {90, "upArrow"}}};
const BusyScreen kGerms{&GermsLayer::scene, 60, {}};
const BusyScreen kDressUpFold{[] {
                                  Selection::charSelected = 2;
                                  return DressUpScene::scene();
                              },
                              72,
                              {{0, "momButton"}}};

BENCHMARK_CAPTURE(BM_Frame, CheckUpTrayMoving, kCheckUpTray)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Frame, GermsDrifting, kGerms)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Frame, DressUpMenuFolding, kDressUpFold)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
