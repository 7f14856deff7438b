// A fresh check-up screen, with helpers that play it by touches and read its
// members.
#pragma once

#include <string>

#include "screens/checkup/CheckUpScene.h"
#include "screens/front/Selection.h"
#include "support/ScreenFixture.h"

class CheckupTest : public ScreenFixture {
protected:
    // A fresh check-up for that mother, entered, records cleared, time marked.
    void open(int mother = 1) {
        Selection::charSelected = mother;
        ScreenFixture::open("CheckUpScene");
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

    // Some start of the file loops.
    bool loops(const std::string& file) {
        for (const engine::SoundEvent& event : audio().events())
            if (event.kind == engine::SoundEvent::Kind::PlayEffect && event.file == file && event.loop) return true;
        return false;
    }
    // Frames until the time since the mark reaches t.
    void runTo(double t) {
        while (sinceMark() < t - 1e-6) host().frame();
    }

    void tap(const engine::Node* node) { host().tap(centre(node)); }
    // Down on from, one move a frame in steps to to; the finger stays down.
    void slide(engine::Vec2 from, engine::Vec2 to, int steps = 10) {
        host().touchDown(from);
        moveTo(from, to, steps);
    }
    void moveTo(engine::Vec2 from, engine::Vec2 to, int steps = 10) {
        for (int i = 1; i <= steps; ++i) host().touchMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    }
    // Moves the held tool towards to until it lets go of the finger (its
    // target met); the mark is set just before the move that met it.
    void reach(engine::Sprite* tool, engine::Vec2 from, engine::Vec2 to, int steps = 10) {
        for (int i = 1; i <= steps && tool->getTag() == 1; ++i) {
            mark();
            host().touchMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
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

    void setAllDoneBut(int CheckUpScene::*left) {
        for (int CheckUpScene::*flag :
             {&CheckUpScene::injectionDone, &CheckUpScene::thermometerDone, &CheckUpScene::stethoscopeDone,
              &CheckUpScene::tissueDone, &CheckUpScene::oxygenDone, &CheckUpScene::ecgDone, &CheckUpScene::cottonDone,
              &CheckUpScene::ultrasoundDone, &CheckUpScene::creamDone, &CheckUpScene::sprayDone})
            scene->*flag = flag == left ? 0 : 1;
    }

    CheckUpScene* scene = nullptr;
};
