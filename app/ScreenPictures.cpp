/*
 * Answers from a fixed table which pictures a screen uses and which are likely to be wanted next,
 * and acts on that answer at scene switches. Rows are filtered by screen, mother and phase, then
 * merged into one list where a file keeps its earliest place, so the order of the calls is the
 * order of priority given to the texture cache. The switch hook looks up the running screen,
 * preloads the list made for it, and remembers its name so that the next switch knows where the
 * player came from. The routes themselves come from the flow's chain and back rows.
 */
#include "app/ScreenPictures.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "app/ChosenMother.h"
#include "app/Flow.h"
#include "app/ScreenLayer.h"
#include "engine/particles/KeptParticleFiles.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace flow {
namespace {

// Appends the files not yet in the list, comparing text rather than pointers, so it takes both the
// table's literals and strings. A repeated file keeps its first, more urgent place: "checkup
// scene/next.png" is listed by BabyClothScene and by CheckUpScene, but enters a merged list once.
// The search is linear, which suits lists of this length.
template <typename Files>
void addOnce(std::vector<std::string>& list, const Files& more) {
    for (const auto& file : more)
        if (std::find(list.begin(), list.end(), file) == list.end()) list.emplace_back(file);
}

}  // namespace

// A screen can have several rows, and they add up: what it shows for whichever mother (0), what it
// adds for mother 1, 2 or 3, and what it asks for while running (later). Names must match the
// screens' screenName() and the names in the chain rows exactly, since rows are found by comparing
// text; a name that matches nothing just yields no pictures. The table is built on the first call
// and lives until exit, so the returned reference stays valid.
const std::vector<ScreenPictures>& screenPictureTable() {
    // Printed by the test when the screens' pictures change.
    static const std::vector<ScreenPictures> table = {
        {"BabyBathScene2", 0, false, {"babyroomscene/bg.png", "babyroomscene/eyeinside.png", "babyroomscene/eyebol.png", "babyroomscene/baby.png", "babyroomscene/eye.png", "babyroomscene/m2.png", "babyroomscene/m1.png", "babyroomscene/m3.png", "babyroomscene/tray2.png", "babyroomscene/dirt.png", "ultraSound/injection-btn.png", "injection/1.png", "injection/3.png", "injection/2.png", "injection/5.png", "injection/4.png", "checkup scene/hand.png", "ultraSound/chracter.png", "checkup scene/tools/2.png", "checkup scene/tools/bg.png", "checkup scene/tools/3.png", "checkup scene/tools/onbtn.png", "ultraSound/oxygen/steam.png", "ultraSound/oxygen/ox.png", "babyroomscene/cotton.png", "babyroomscene/cotton copy.png"}},
        {"BabyClothScene", 0, false, {"babyroomscene/bg.png", "babyroomscene/eyeinside.png", "babyroomscene/eyebol.png", "babyroomscene/baby.png", "babyroomscene/eye.png", "babyroomscene/tray.png", "babyroomscene/m2.png", "babyroomscene/m1.png", "babyroomscene/swaddle/face.png", "babyroomscene/swaddle/grid/1.png", "babyroomscene/swaddle/grid/2.png", "babyroomscene/swaddle/grid/3.png", "babyroomscene/swaddle/grid/4.png", "babyroomscene/swaddle/grid/5.png", "babyroomscene/fff/grid/1.png", "babyroomscene/fff/grid/2.png", "babyroomscene/fff/grid/3.png", "babyroomscene/fff/grid/4.png", "babyroomscene/fff/grid/5.png", "checkup scene/next.png"}},
        {"BabyClothScene", 0, true, {"babyroomscene/swaddle/2.png", "babyroomscene/fff/1.png", "babyroomscene/swaddle/1.png", "babyroomscene/fff/2.png", "babyroomscene/swaddle/3.png", "babyroomscene/fff/3.png", "babyroomscene/swaddle/4.png", "babyroomscene/fff/4.png", "babyroomscene/swaddle/5.png", "babyroomscene/fff/5.png"}},
        {"BabyScene", 0, false, {"baby scene/bg.png", "babyroomscene/baby.png", "surgery scene/baby care scene/dirt.png", "babyroomscene/m2.png", "babyroomscene/m3.png", "babyroomscene/m1.png", "babyroomscene/eyeinside.png", "babyroomscene/eyebol.png", "babyroomscene/eye.png", "surgery scene/tray.png", "baby scene/nn.png", "baby scene/2.png", "baby scene/1.png", "baby scene/c1.png", "baby scene/c2.png", "baby scene/tape.png", "baby scene/point.png", "surgery scene/tools/hint-glow.png", "bodycutscene/1.png", "baby scene/3 2.png", "checkup scene/hand.png"}},
        {"BabyStichScene", 0, false, {"baby scene/bg.png", "babyroomscene/eyeinside.png", "babyroomscene/eyebol.png", "babyroomscene/baby.png", "babyroomscene/m2.png", "surgery scene/baby care scene/dirt.png", "surgery scene/tray.png", "checkup scene/next.png", "baby scene/tape.png", "baby scene/point.png"}},
        {"CheckUpScene", 0, false, {"checkup scene/bg.png", "checkup scene/characters/body-1.png", "checkup scene/characters/eye-close.png", "checkup scene/characters/sad.png", "checkup scene/characters/simple.png", "checkup scene/characters/smile.png", "checkup scene/tools/eye-drop-2.png", "checkup scene/tools/oil-cream.png", "checkup scene/wounds/3.png", "checkup scene/grid.png", "checkup scene/btn.png", "checkup scene/buttons/button.png", "checkup scene/buttons/oxygen.png", "checkup scene/buttons/injection.png", "checkup scene/buttons/stethoscope.png", "checkup scene/buttons/thermometer.png", "checkup scene/buttons/tissue-box.png", "checkup scene/buttons/spry.png", "checkup scene/buttons/cotton.png", "checkup scene/buttons/wound-recovery-careem.png", "checkup scene/buttons/ecg 2.png", "checkup scene/buttons/ultrasound.png", "checkup scene/tools/oxygen.png", "checkup scene/tools/stethoscope.png", "checkup scene/tools/thermometer.png", "checkup scene/tools/wound-recovery-careem.png", "checkup scene/tools/tissue.png", "checkup scene/point.png", "checkup scene/tools/2.png", "checkup scene/tools/bg.png", "checkup scene/tools/3.png", "checkup scene/tools/onbtn.png", "checkup scene/tools/steam.png", "checkup scene/injection/1.png", "checkup scene/injection/3.png", "checkup scene/injection/2.png", "checkup scene/injection/5.png", "checkup scene/injection/4.png", "checkup scene/chracter.png", "checkup scene/led.png", "checkup scene/terma.png", "checkup scene/terma2.png", "checkup scene/terma3.png", "checkup scene/next.png", "checkup scene/home.png", "checkup scene/thinking/6.png", "checkup scene/thinking/7.png", "checkup scene/thinking/2.png", "checkup scene/thinking/1.png", "checkup scene/thinking/0.png", "checkup scene/thinking/heart.png", "checkup scene/thinking/tray.png", "checkup scene/thinking/tissu-box.png", "checkup scene/thinking/tissu.png", "checkup scene/tools/spray.png", "checkup scene/buttons/spray-particle.png", "checkup scene/buttons/wire.png", "checkup scene/buttons/ecg.png", "checkup scene/buttons/current.png", "checkup scene/led-2.png", "baby-pic.png"}},
        {"CheckUpScene", 1, false, {"checkup scene/characters/hair-1.png"}},
        {"CheckUpScene", 2, false, {"checkup scene/characters/hair-2.png"}},
        {"CheckUpScene", 3, false, {"checkup scene/characters/hair-3.png"}},
        {"DressUpScene", 0, false, {"mommy and baby dressup scene/bg.png", "mommy and baby dressup scene/baby/1.png", "mommy and baby dressup scene/baby/2.png", "mommy and baby dressup scene/baby/3.png", "mommy and baby dressup scene/baby/4.png", "mommy and baby dressup scene/baby/5.png", "mommy and baby dressup scene/mommy/1.png", "mommy and baby dressup scene/mommy/2.png", "mommy and baby dressup scene/mommy/3.png", "mommy and baby dressup scene/mommy/4.png", "mommy and baby dressup scene/mommy/5.png", "mommy and baby dressup scene/mommy/22.png", "mommy and baby dressup scene/baby/11.png", "mommy and baby dressup scene/model/body.png", "mommy and baby dressup scene/dress/1.png", "mommy and baby dressup scene/model/body-2.png", "mommy and baby dressup scene/baby shirts/2.png", "mommy and baby dressup scene/model/mouth.png", "mommy and baby dressup scene/model/sad.png", "mommy and baby dressup scene/model/simple.png", "mommy and baby dressup scene/model/smile.png", "mommy and baby dressup scene/model/hand-1.png", "mommy and baby dressup scene/model/hand-2.png", "checkup scene/next.png", "cloth_stars.png"}},
        {"DressUpScene", 1, false, {"mommy and baby dressup scene/hairs/1.png"}},
        {"DressUpScene", 2, false, {"mommy and baby dressup scene/hairs/2.png"}},
        {"DressUpScene", 3, false, {"mommy and baby dressup scene/hairs/3.png"}},
        {"DressUpScene", 0, true, {"mommy and baby dressup scene/2.png", "mommy and baby dressup scene/hairs/1.png", "mommy and baby dressup scene/1.png", "mommy and baby dressup scene/glasses 2/1.png", "mommy and baby dressup scene/4.png", "mommy and baby dressup scene/braslate/1.png", "mommy and baby dressup scene/necklace/1.png", "mommy and baby dressup scene/baby cap/1.png", "mommy and baby dressup scene/3.png", "mommy and baby dressup scene/baby shirts/1.png", "mommy and baby dressup scene/glasses/1.png", "mommy and baby dressup scene/diaper/1.png", "mommy and baby dressup scene/5.png", "mommy and baby dressup scene/toys/1.png", "mommy and baby dressup scene/hairs/2.png"}},
        {"GDPRScene", 0, false, {"main/bg.png", "main/text.png", "main/play.png", "main/rateus.png", "main/moregames.png", "main/are-you-sure-you-to-quit.png", "main/no.png", "main/yes.png", "main/quillon.png", "GDPRView/gdpr_popup.png", "GDPRView/privacy_policy.png", "GDPRView/i_agree.png"}},
        {"GermsLayer", 0, false, {"thorn recovery/inside.png", "thorn recovery/dirt/jerm/1.png", "thorn recovery/dirt/jerm/2.png", "thorn recovery/dirt/jerm/3.png", "thorn recovery/dirt/jerm/4.png", "thorn recovery/dirt/jerm/5.png", "thorn recovery/lazer.png", "thorn recovery/lazer/lazer.png", "thorn recovery/lazer/lazer-tip.png"}},
        {"HelloWorld", 0, false, {"main/bg.png", "main/text.png", "main/play.png", "main/rateus.png", "main/moregames.png", "main/are-you-sure-you-to-quit.png", "main/no.png", "main/yes.png", "main/quillon.png"}},
        {"MommyCare", 0, false, {"mommycare/bg.png", "mommycare/body/body.png", "mommycare/body/eye-close.png", "mommycare/body/smile.png", "mommycare/body/simple.png", "mommycare/table.png", "mommycare/btns/banana.png", "mommycare/btns/apple.png", "mommycare/btns/strawberry.png", "mommycare/btns/cherry.png", "mommycare/btns/J-1.png", "mommycare/btns/J-2.png", "mommycare/thinking/apple.png", "mommycare/thinking/banana.png", "mommycare/thinking/cherry.png", "mommycare/thinking/strawberry.png", "mommycare/thinking/J-1.png", "mommycare/thinking/J-2.png", "mommycare/next-1.png", "mommycare/apple.png", "mommycare/banana.png", "mommycare/strabry.png", "mommycare/chery.png"}},
        {"MommyCare", 1, false, {"mommycare/character/2/b1.png", "mommycare/body/h-1.png"}},
        {"MommyCare", 2, false, {"mommycare/character/2/b2.png", "mommycare/body/h-2.png"}},
        {"MommyCare", 3, false, {"mommycare/character/2/b3.png", "mommycare/body/h-3.png"}},
        {"OperationScene1", 0, false, {"operationscene/door.png", "operationscene/lit.png", "operationscene/popup.png", "checkup scene/next.png"}},
        {"ScreenShotScene", 0, false, {"last/1.jpg", "last/home.png", "main/rateus.png", "main/moregames.png"}},
        {"Selection", 0, false, {"selection/bg.png", "selection/text.png", "selection/1.png", "selection/2.png", "selection/3.png"}},
        {"SurgeryScene", 0, false, {"surgery scene/bg-0.png", "surgery scene/baby.png", "surgery scene/inside-wound-1.png", "surgery scene/inside-wound-2.png", "surgery scene/cuts/c6.png", "surgery scene/cuts/cut.png", "surgery scene/bg.png", "surgery scene/tools/mark-lines - Copy.png", "surgery scene/tools/mark-lines - Copy copy.png", "bodycutscene/cut/1.png", "bodycutscene/cut/2.png", "bodycutscene/cut/3.png", "bodycutscene/cut/4.png", "surgery scene/tools/picker-2.png", "surgery scene/tray.png", "surgery scene/tools/marker-btn.png", "surgery scene/tools/marker.png", "surgery scene/tools/sad.png", "surgery scene/tools/picker-2--btn.png", "surgery scene/tools/picker-1-btn.png", "surgery scene/tools/picker-1.png", "bodycutscene/liquidspread.png", "bodycutscene/cut.png", "bodycutscene/bowl.png", "bodycutscene/dissinfectent-liquid.png", "surgery scene/tray 2.png", "bodycutscene/tongs.png", "bodycutscene/cotton-ball-clean.png", "surgery scene/tools/blood-remover.png", "bodycutscene/scalpel.png", "bodycutscene/cotton-ball-dipped.png", "bodycutscene/1.png", "surgery scene/tools/hint-glow.png", "surgery scene/stichingsheet.png", "surgery scene/stiching-machine.png", "surgery scene/nidel.png"}},
        {"Weight", 0, false, {"mommycare/bg.png", "mommycare/weight-m-check.png", "mommycare/meter.png", "mommycare/pin.png", "mommycare/next-1.png", "mommycare/hand.png"}},
        {"Weight", 1, false, {"mommycare/character/1/1.png"}},
        {"Weight", 2, false, {"mommycare/character/1/2.png"}},
        {"Weight", 3, false, {"mommycare/character/1/3.png"}},
    };
    return table;
}

