// A child who means to finish the dress-up: opens a menu, tries every
// category in it once, then the other menu, and touches the next button when
// it shows. It knows only what a dump shows: the screen's flags and counters
// and its named nodes.
#pragma once

#include <string>

class ScreenLayer;

namespace dressup_player {

constexpr const char* kScreen = "DressUpScene";

// The name of the node to touch next once it shows; empty while a menu folds.
std::string nextTouch(const ScreenLayer& screen);
// Every category has been worn.
bool dressed(const ScreenLayer& screen);

}  // namespace dressup_player
