// Which visits of the surgery and the newborn screens are due: the three
// statics the chain sets, and a screen opened fresh on such a route.
#pragma once

class GameDriver;

struct Route {
    int newbornSeen;  // BabyScene::screen
    int cordCut;      // SurgeryScene::game
    int operated;     // SurgeryScene::operation
};
inline constexpr Route kFirstPass{0, 0, 0}, kBeforeDoor{0, 0, 1}, kSecondVisits{1, 1, 1};

// Replaces the running scene with a fresh screen, as the chain would build it
// on that route (mother 2 chosen), and runs its first frame.
void openOnRoute(GameDriver& g, const char* screen, Route route = kFirstPass);
