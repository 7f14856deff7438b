// The dress-up and photo screens, opened straight away, and the saved picture.
#pragma once

#include <optional>

#include "engine/storage/ImageFile.h"
#include "screens/dressup/DressUpScene.h"
#include "screens/dressup/PhotoFile.h"
#include "screens/front/Selection.h"
#include "support/ScreenFixture.h"

class DressupTest : public ScreenFixture {
protected:
    // A fresh screen for that mother, running after one frame, with the records cleared.
    template <class ScreenClass = ScreenLayer>
    ScreenClass* open(const char* screen, int mother = 2) {
        Selection::charSelected = mother;
        ScreenFixture::open(screen);
        clearRecords();
        return dynamic_cast<ScreenClass*>(game->screen());
    }

    std::optional<engine::Image> savedPhoto() { return engine::decodeImageFile(photoPath()); }

    // One of each category on: the next button shows.
    static void dressInEverything(DressUpScene& scene) {
        for (auto show : {&DressUpScene::showHairs, &DressUpScene::showDresses, &DressUpScene::showMomGlasses,
                          &DressUpScene::showBrac, &DressUpScene::showNecklace, &DressUpScene::showCap,
                          &DressUpScene::showShirt, &DressUpScene::showChildGlasses, &DressUpScene::showDiaper,
                          &DressUpScene::showToys})
            (scene.*show)();
    }

    static constexpr float W = 640, H = 960;
};
