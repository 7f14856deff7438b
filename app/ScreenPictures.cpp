#include "app/ScreenPictures.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "app/ChosenMother.h"
#include "app/Flow.h"
#include "app/ScreenLayer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace flow {
namespace {

void addOnce(std::vector<std::string>& list, const std::vector<std::string>& more) {
    for (const std::string& file : more)
        if (std::find(list.begin(), list.end(), file) == list.end()) list.push_back(file);
}

}  // namespace

const std::vector<ScreenPictures>& screenPictureTable() {
    // Printed by the test when a screen's pictures change.
    static const std::vector<ScreenPictures> table = {
        {"BabyBathScene2", 0, {"babyroomscene/baby.png", "babyroomscene/bg.png", "babyroomscene/cotton copy.png", "babyroomscene/cotton.png", "babyroomscene/dirt.png", "babyroomscene/eye.png", "babyroomscene/eyebol.png", "babyroomscene/eyeinside.png", "babyroomscene/m1.png", "babyroomscene/m2.png", "babyroomscene/m3.png", "babyroomscene/tray2.png", "checkup scene/hand.png", "checkup scene/tools/2.png", "checkup scene/tools/3.png", "checkup scene/tools/bg.png", "checkup scene/tools/onbtn.png", "injection/1.png", "injection/2.png", "injection/3.png", "injection/4.png", "injection/5.png", "ultraSound/chracter.png", "ultraSound/injection-btn.png", "ultraSound/oxygen/ox.png", "ultraSound/oxygen/steam.png"}},
        {"BabyClothScene", 0, {"babyroomscene/baby.png", "babyroomscene/bg.png", "babyroomscene/eye.png", "babyroomscene/eyebol.png", "babyroomscene/eyeinside.png", "babyroomscene/fff/grid/1.png", "babyroomscene/fff/grid/2.png", "babyroomscene/fff/grid/3.png", "babyroomscene/fff/grid/4.png", "babyroomscene/fff/grid/5.png", "babyroomscene/m1.png", "babyroomscene/m2.png", "babyroomscene/swaddle/face.png", "babyroomscene/swaddle/grid/1.png", "babyroomscene/swaddle/grid/2.png", "babyroomscene/swaddle/grid/3.png", "babyroomscene/swaddle/grid/4.png", "babyroomscene/swaddle/grid/5.png", "babyroomscene/tray.png", "checkup scene/next.png"}},
        {"BabyScene", 0, {"baby scene/1.png", "baby scene/2.png", "baby scene/bg.png", "baby scene/c1.png", "baby scene/c2.png", "baby scene/nn.png", "baby scene/point.png", "baby scene/tape.png", "babyroomscene/baby.png", "babyroomscene/eye.png", "babyroomscene/eyebol.png", "babyroomscene/eyeinside.png", "babyroomscene/m1.png", "babyroomscene/m2.png", "babyroomscene/m3.png", "surgery scene/baby care scene/dirt.png", "surgery scene/tools/hint-glow.png", "surgery scene/tray.png"}},
        {"BabyStichScene", 0, {"baby scene/bg.png", "baby scene/point.png", "baby scene/tape.png", "babyroomscene/baby.png", "babyroomscene/eyebol.png", "babyroomscene/eyeinside.png", "babyroomscene/m2.png", "checkup scene/next.png", "surgery scene/baby care scene/dirt.png", "surgery scene/tray.png"}},
        {"CheckUpScene", 0, {"baby-pic.png", "checkup scene/bg.png", "checkup scene/btn.png", "checkup scene/buttons/button.png", "checkup scene/buttons/cotton.png", "checkup scene/buttons/current.png", "checkup scene/buttons/ecg 2.png", "checkup scene/buttons/ecg.png", "checkup scene/buttons/injection.png", "checkup scene/buttons/oxygen.png", "checkup scene/buttons/spray-particle.png", "checkup scene/buttons/spry.png", "checkup scene/buttons/stethoscope.png", "checkup scene/buttons/thermometer.png", "checkup scene/buttons/tissue-box.png", "checkup scene/buttons/ultrasound.png", "checkup scene/buttons/wire.png", "checkup scene/buttons/wound-recovery-careem.png", "checkup scene/characters/body-1.png", "checkup scene/characters/eye-close.png", "checkup scene/characters/sad.png", "checkup scene/characters/simple.png", "checkup scene/characters/smile.png", "checkup scene/chracter.png", "checkup scene/grid.png", "checkup scene/home.png", "checkup scene/injection/1.png", "checkup scene/injection/2.png", "checkup scene/injection/3.png", "checkup scene/injection/4.png", "checkup scene/injection/5.png", "checkup scene/led-2.png", "checkup scene/led.png", "checkup scene/next.png", "checkup scene/point.png", "checkup scene/terma.png", "checkup scene/terma2.png", "checkup scene/terma3.png", "checkup scene/thinking/0.png", "checkup scene/thinking/1.png", "checkup scene/thinking/2.png", "checkup scene/thinking/6.png", "checkup scene/thinking/7.png", "checkup scene/thinking/heart.png", "checkup scene/thinking/tissu-box.png", "checkup scene/thinking/tissu.png", "checkup scene/thinking/tray.png", "checkup scene/tools/2.png", "checkup scene/tools/3.png", "checkup scene/tools/bg.png", "checkup scene/tools/eye-drop-2.png", "checkup scene/tools/oil-cream.png", "checkup scene/tools/onbtn.png", "checkup scene/tools/oxygen.png", "checkup scene/tools/spray.png", "checkup scene/tools/steam.png", "checkup scene/tools/stethoscope.png", "checkup scene/tools/thermometer.png", "checkup scene/tools/tissue.png", "checkup scene/tools/wound-recovery-careem.png", "checkup scene/wounds/3.png"}},
        {"CheckUpScene", 1, {"checkup scene/characters/hair-1.png"}},
        {"CheckUpScene", 2, {"checkup scene/characters/hair-2.png"}},
        {"CheckUpScene", 3, {"checkup scene/characters/hair-3.png"}},
        {"DressUpScene", 0, {"checkup scene/next.png", "cloth_stars.png", "mommy and baby dressup scene/baby shirts/2.png", "mommy and baby dressup scene/baby/1.png", "mommy and baby dressup scene/baby/11.png", "mommy and baby dressup scene/baby/2.png", "mommy and baby dressup scene/baby/3.png", "mommy and baby dressup scene/baby/4.png", "mommy and baby dressup scene/baby/5.png", "mommy and baby dressup scene/bg.png", "mommy and baby dressup scene/dress/1.png", "mommy and baby dressup scene/model/body-2.png", "mommy and baby dressup scene/model/body.png", "mommy and baby dressup scene/model/hand-1.png", "mommy and baby dressup scene/model/hand-2.png", "mommy and baby dressup scene/model/mouth.png", "mommy and baby dressup scene/model/sad.png", "mommy and baby dressup scene/model/simple.png", "mommy and baby dressup scene/model/smile.png", "mommy and baby dressup scene/mommy/1.png", "mommy and baby dressup scene/mommy/2.png", "mommy and baby dressup scene/mommy/22.png", "mommy and baby dressup scene/mommy/3.png", "mommy and baby dressup scene/mommy/4.png", "mommy and baby dressup scene/mommy/5.png"}},
        {"DressUpScene", 1, {"mommy and baby dressup scene/hairs/1.png"}},
        {"DressUpScene", 2, {"mommy and baby dressup scene/hairs/2.png"}},
        {"DressUpScene", 3, {"mommy and baby dressup scene/hairs/3.png"}},
        {"GDPRScene", 0, {"main/are-you-sure-you-to-quit.png", "main/bg.png", "main/moregames.png", "main/no.png", "main/play.png", "main/quillon.png", "main/rateus.png", "main/text.png", "main/yes.png"}},
        {"GermsLayer", 0, {"thorn recovery/dirt/jerm/1.png", "thorn recovery/dirt/jerm/2.png", "thorn recovery/dirt/jerm/3.png", "thorn recovery/dirt/jerm/4.png", "thorn recovery/dirt/jerm/5.png", "thorn recovery/inside.png", "thorn recovery/lazer.png", "thorn recovery/lazer/lazer-tip.png", "thorn recovery/lazer/lazer.png"}},
        {"HelloWorld", 0, {"main/are-you-sure-you-to-quit.png", "main/bg.png", "main/moregames.png", "main/no.png", "main/play.png", "main/quillon.png", "main/rateus.png", "main/text.png", "main/yes.png"}},
        {"MommyCare", 0, {"mommycare/apple.png", "mommycare/banana.png", "mommycare/bg.png", "mommycare/body/body.png", "mommycare/body/eye-close.png", "mommycare/body/simple.png", "mommycare/body/smile.png", "mommycare/btns/J-1.png", "mommycare/btns/J-2.png", "mommycare/btns/apple.png", "mommycare/btns/banana.png", "mommycare/btns/cherry.png", "mommycare/btns/strawberry.png", "mommycare/chery.png", "mommycare/next-1.png", "mommycare/strabry.png", "mommycare/table.png", "mommycare/thinking/J-1.png", "mommycare/thinking/J-2.png", "mommycare/thinking/apple.png", "mommycare/thinking/banana.png", "mommycare/thinking/cherry.png", "mommycare/thinking/strawberry.png"}},
        {"MommyCare", 1, {"mommycare/body/h-1.png", "mommycare/character/2/b1.png"}},
        {"MommyCare", 2, {"mommycare/body/h-2.png", "mommycare/character/2/b2.png"}},
        {"MommyCare", 3, {"mommycare/body/h-3.png", "mommycare/character/2/b3.png"}},
        {"OperationScene1", 0, {"checkup scene/next.png", "operationscene/door.png", "operationscene/lit.png", "operationscene/popup.png"}},
        {"ScreenShotScene", 0, {"last/1.jpg", "last/home.png", "main/moregames.png", "main/rateus.png"}},
        {"Selection", 0, {"selection/1.png", "selection/2.png", "selection/3.png", "selection/bg.png", "selection/text.png"}},
        {"SurgeryScene", 0, {"surgery scene/baby.png", "surgery scene/bg-0.png", "surgery scene/bg.png", "surgery scene/cuts/c6.png", "surgery scene/cuts/cut.png", "surgery scene/nidel.png", "surgery scene/stiching-machine.png", "surgery scene/stichingsheet.png", "surgery scene/tools/hint-glow.png", "surgery scene/tools/picker-2.png", "surgery scene/tray.png"}},
        {"Weight", 0, {"mommycare/bg.png", "mommycare/hand.png", "mommycare/meter.png", "mommycare/next-1.png", "mommycare/pin.png", "mommycare/weight-m-check.png"}},
        {"Weight", 1, {"mommycare/character/1/1.png"}},
        {"Weight", 2, {"mommycare/character/1/2.png"}},
        {"Weight", 3, {"mommycare/character/1/3.png"}},
    };
    return table;
}

