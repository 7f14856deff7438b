#include "app/Flow.h"

#include <cstring>
#include <iterator>

#include "app/Registry.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Transition.h"

namespace flow {
namespace {

// Every forward move of the game. Fades last 0 s: they switch at once.
constexpr ChainRow kChain[] = {
    {Move::GDPRSceneConsent, "GDPRScene", "consent", "HelloWorld", Transition::None},  // the menu scene built at launch, see GDPRScene
    {Move::HelloWorldPlay, "HelloWorld", "play", "Selection", Transition::TileFadeFromBottomLeft},
    {Move::SelectionCharacter, "Selection", "character", "MommyCare", Transition::FadeThroughBlack},
    {Move::MommyCareNext, "MommyCare", "next", "Weight", Transition::FadeThroughBlack},
    {Move::WeightNext, "Weight", "next", "CheckUpScene", Transition::FadeThroughBlack},
    {Move::CheckUpSceneHome, "CheckUpScene", "home", "Selection", Transition::FadeThroughBlack},
    {Move::CheckUpSceneNext, "CheckUpScene", "next", "SurgeryScene", Transition::FadeThroughBlack},
    {Move::SurgerySceneDoor, "SurgeryScene", "door", "OperationScene1", Transition::FadeThroughBlack},
    {Move::SurgerySceneNewborn, "SurgeryScene", "newborn", "BabyScene", Transition::FadeThroughBlack},
    {Move::OperationScene1Next, "OperationScene1", "next", "BabyScene", Transition::FadeThroughBlack},
    {Move::BabySceneCordCut, "BabyScene", "cord cut", "SurgeryScene", Transition::FadeThroughBlack},
    {Move::BabySceneGerms, "BabyScene", "germs", "GermsLayer", Transition::FadeThroughBlack},
    {Move::GermsLayerDone, "GermsLayer", "done", "BabyStichScene", Transition::FadeThroughBlack},
    {Move::BabyStichSceneNext, "BabyStichScene", "next", "BabyBathScene2", Transition::FadeThroughBlack},
    {Move::BabyBathScene2Next, "BabyBathScene2", "next", "BabyClothScene", Transition::FadeThroughBlack},
    {Move::BabyClothSceneNext, "BabyClothScene", "next", "DressUpScene", Transition::FadeThroughBlack},
    {Move::DressUpSceneNext, "DressUpScene", "next", "ScreenShotScene", Transition::None},
    {Move::ScreenShotSceneHome, "ScreenShotScene", "home", "Selection", Transition::FadeThroughBlack},
};

// Row i answers move i: Move's order is the table's.
constexpr bool inMoveOrder() {
    for (size_t i = 0; i < std::size(kChain); ++i)
        if (static_cast<size_t>(kChain[i].move) != i) return false;
    return static_cast<size_t>(Move::ScreenShotSceneHome) + 1 == std::size(kChain);
}
static_assert(inMoveOrder(), "the chain table has one row per Move, in Move's order");

// The Back key; the consent screen and the check-up's sub-layer take none, and
// the main menu's shows its quit confirmation instead.
constexpr BackRow kBack[] = {
    {"Selection", "HelloWorld"},
    {"MommyCare", "Selection"},
    {"Weight", "MommyCare"},
    {"CheckUpScene", "Weight"},
    {"SurgeryScene", "CheckUpScene"},
    {"OperationScene1", "SurgeryScene"},
    {"BabyScene", "SurgeryScene"},
    {"GermsLayer", "BabyScene"},
    {"BabyStichScene", "GermsLayer"},
    {"BabyBathScene2", "BabyStichScene"},
    {"BabyClothScene", "BabyBathScene2"},
    {"DressUpScene", "BabyClothScene"},
    {"ScreenShotScene", "Selection"},
};

void replaceWith(const char* to, Transition transition) {
    engine::Scene* scene = registry::makeScene(to);
    if (!scene) {
        engine::log("flow: no screen \"%s\" in this build", to);
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    switch (transition) {
        case Transition::None:
            director->replaceScene(scene);
            break;
        case Transition::FadeThroughBlack:
            director->replaceScene(engine::TransitionFade::create(0, scene));
            break;
        case Transition::TileFadeFromBottomLeft:
            director->replaceScene(engine::TransitionFadeBL::create(0, scene));
            break;
    }
}

// Leaving a screen ends its loops (monitor beep, heart beat, pump, rub,
// crying): left running they would sound over every later screen, as nothing
// there knows to stop them. They stop before the target is built, so its own
// loops play; one-shots such as the click that moved on play out. The music
// is the chain's and is left alone.
void leave() { engine::AudioEngine::getInstance()->stopLoopingEffects(); }

}  // namespace

const ChainRow* findChainRow(Move move) {
    const auto index = static_cast<size_t>(move);
    return index < std::size(kChain) ? &kChain[index] : nullptr;
}

const BackRow* findBackRow(const char* from) {
    for (const BackRow& row : kBack)
        if (std::strcmp(row.from, from) == 0) return &row;
    return nullptr;
}

void moveOn(Move move) {
    const ChainRow* row = findChainRow(move);
    if (!row) {
        engine::log("flow: move %d has no row in the chain", static_cast<int>(move));
        return;
    }
    leave();
    replaceWith(row->to, row->transition);
}

// The Back key also cuts the old screen's one-shots short.
void back(const char* from) {
    const BackRow* row = findBackRow(from);
    if (!row) {
        engine::log("flow: no Back row for \"%s\"", from);
        return;
    }
    engine::AudioEngine::getInstance()->stopAllEffects();
    leave();
    replaceWith(row->to, Transition::None);
}

}  // namespace flow
