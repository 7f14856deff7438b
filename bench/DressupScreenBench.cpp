// Building the dress-up and photo screens, cold and cached (ScreenBuild.h).
// The photo screen loads the saved picture afresh on every build by design,
// so even its cached figure includes decoding a 640 x 960 PNG: the dress-up
// screen's own, or an opaque one as the worst case.
#include <optional>

#include "bench/ScreenBuild.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/ImageFile.h"
#include "screens/dressup/DressUpScene.h"
#include "screens/dressup/PhotoFile.h"
#include "screens/dressup/ScreenShotScene.h"
#include "screens/front/Selection.h"

namespace {

void secondMother() { Selection::charSelected = 2; }

// The dress-up screen's picture of the pair in all ten categories.
bool saveTheDressedPair(engine::HeadlessHost& host, std::string& why) {
    secondMother();
    engine::Director::getInstance()->replaceScene(DressUpScene::scene());
    host.frame();
    auto* dressUp = static_cast<DressUpScene*>(engine::Director::getInstance()->getRunningScene()->getChildren().front());
    for (auto show : {&DressUpScene::showHairs, &DressUpScene::showDresses, &DressUpScene::showMomGlasses,
                      &DressUpScene::showBrac, &DressUpScene::showNecklace, &DressUpScene::showCap,
                      &DressUpScene::showShirt, &DressUpScene::showChildGlasses, &DressUpScene::showDiaper,
                      &DressUpScene::showToys})
        (dressUp->*show)();
    dressUp->takeScreenShot();
    why = "the dress-up screen saved no photo";
    return engine::FileUtils::getInstance().isFileExist(photoPath());
}

bool saveAnOpaquePhoto(engine::HeadlessHost&, std::string& why) {
    std::optional<engine::Image> picture = engine::decodeImageFile("mommy and baby dressup scene/bg.png");
    why = "no opaque picture to save as the photo";
    return picture && engine::savePng(*picture, photoPath());
}

const bool registered = addScreenBuild<DressUpScene>("DressUpScene", secondMother) &&
                        addScreenBuild<ScreenShotScene>("ScreenShotScene/dressed", secondMother, saveTheDressedPair) &&
                        addScreenBuild<ScreenShotScene>("ScreenShotScene/opaque", secondMother, saveAnOpaquePhoto);

}  // namespace
