// The game launched headless for a screen group's tests: every screen
// registered, the generated assets, and the helpers that open a screen and
// read its nodes, state and sounds.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/HeadlessGame.h"
#include "app/Registry.h"
#include "app/ScreenLayer.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "screens/ScreenList.h"
#include "support/GameLaunch.h"

class ScreenFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;

    void SetUp() override { start(); }
    void TearDown() override { game.reset(); }

    // A new game with the surface reported; no frame has run yet.
    // consent: the stored "UserConsent" (none stored when absent).
    void start(std::optional<bool> consent = true, int width = 640, int height = 960,
               const std::string& writable = {}) {
        registerScreens();
        launchGame(game, writable, consent, width, height);
    }

    engine::HeadlessHost& host() { return game->host(); }
    engine::RecordingAudio& audio() { return host().audio(); }
    host::RecordingBridge& bridge() { return game->bridge(); }

    // A fresh screen of that class, running after one frame; none of its
    // actions has stepped yet and its records are kept.
    void open(const char* screen) {
        engine::Director::getInstance()->replaceScene(registry::makeScene(screen));
        host().frame();
        ASSERT_STREQ(game->screenName(), screen);
    }
    void clearRecords() {
        host().clearRecords();
        bridge().clear();
    }

    engine::Node* node(const std::string& name) {
        engine::Node* found = host().find(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    engine::Sprite* sprite(const std::string& name) {
        auto* found = dynamic_cast<engine::Sprite*>(host().find(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    engine::Vec2 position(const std::string& name) {
        engine::Sprite* found = sprite(name);
        return found ? found->getPosition() : engine::Vec2{};
    }
    // Centre of the node's box on screen: where a finger touches it.
    static engine::Vec2 centre(const engine::Node* node) {
        const engine::Rect box = node ? node->getWorldBoundingBox() : engine::Rect{};
        return {box.midX(), box.midY()};
    }
    engine::Vec2 centre(const std::string& name) { return centre(node(name)); }
    // Centre of the node's box in its parent's space: where screens that hit
    // test in their own space are touched.
    engine::Vec2 boxCentre(const std::string& name) {
        engine::Sprite* found = sprite(name);
        const engine::Rect box = found ? found->getBoundingBox() : engine::Rect{};
        return {box.midX(), box.midY()};
    }
    std::string pictureOf(const std::string& name) {
        engine::Sprite* found = sprite(name);
        return found && found->getTexture() ? found->getTexture()->sourcePath() : "";
    }
    // Touch points come back from view pixels with float rounding.
    static void expectNear(engine::Vec2 actual, engine::Vec2 expected, float tolerance = 0.01f) {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
    }

    // A flag, counter or number of the running screen's state, by its name.
    double state(const std::string& name) {
        StateFields fields;
        game->screen()->describeState(fields);
        for (const StateField& field : fields)
            if (field.name == name) return field.value;
        ADD_FAILURE() << "no state " << name;
        return -1;
    }

    int played(const std::string& file) { return audio().timesPlayed(file); }
    // Every effect and music started since the records were cleared.
    std::vector<std::string> soundsPlayed() {
        std::vector<std::string> files;
        for (const engine::SoundEvent& event : audio().events())
            if (event.isPlay()) files.push_back(event.file);
        return files;
    }
    // The last effect start of the file still sounds.
    bool sounding(const std::string& file) {
        int id = 0;
        for (const engine::SoundEvent& event : audio().events())
            if (event.kind == engine::SoundEvent::Kind::PlayEffect && event.file == file) id = event.id;
        return id != 0 && audio().isEffectPlaying(id);
    }

    // Time is measured from the last mark.
    void mark() { marked = host().gameTime(); }
    double sinceMark() const { return game ? game->host().gameTime() - marked : 0; }
    // Frames run until done() holds (checked after each), or -1 past the limit.
    int framesUntil(const std::function<bool()>& done, int limit = 1200) {
        for (int frame = 1; frame <= limit; ++frame) {
            host().frame();
            if (done()) return frame;
        }
        return -1;
    }

    // A move of the chain: after a frame the target screen runs.
    void expectMovedTo(const std::string& target) {
        host().frame();
        EXPECT_EQ(game->screenName(), target);
    }

    std::unique_ptr<HeadlessGame> game;
    double marked = 0;
};
