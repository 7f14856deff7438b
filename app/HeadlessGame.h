// The game run headless in-process: the engine's headless host with a
// recording host bridge, launched through the same surface-created path as
// a real host. Tests and the scenario runner drive the game through it.
// Screens must be registered first (registerScreens()).
#pragma once

#include <memory>

#include "app/RecordingBridge.h"
#include "engine/platform/headless/HeadlessHost.h"

class ScreenLayer;

class HeadlessGame {
public:
    explicit HeadlessGame(engine::HeadlessHost::Options options = {});
    ~HeadlessGame();

    // The host reports a surface of this size: the first launches the game,
    // later ones take the graphics-recovery path.
    void surface(int width, int height);
    // The stored "UserConsent" before launch.
    void setStoredConsent(bool consent);

    engine::HeadlessHost& host() { return *host_; }
    host::RecordingBridge& bridge() { return *bridge_; }
    // The running screen layer (the scene's first child), or null.
    ScreenLayer* screen() const;
    const char* screenName() const;

private:
    std::unique_ptr<engine::HeadlessHost> host_;
    host::RecordingBridge* bridge_ = nullptr;  // owned by the bridge slot
};
