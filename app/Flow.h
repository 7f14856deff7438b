// The chain of screens and the Back key's targets, in one place. Screens say
// where they are and what happened; the tables say where that leads and how.
#pragma once

namespace flow {

enum class Transition { None,
                        FadeThroughBlack,
                        TileFadeFromBottomLeft };

// Stops the looping effects of the screen left, then replaces the running
// scene with a fresh scene of the row's target, through the row's transition.
// from is the screen's class name, event the row's name.
void moveOn(const char* from, const char* event);
// The Back key: every effect of the screen left stops, then a fresh scene of
// the target, no transition.
void back(const char* from);

struct ChainRow {
    const char* from;
    const char* event;
    const char* to;
    Transition transition;
};
struct BackRow {
    const char* from;
    const char* to;
};
const ChainRow* findChainRow(const char* from, const char* event);
const BackRow* findBackRow(const char* from);

}  // namespace flow