// Each sheet's picture, the same path ending in .png, is listed in the table under MommyCare or
// SurgeryScene; here only the frame descriptions are named. The order matters, as the list is
// handed on for reading ahead just as it stands.
const std::vector<const char*>& spriteSheets() {
    static const std::vector<const char*> sheets = {"mommycare/apple.plist", "mommycare/banana.plist", "mommycare/strabry.plist",
                                                    "mommycare/chery.plist", "surgery scene/cuts/cut.plist", "surgery scene/stichingsheet.plist"};
    return sheets;
}

namespace {

// While this screen runs the choice is still open, so picturesAhead can't go by the mother chosen
// so far.
constexpr const char* kMotherChosenOn = "Selection";
// A wildcard for addRows. It must stay different from 0 and from the mothers' numbers, because
// those are compared with the table's own values.
constexpr int kEveryMother = -1;
// Built at launch with the consent screen, it is no step on the way: the
// consent lasts, and the menu is passed in a tap.
constexpr const char* kBuiltAtLaunch = "HelloWorld";

// The screens that the chain rows starting at this screen lead to, in the order of the Move
// values. A target reached by two moves is listed twice, which does no harm because addOnce drops
// the repeated files. A screen without chain rows gives an empty list, and the loops over it then
// add nothing.
std::vector<std::string> chainTargets(const std::string& screen) {
    std::vector<std::string> targets;
    // There is no count to stop at: the loop tries 0, 1, 2 and so on until findChainRow returns
    // null. This needs the Move values to run from 0 without a gap, as a gap would hide every row
    // after it.
    for (size_t i = 0; const ChainRow* row = findChainRow(static_cast<Move>(i)); ++i)
        if (row->from == screen) targets.push_back(row->to);
    return targets;
}

// Adds one phase of one screen. For CheckUpScene with mother 2 and later false, it takes the
// shared row and then the row with hair-2.png, and passes over those for mothers 1 and 3. With
// kEveryMother it takes all four rows. With mother 0 only the shared row matches.
void addRows(std::vector<std::string>& files, const std::string& screen, int mother, bool later) {
    for (const ScreenPictures& row : screenPictureTable())
        if (row.screen == screen && row.later == later &&
            (row.mother == 0 || row.mother == mother || mother == kEveryMother))
            addOnce(files, row.files);
}

}  // namespace

