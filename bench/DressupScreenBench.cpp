// Building the dress-up and photo screens with their pictures already cached:
// the goal is less than one frame (16.7 ms). The photo screen loads the saved
// picture afresh on every build by design, so its figure includes decoding a
// 640 x 960 PNG: the dress-up screen's own, or an opaque one as the worst case.
// Tearing the screen down again is left out of the timing.
#include <benchmark/benchmark.h>

#include <optional>

#include "bench/BenchHost.h"
#include "engine/base/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/ImageFile.h"
#include "screens/dressup/DressUpScene.h"
#include "screens/dressup/PhotoFile.h"
#include "screens/dressup/ScreenShotScene.h"
#include "screens/front/Selection.h"

namespace {

enum class Photo { Dressed, Opaque };

// The dress-up screen's picture of the pair in all ten categories.
void saveTheDressedPair(engine::HeadlessHost& host) {
    engine::Director::getInstance()->replaceScene(DressUpScene::scene());
    host.frame();
    auto* dressUp = static_cast<DressUpScene*>(engine::Director::getInstance()->getRunningScene()->getChildren().front());
    for (auto show : {&DressUpScene::showHairs, &DressUpScene::showDresses, &DressUpScene::showMomGlasses,
                      &DressUpScene::showBrac, &DressUpScene::showNecklace, &DressUpScene::showCap,
                      &DressUpScene::showShirt, &DressUpScene::showChildGlasses, &DressUpScene::showDiaper,
                      &DressUpScene::showToys})
        (dressUp->*show)();
    dressUp->takeScreenShot();
}

bool saveAPhoto(engine::HeadlessHost& host, Photo photo) {
    if (photo == Photo::Dressed) {
        saveTheDressedPair(host);
        return engine::FileUtils::getInstance().isFileExist(photoPath());
    }
    std::optional<engine::Image> picture = engine::decodeImageFile("mommy and baby dressup scene/bg.png");
    return picture && engine::savePng(*picture, photoPath());
}

template <class ScreenClass, Photo kPhoto>
void BM_BuildDressupScreen(benchmark::State& state) {
    engine::HeadlessHost::Options options = benchHostOptions();
    options.assetPaths = {STORK_ASSET_DIR};
    engine::HeadlessHost host(options);
    if (!saveAPhoto(host, kPhoto)) {
        state.SkipWithError("no picture to save as the photo");
        return;
    }
    engine::AutoreleasePool& pool = engine::AutoreleasePool::current();
    Selection::charSelected = 2;
    ScreenClass::create()->cleanup();  // fills the caches
    pool.drain();
    for (auto _ : state) {
        ScreenClass* screen = ScreenClass::create();
        state.PauseTiming();
        screen->cleanup();  // its build-time actions hold it otherwise
        pool.drain();
        state.ResumeTiming();
    }
}

BENCHMARK_TEMPLATE(BM_BuildDressupScreen, DressUpScene, Photo::Dressed)
    ->Name("BM_BuildDressupScreen/DressUpScene")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_BuildDressupScreen, ScreenShotScene, Photo::Dressed)
    ->Name("BM_BuildDressupScreen/ScreenShotScene/dressed")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_BuildDressupScreen, ScreenShotScene, Photo::Opaque)
    ->Name("BM_BuildDressupScreen/ScreenShotScene/opaque")
    ->Unit(benchmark::kMicrosecond);

}  // namespace
