// The game headless with the dress-up and photo screens registered, opened
// straight away, and the helpers their tests share: state by name, the
// centre of a node's box, the saved picture.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/HeadlessGame.h"
#include "app/Registry.h"
#include "app/ScreenLayer.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/ImageFile.h"
#include "screens/ScreenList.h"
#include "screens/dressup/PhotoFile.h"
#include "screens/dressup/RegisterDressupScreens.h"
#include "screens/front/Selection.h"

class DressupTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerScreens();
        registerDressupScreens();
        engine::HeadlessHost::Options options;
        options.assetPaths = {STORK_ASSET_DIR};
        game = std::make_unique<HeadlessGame>(options);
        game->setStoredConsent(true);
        game->surface(640, 960);
    }
    void TearDown() override { game.reset(); }

    // A fresh screen, running after one frame, with the records cleared.
    template <class ScreenClass = ScreenLayer>
    ScreenClass* open(const char* screen, int mother = 2) {
        Selection::charSelected = mother;
        engine::Director::getInstance()->replaceScene(registry::makeScene(screen));
        host().frame();
        EXPECT_STREQ(game->screenName(), screen);
        host().clearRecords();
        game->bridge().clear();
        return dynamic_cast<ScreenClass*>(game->screen());
    }

    engine::HeadlessHost& host() { return game->host(); }
    engine::RecordingAudio& audio() { return host().audio(); }
    int played(const std::string& file) { return audio().timesPlayed(file); }

    engine::Sprite* sprite(const std::string& name) {
        auto* found = dynamic_cast<engine::Sprite*>(host().find(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    std::string pictureOf(const std::string& name) {
        engine::Sprite* node = sprite(name);
        return node && node->getTexture() ? node->getTexture()->sourcePath() : "";
    }
    // The centre of the node's box in its parent's space: where the screens test touches.
    engine::Vec2 centre(const std::string& name) {
        const engine::Rect box = sprite(name)->getBoundingBox();
        return {box.midX(), box.midY()};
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

    // A move of the chain: the target runs, or (while its group has not
    // registered it) the flow says it is missing.
    void expectMovedTo(const std::string& target) {
        host().frame();
        if (registry::hasScreen(target))
            EXPECT_EQ(game->screenName(), target);
        else
            EXPECT_TRUE(host().logged("no screen \"" + target + "\"")) << target;
    }

    std::optional<engine::Image> savedPhoto() { return engine::decodeImageFile(photoPath()); }

    static constexpr float W = 640, H = 960;
    std::unique_ptr<HeadlessGame> game;
};
