// A fresh game on the generated assets, as a new process would start it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/HeadlessGame.h"

// The old game goes first (one engine at a time), then the new one gets its
// first surface; no frame has run yet. consent: the stored "UserConsent"
// (none stored when absent). writable: empty for a fresh folder.
inline void launchGame(std::unique_ptr<HeadlessGame>& game, const std::string& writable,
                       std::optional<bool> consent, int width = 640, int height = 960) {
    engine::HeadlessHost::Options options;
    options.assetPaths = {STORK_ASSET_DIR};
    options.writablePath = writable;
    game.reset();
    game = std::make_unique<HeadlessGame>(options);
    if (consent) game->setStoredConsent(*consent);
    game->surface(width, height);
}
