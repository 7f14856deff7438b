#include "app/Flow.h"

#include <cstring>

#include "app/Registry.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Transition.h"

namespace flow {
namespace {

// Every forward move of the game. Fades last 0 s: they switch at once.
constexpr ChainRow kChain[] = {
    {"GDPRScene", "consent", "HelloWorld", Transition::None},  // the menu scene built at launch, see GDPRScene
    {"HelloWorld", "play", "Selection", Transition::TileFadeFromBottomLeft},
    {"Selection", "character", "MommyCare", Transition::FadeThroughBlack},
    {"MommyCare", "next", "Weight", Transition::FadeThroughBlack},
    {"Weight", "next", "CheckUpScene", Transition::FadeThroughBlack},
    {"CheckUpScene", "home", "Selection", Transition::FadeThroughBlack},
    {"CheckUpScene", "next", "SurgeryScene", Transition::FadeThroughBlack},
    {"SurgeryScene", "door", "OperationScene1", Transition::FadeThroughBlack},
    {"SurgeryScene", "newborn", "BabyScene", Transition::FadeThroughBlack},
    {"OperationScene1", "next", "BabyScene", Transition::FadeThroughBlack},
    {"BabyScene", "cord cut", "SurgeryScene", Transition::FadeThroughBlack},
    {"BabyScene", "germs", "GermsLayer", Transition::FadeThroughBlack},
    {"GermsLayer", "done", "BabyStichScene", Transition::FadeThroughBlack},
    {"BabyStichScene", "next", "BabyBathScene2", Transition::FadeThroughBlack},
    {"BabyBathScene2", "next", "BabyClothScene", Transition::FadeThroughBlack},
    {"BabyClothScene", "next", "DressUpScene", Transition::FadeThroughBlack},
    {"DressUpScene", "next", "ScreenShotScene", Transition::None},
    {"ScreenShotScene", "home", "Selection", Transition::FadeThroughBlack},
};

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

const ChainRow* findChainRow(const char* from, const char* event) {
    for (const ChainRow& row : kChain)
        if (std::strcmp(row.from, from) == 0 && std::strcmp(row.event, event) == 0) return &row;
    return nullptr;
}

const BackRow* findBackRow(const char* from) {
    for (const BackRow& row : kBack)
        if (std::strcmp(row.from, from) == 0) return &row;
    return nullptr;
}

void moveOn(const char* from, const char* event) {
    const ChainRow* row = findChainRow(from, event);
    if (!row) return;
    leave();
    replaceWith(row->to, row->transition);
}

// The Back key also cuts the old screen's one-shots short.
void back(const char* from) {
    const BackRow* row = findBackRow(from);
    if (!row) return;
    engine::AudioEngine::getInstance()->stopAllEffects();
    leave();
    replaceWith(row->to, Transition::None);
}

}  // namespace flow
