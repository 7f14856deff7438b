// A headless game for the feeding and weighing screens: registered screens,
// a chosen mother, and a stand-in for a neighbouring screen not built yet.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "app/HeadlessGame.h"
#include "app/Screen.h"
#include "app/Registry.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "screens/ScreenList.h"
#include "screens/front/Selection.h"
#include "screens/mother/RegisterMotherScreens.h"

// A blank screen under another screen's name, for moves to a screen another
// group has not registered yet.
class StandIn : public Screen<StandIn> {
public:
    static void registerAs(const char* name) {
        if (registry::hasScreen(name)) return;
        registry::addScreen(name, [name] {
            pending = name;
            return scene();
        });
    }
    const char* screenName() const override { return name_; }

private:
    static inline const char* pending = "";
    const char* name_ = pending;
};

class MotherTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerScreens();
        registerMotherScreens();
        StandIn::registerAs("CheckUpScene");
        engine::HeadlessHost::Options options;
        options.assetPaths = {STORK_ASSET_DIR};
        game = std::make_unique<HeadlessGame>(options);
        game->setStoredConsent(true);
        game->surface(640, 960);
    }
    void TearDown() override { game.reset(); }

    // A fresh screen of that name, entered, with the records cleared.
    void open(const char* screen, int mother = 2) {
        Selection::charSelected = mother;
        engine::Director::getInstance()->replaceScene(registry::makeScene(screen));
        host().frame();
        ASSERT_STREQ(game->screenName(), screen);
        host().clearRecords();
        host().audio().clear();
    }

    engine::HeadlessHost& host() { return game->host(); }
    engine::Sprite* sprite(const std::string& name) {
        auto* node = dynamic_cast<engine::Sprite*>(host().find(name));
        EXPECT_NE(node, nullptr) << name;
        return node;
    }
    engine::Vec2 at(const std::string& name) { return sprite(name)->getPosition(); }
    int played(const std::string& file) { return host().audio().timesPlayed(file); }
    std::string pictureOf(const std::string& name) {
        engine::Sprite* node = sprite(name);
        return node && node->getTexture() ? node->getTexture()->sourcePath() : "";
    }

    // The finger goes down on from, moves to to in steps of at most 10 points
    // (one a frame), and lifts.
    void drag(engine::Vec2 from, engine::Vec2 to) {
        const int steps = std::max(1, static_cast<int>(std::ceil((to - from).length() / 10)));
        host().touchDown(from);
        for (int i = 1; i <= steps; ++i) host().touchMove(from + (to - from) * (static_cast<float>(i) / steps));
        host().touchUp(to);
    }

    static constexpr float kFrame = 1.0f / 60;
    std::unique_ptr<HeadlessGame> game;
};
