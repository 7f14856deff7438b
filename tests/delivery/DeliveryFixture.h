// The game headless with the delivery's screens registered and the three
// route statics back at their launch values, plus the touch drivers that play
// the surgery's steps the way a child would.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/HeadlessGame.h"
#include "app/Registry.h"
#include "app/ScreenLayer.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "screens/delivery/BabyScene.h"
#include "screens/delivery/RegisterDeliveryScreens.h"
#include "screens/delivery/SurgeryScene.h"

class DeliveryTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerDeliveryScreens();
        BabyScene::screen = 0;
        SurgeryScene::game = 0;
        SurgeryScene::operation = 0;
        engine::HeadlessHost::Options options;
        options.assetPaths = {STORK_ASSET_DIR};
        game = std::make_unique<HeadlessGame>(options);
        game->setStoredConsent(true);
        game->surface(640, 960);
    }
    void TearDown() override { game.reset(); }

    engine::HeadlessHost& host() { return game->host(); }
    engine::RecordingAudio& audio() { return host().audio(); }

    // A fresh screen, running after one frame; none of its actions has stepped yet.
    void open(const char* screen) {
        engine::Director::getInstance()->replaceScene(registry::makeScene(screen));
        host().frame();
        ASSERT_STREQ(game->screenName(), screen);
    }

    engine::Sprite* sprite(const std::string& name) {
        auto* found = dynamic_cast<engine::Sprite*>(host().find(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Centre of the node's box in its parent's space: where the screens test touches.
    engine::Vec2 boxCentre(const std::string& name) {
        const engine::Rect box = sprite(name)->getBoundingBox();
        return {box.midX(), box.midY()};
    }
    engine::Vec2 position(const std::string& name) { return sprite(name)->getPosition(); }

    // Touch points come back from view pixels with float rounding.
    static void expectNear(engine::Vec2 actual, engine::Vec2 expected, float tolerance = 0.01f) {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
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

    // Frames run until done() holds (checked after each), or -1 past the limit.
    int framesUntil(const std::function<bool()>& done, int limit = 1200) {
        for (int frame = 1; frame <= limit; ++frame) {
            host().frame();
            if (done()) return frame;
        }
        return -1;
    }

    // The last time file was started, and whether that sound still plays.
    int lastId(const std::string& file) {
        int id = 0;
        for (const engine::SoundEvent& event : audio().events())
            if (event.kind == engine::SoundEvent::Kind::PlayEffect && event.file == file) id = event.id;
        return id;
    }
    bool playing(const std::string& file) {
        const int id = lastId(file);
        return id != 0 && audio().isEffectPlaying(id);
    }

    // Where the finger must be so that a child at local point of the held
    // node lands on target, the node's position being the finger.
    engine::Vec2 fingerFor(const std::string& held, engine::Vec2 childPoint, engine::Vec2 target) {
        engine::Sprite* node = sprite(held);
        const engine::Vec2 offset = node->convertToWorldSpace(childPoint) - node->getPosition();
        return target - offset;
    }

    // The first visit's steps, each from the moment the one before has ended.
    void markTheCut();
    void disinfect();
    void cutTheLines();
    void removeTheBlood();
    void spreadTheCut();
    void clampTheWound();
    // The newborn's cord, from the build to the scissors' last move.
    void clampAndCutTheCord();
    // The second visit: the finger that puts the middle of the needle on
    // stitch point i, and all ten stitches, each once the needle has turned.
    engine::Vec2 fingerForStitch(int i);
    void stitchTheCut();

    std::unique_ptr<HeadlessGame> game;
};