// The second call adds only what the first has not. With mother 1, DressUpScene comes in with
// hairs/1.png, which is also among its 15 later files, so just 14 of those are appended,
// hairs/2.png among them.
std::vector<std::string> picturesOf(const std::string& screen) {
    std::vector<std::string> files;
    addRows(files, screen, game::chosenMother(), false);
    addRows(files, screen, game::chosenMother(), true);
    return files;
}

// The list is built from the most to the least urgent, and addOnce never moves a file that is
// already in it. Reordering the steps below therefore changes what gets decoded when the budget
// does not hold everything, even though the set of files stays the same.
std::vector<std::string> picturesAhead(const std::string& screen, const std::string& cameFrom) {
    // The partition below moves only the screen just left: with targets A, B, C and cameFrom A,
    // the order becomes B, C, A. The others must keep the chain's order, hence the stable form. An
    // empty cameFrom equals no target and changes nothing.
    std::vector<std::string> next = chainTargets(screen);
    // The screen just left seldom comes straight back: it waits its turn last.
    std::stable_partition(next.begin(), next.end(), [&](const std::string& to) { return to != cameFrom; });
    // From the Selection screen, a target such as Weight brings in the pictures of all three
    // mothers, because a tap can still choose any of them. Elsewhere the choice is read afresh at
    // each call.
    const int mother = screen == kMotherChosenOn ? kEveryMother : game::chosenMother();
    std::vector<std::string> files;
    // Its own first: a tap away, where the next screen is a whole step away.
    addRows(files, screen, mother, true);
    // Two separate loops, not one: every target's opening pictures go in before any target's later
    // ones, so a long later row of the first target can't push back what the second needs to
    // appear at all.
    for (const std::string& target : next) addRows(files, target, mother, false);
    // Held when the next one comes in, they need not push its next ones aside then.
    for (const std::string& target : next) addRows(files, target, mother, true);
    // Some screens last a moment (a tap, and on): the step after them too, as the budget allows.
    for (const std::string& target : next)
        for (const std::string& after : chainTargets(target)) {
            // Only opening pictures are taken at this distance; later ones are added for the
            // screen itself and its direct targets.
            addRows(files, after, mother, false);
            // The menu doesn't count as a step, so the screens two moves beyond it are taken as
            // well. Without this, a route through the menu would look one real screen less far
            // ahead than the others.
            if (target == kBuiltAtLaunch)
                for (const std::string& further : chainTargets(after)) addRows(files, further, mother, false);
        }
    // Back is a child's choice; the chain is where the game goes.
    if (const BackRow* row = findBackRow(screen.c_str())) addRows(files, row->to, mother, false);
    return files;
}