std::vector<std::string> picturesOf(const std::string& screen) {
    std::vector<std::string> files;
    const int mother = game::chosenMother();
    for (const ScreenPictures& row : screenPictureTable())
        if (row.screen == screen && (row.mother == 0 || row.mother == mother))
            files.insert(files.end(), row.files.begin(), row.files.end());
    return files;
}

std::vector<std::string> picturesAhead(const std::string& screen, const std::string& cameFrom) {
    std::vector<std::string> targets, next;
    for (size_t i = 0; const ChainRow* row = findChainRow(static_cast<Move>(i)); ++i)
        if (row->from == screen) {
            targets.push_back(row->to);
            next.push_back(row->to);
        }
    if (const BackRow* row = findBackRow(screen.c_str())) targets.push_back(row->to);
    // The screen just left seldom comes straight back: it waits its turn last.
    std::stable_partition(targets.begin(), targets.end(), [&](const std::string& to) { return to != cameFrom; });
    std::vector<std::string> files;
    for (const std::string& target : targets) addOnce(files, picturesOf(target));
    // Some screens last a moment (a tap, and on): the step after them too, as the budget allows.
    for (const std::string& target : next)
        for (size_t i = 0; const ChainRow* row = findChainRow(static_cast<Move>(i)); ++i)
            if (row->from == target) addOnce(files, picturesOf(row->to));
    return files;
}

void decodeScreensAhead(size_t budgetBytes) {
    engine::TextureCache::getInstance()->setPreloadBudget(budgetBytes);
    engine::Director::getInstance()->setSceneSwitchHook(budgetBytes == 0 ? std::function<void()>() : [left = std::string()]() mutable {
        const ScreenLayer* screen = runningScreen();
        if (!screen) return;
        engine::TextureCache::getInstance()->preload(picturesAhead(screen->screenName(), left));
        left = screen->screenName();
    });
}

}  // namespace flow
