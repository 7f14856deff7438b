// The chain of screens and the Back key's targets, in one place. Screens say
// where they are and what happened; the tables say where that leads and how.
#pragma once

namespace flow {

enum class Transition { None,
                        FadeThroughBlack,
                        TileFadeFromBottomLeft };

// Every forward move, named by the screen it leaves and what happened there:
// one row of the chain table each, in this order (app/Flow.cpp checks it when
// it compiles), so a move no row answers cannot be written.
enum class Move { GDPRSceneConsent,
                  HelloWorldPlay,
                  SelectionCharacter,
                  MommyCareNext,
                  WeightNext,
                  CheckUpSceneHome,
                  CheckUpSceneNext,
                  SurgerySceneDoor,
                  SurgerySceneNewborn,
                  OperationScene1Next,
                  BabySceneCordCut,
                  BabySceneGerms,
                  GermsLayerDone,
                  BabyStichSceneNext,
                  BabyBathScene2Next,
                  BabyClothSceneNext,
                  DressUpSceneNext,
                  ScreenShotSceneHome };

// Stops the looping effects of the screen left, then replaces the running
// scene with a fresh scene of the move's target, through its row's transition.
void moveOn(Move move);
// The Back key: every effect of the screen left stops, then a fresh scene of
// the target, no transition. from is the screen's screenName(); one without a
// Back row is logged and stays.
void back(const char* from);

struct ChainRow {
    Move move;
    const char* from;
    const char* event;
    const char* to;
    Transition transition;
};
struct BackRow {
    const char* from;
    const char* to;
};
// Null for a value outside the table (a cast, never a named move).
const ChainRow* findChainRow(Move move);
const BackRow* findBackRow(const char* from);

}  // namespace flow
