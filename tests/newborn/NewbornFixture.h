// The game headless on one of the newborn's care screens, with the helpers
// that read its nodes and state and play it by touches.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "app/HeadlessGame.h"
#include "app/Registry.h"
#include "app/ScreenLayer.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "screens/delivery/RegisterDeliveryScreens.h"
#include "screens/newborn/RegisterNewbornScreens.h"

class NewbornTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;

    void SetUp() override {
        registerNewbornScreens();
        registerDeliveryScreens();  // the germ hunt, Back from the stitching
        engine::HeadlessHost::Options options;
        options.assetPaths = {STORK_ASSET_DIR};
        game = std::make_unique<HeadlessGame>(options);
        game->setStoredConsent(true);
        game->surface(640, 960);
    }
    void TearDown() override { game.reset(); }

    engine::HeadlessHost& host() { return game->host(); }
    engine::RecordingAudio& audio() { return host().audio(); }

    // A fresh screen, entered (none of its actions has stepped yet), records
    // cleared and the clock marked.
    void open(const char* screen) {
        engine::Director::getInstance()->replaceScene(registry::makeScene(screen));
        host().frame();
        ASSERT_STREQ(game->screenName(), screen);
        host().clearRecords();
        audio().clear();
        mark();
    }

    engine::Sprite* sprite(const std::string& name) {
        auto* found = dynamic_cast<engine::Sprite*>(host().find(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    engine::Vec2 position(const std::string& name) {
        engine::Sprite* node = sprite(name);
        return node ? node->getPosition() : engine::Vec2{};
    }
    // Centre of the node's box on screen: where a finger touches it.
    engine::Vec2 centre(const std::string& name) {
        engine::Sprite* node = sprite(name);
        const engine::Rect box = node ? node->getWorldBoundingBox() : engine::Rect{};
        return {box.midX(), box.midY()};
    }
    std::string pictureOf(const std::string& name) {
        engine::Sprite* node = sprite(name);
        return node && node->getTexture() ? node->getTexture()->sourcePath() : "";
    }
    static void expectNear(engine::Vec2 actual, engine::Vec2 expected, float tolerance = 0.01f) {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
    }

    // A row of a layout table as the screen should have built it.
    struct LayoutRow {
        const char* name;
        engine::Vec2 at;  // in the parent's space
        int z = 0;
        bool visible = true;
        int opacity = 255;
        float scale = 1;
    };
    void expectLayout(std::initializer_list<LayoutRow> rows) {
        for (const LayoutRow& row : rows) {
            SCOPED_TRACE(row.name);
            engine::Sprite* node = sprite(row.name);
            if (!node) continue;
            expectNear(node->getPosition(), row.at, 0.02f);
            EXPECT_EQ(node->getLocalZOrder(), row.z);
            EXPECT_EQ(node->isVisible(), row.visible);
            EXPECT_EQ(node->getOpacity(), row.opacity);
            EXPECT_FLOAT_EQ(node->getScale(), row.scale);
        }
    }

    // A flag or counter of the running screen, by its name.
    double state(const std::string& name) {
        StateFields fields;
        game->screen()->describeState(fields);
        for (const StateField& field : fields)
            if (field.name == name) return field.value;
        ADD_FAILURE() << "no state " << name;
        return -1;
    }

    int played(const std::string& file) { return audio().timesPlayed(file); }
    // The last start of the file, looping or not, and whether it still sounds.
    const engine::SoundEvent* lastPlay(const std::string& file) {
        const engine::SoundEvent* last = nullptr;
        for (const engine::SoundEvent& event : audio().events())
            if (event.isPlay() && event.file == file) last = &event;
        return last;
    }
    bool sounding(const std::string& file) {
        const engine::SoundEvent* last = lastPlay(file);
        return last && last->kind == engine::SoundEvent::Kind::PlayEffect && audio().isEffectPlaying(last->id);
    }
    bool startedLooping(const std::string& file) {
        const engine::SoundEvent* last = lastPlay(file);
        return last && last->loop;
    }

    // Time is measured from the last mark.
    void mark() { marked = host().gameTime(); }
    double sinceMark() { return host().gameTime() - marked; }
    // Frames run until done() holds; the time since the mark then, or -1
    // past the limit.
    double timeUntil(const std::function<bool()>& done, double limit = 20) {
        while (sinceMark() < limit) {
            host().frame();
            if (done()) return sinceMark();
        }
        return -1;
    }

    // A move of the chain: the target runs, or (while its group has not
    // registered it) the flow says it is missing.
    void expectMovedTo(const std::string& target) {
        host().frame();
        const bool registered = registry::hasScreen(target);
        EXPECT_TRUE(registered ? game->screenName() == target : host().logged("no screen \"" + target + "\"")) << target;
    }

    std::unique_ptr<HeadlessGame> game;
    double marked = 0;
};
