// A headless game on a fresh check-up screen, with helpers that play it by
// touches and read its members.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/HeadlessGame.h"
#include "app/Registry.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "screens/ScreenList.h"
#include "screens/checkup/CheckUpScene.h"
#include "screens/front/Selection.h"

class CheckupTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;

    void SetUp() override {
        registerScreens();
        engine::HeadlessHost::Options options;
        options.assetPaths = {STORK_ASSET_DIR};
        game = std::make_unique<HeadlessGame>(options);
        game->setStoredConsent(true);
        game->surface(640, 960);
    }
    void TearDown() override { game.reset(); }

    // A fresh check-up for that mother, entered, records cleared, time marked.
    void open(int mother = 1) {
        Selection::charSelected = mother;
        engine::Director::getInstance()->replaceScene(registry::makeScene("CheckUpScene"));
        host().frame();
        scene = dynamic_cast<CheckUpScene*>(game->screen());
        ASSERT_NE(scene, nullptr);
        clearRecords();
        mark();
    }
    // Open and wait until the first page has slid in.
    void openReady(int mother = 1) {
        open(mother);
        host().wait(1.2);
        clearRecords();
    }

    engine::HeadlessHost& host() { return game->host(); }
    engine::RecordingAudio& audio() { return host().audio(); }
    void clearRecords() {
        host().clearRecords();
        game->bridge().clear();
    }
    int played(const std::string& file) { return audio().timesPlayed(file); }
    // The last play of the file is still sounding.
    bool sounding(const std::string& file) {
        const auto& events = audio().events();
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->kind == engine::SoundEvent::Kind::PlayEffect && it->file == file) return audio().isEffectPlaying(it->id);
        return false;
    }
    bool loops(const std::string& file) {
        for (const engine::SoundEvent& event : audio().events())
            if (event.kind == engine::SoundEvent::Kind::PlayEffect && event.file == file && event.loop) return true;
        return false;
    }

    // Time is measured from the last mark.
    void mark() { marked = host().gameTime(); }
    double sinceMark() const { return game ? game->host().gameTime() - marked : 0; }
    // Frames until the time since the mark reaches t.
    void runTo(double t) {
        while (sinceMark() < t - 1e-6) host().frame();
    }

    // Where a node is drawn, in design points.
    engine::Vec2 centre(const engine::Node* node) const {
        const engine::Rect box = node->getWorldBoundingBox();
        return {box.midX(), box.midY()};
    }
    void tap(const engine::Node* node) { host().tap(centre(node)); }
    // Down on from, one move a frame in steps to to; the finger stays down.
    void slide(engine::Vec2 from, engine::Vec2 to, int steps = 10) {
        host().touchDown(from);
        moveTo(from, to, steps);
    }
    void moveTo(engine::Vec2 from, engine::Vec2 to, int steps = 10) {
        for (int i = 1; i <= steps; ++i) host().touchMove(from + (to - from) * (static_cast<float>(i) / steps));
    }
    // Moves the held tool towards to until it lets go of the finger (its
    // target met); the mark is set just before the move that met it.
    void reach(engine::Sprite* tool, engine::Vec2 from, engine::Vec2 to, int steps = 10) {
        for (int i = 1; i <= steps && tool->getTag() == 1; ++i) {
            mark();
            host().touchMove(from + (to - from) * (static_cast<float>(i) / steps));
        }
        ASSERT_NE(tool->getTag(), 1) << tool->getName() << " never met its target";
    }

    // The down arrow, and the time for every button to land.
    void toSecondPage() {
        tap(scene->downArrow);
        host().wait(1.5);
    }

    bool faceIs(CheckUpScene::Face face) const {
        return scene->neutralFace->isVisible() == (face == CheckUpScene::Face::Neutral) &&
               scene->sadFace->isVisible() == (face == CheckUpScene::Face::Sad) &&
               scene->smileFace->isVisible() == (face == CheckUpScene::Face::Smile);
    }

    // A move of the chain: the target's screen runs, or (while the target's
    // group has not registered it) the flow reports it missing.
    void expectMovedTo(const std::string& target) {
        host().frame();
        if (registry::hasScreen(target))
            EXPECT_EQ(game->screenName(), target);
        else
            EXPECT_TRUE(host().logged("no screen \"" + target + "\""));
    }

    void setAllDoneBut(int CheckUpScene::*left) {
        for (int CheckUpScene::*flag :
             {&CheckUpScene::injectionDone, &CheckUpScene::thermometerDone, &CheckUpScene::stethoscopeDone,
              &CheckUpScene::tissueDone, &CheckUpScene::oxygenDone, &CheckUpScene::ecgDone, &CheckUpScene::cottonDone,
              &CheckUpScene::ultrasoundDone, &CheckUpScene::creamDone, &CheckUpScene::sprayDone})
            scene->*flag = flag == left ? 0 : 1;
    }

    std::unique_ptr<HeadlessGame> game;
    CheckUpScene* scene = nullptr;
    double marked = 0;
};
