// The mother chosen on the character selection, game-wide for the whole run.
// The selection screen keeps it as Selection::charSelected, a reference to
// the variable here; every other screen group reads it here, so none of them
// needs the front screens.
#pragma once

namespace game {

// As stored: 0 before any choice, then 1 to 3 (a scenario may set any number).
inline int charSelected = 0;

// The mother to show: charSelected when it is 1 to 3; otherwise (a screen
// opened directly, before any choice) mother 1.
int chosenMother();

}  // namespace game
