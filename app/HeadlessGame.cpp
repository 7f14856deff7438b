/*
 * Wires the game to a headless host, a recording bridge and cleared settings, then drives it
 * through surfaceCreated() as a real host would. Construct it first, store the consent next and
 * report the surface last, because the constructor resets the settings.
 */
#include "app/HeadlessGame.h"

#include "app/GameApplication.h"
#include "app/ScreenLayer.h"
#include "engine/platform/headless/HeadlessView.h"
#include "engine/runtime/EngineRuntime.h"
#include "engine/storage/UserDefault.h"

using namespace engine;

HeadlessGame::HeadlessGame(HeadlessHost::Options options) {
    host_ = std::make_unique<HeadlessHost>(options);
    // The host's view exists only once a surface is reported.
    EngineRuntime::setView(nullptr);
    auto bridge = std::make_unique<host::RecordingBridge>();
    // The plain pointer is taken before the move, which leaves the local owner empty; it stays
    // valid while this bridge is installed.
    bridge_ = bridge.get();
    host::setBridge(std::move(bridge));
    UserDefault::getInstance().reset();
    setViewMaker([](int width, int height) { EngineRuntime::setView(std::make_unique<HeadlessView>(width, height)); });
}

HeadlessGame::~HeadlessGame() {
    host_.reset();
    host::setBridge(nullptr);
    setViewMaker(nullptr);
    UserDefault::getInstance().reset();
}

void HeadlessGame::surface(int width, int height) {
    // Null before the first surface, when surfaceCreated() makes the view itself.
    if (auto* view = dynamic_cast<HeadlessView*>(EngineRuntime::view()); view) {
        view->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    }
    surfaceCreated(width, height);
}

void HeadlessGame::setStoredConsent(bool consent) { UserDefault::getInstance().setBoolForKey("UserConsent", consent); }

ScreenLayer* HeadlessGame::screen() const { return runningScreen(); }

const char* HeadlessGame::screenName() const {
    ScreenLayer* layer = screen();
    return layer ? layer->screenName() : "";
}