// Budget, particle files, sprite sheets, release and hook are all set on each call, so a call with
// 0 undoes an earlier one: it hands over empty lists, turns spread release off and installs an
// empty hook.
void decodeScreensAhead(size_t budgetBytes) {
    // The budget is set before the hook exists, so that no preload started by the hook runs under
    // an older limit.
    engine::TextureCache::getInstance()->setPreloadBudget(budgetBytes);
    // Read by the first visits otherwise, 0.1 to 0.45 ms of their switch each.
    engine::keepParticleFilesAhead(budgetBytes == 0 ? std::vector<std::string>()
                                                    : std::vector<std::string>{ScreenLayer::kRoomSparkles, ScreenLayer::kClinicSparkles, ScreenLayer::kClothStars});
    // The sheets are stored as literals but passed as strings, hence the copy made from the
    // iterator pair.
    engine::SpriteFrameCache::getInstance()->parseSheetsAhead(budgetBytes == 0 ? std::vector<std::string>()
                                                                               : std::vector<std::string>(spriteSheets().begin(), spriteSheets().end()));
    // A host that decodes ahead times its frames: what a switch leaves goes a few a frame too.
    engine::Director::getInstance()->setSpreadRelease(budgetBytes != 0);
    // The closure keeps the name of the screen last seen from one switch to the next, which is why
    // it is mutable. Each call of decodeScreensAhead starts with an empty name, so the first
    // switch after it has no screen to put last.
    engine::Director::getInstance()->setSceneSwitchHook(budgetBytes == 0 ? std::function<void()>() : [left = std::string()]() mutable {
        // The screen is looked up through the running scene, so the hook has to be called once the
        // new scene is the running one; otherwise the list would be made for the screen being
        // left.
        const ScreenLayer* screen = runningScreen();
        // A scene without a screen layer preloads nothing and leaves the remembered name as it
        // was.
        if (!screen) return;
        // The list must be made before the name is overwritten. If Selection gives way to Weight,
        // this call gets "Weight" with left still "Selection", and only then does left become
        // "Weight".
        engine::TextureCache::getInstance()->preload(picturesAhead(screen->screenName(), left));
        left = screen->screenName();
    });
}

}  // namespace flow
