// The game launched headless for the front screens' tests: the real launch
// path, every registered screen, the generated assets.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/HeadlessGame.h"
#include "app/ScreenLayer.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "screens/ScreenList.h"

class FrontGame : public ::testing::Test {
protected:
    // Surface reported, first frame run: the consent screen is running.
    // consent: the stored "UserConsent" (none stored when absent).
    void launch(std::optional<bool> consent, int width = 640, int height = 960, const std::string& writable = {}) {
        registerScreens();
        engine::HeadlessHost::Options options;
        options.assetPaths = {STORK_ASSET_DIR};
        options.writablePath = writable;
        game.reset();  // one engine at a time
        game = std::make_unique<HeadlessGame>(options);
        if (consent) game->setStoredConsent(*consent);
        game->surface(width, height);
        host().frame();
    }
    // A later start: the menu after the 0.2 s pass-through.
    void launchToMenu() {
        launch(true);
        host().wait(0.2);
        ASSERT_STREQ(game->screenName(), "HelloWorld");
    }
    void launchToSelection() {
        launchToMenu();
        host().tap(centre("playButton"));
        ASSERT_STREQ(game->screenName(), "Selection");
    }

    engine::HeadlessHost& host() { return game->host(); }
    host::RecordingBridge& bridge() { return game->bridge(); }
    engine::RecordingAudio& audio() { return host().audio(); }
    engine::Node* node(const std::string& name) {
        engine::Node* found = host().find(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    engine::Sprite* sprite(const std::string& name) { return dynamic_cast<engine::Sprite*>(node(name)); }
    engine::Vec2 centre(const std::string& name) { return host().centreOf(name); }
    // A flag, counter or number of the running screen's state.
    double state(const std::string& field) {
        StateFields fields;
        game->screen()->describeState(fields);
        for (const StateField& f : fields)
            if (f.name == field) return f.value;
        ADD_FAILURE() << "no state field " << field;
        return 0;
    }
    // Frames of 1/60 s until the time has passed.
    static int framesFor(double seconds) { return static_cast<int>(seconds * 60 + 0.5); }

    std::unique_ptr<HeadlessGame> game;
};
