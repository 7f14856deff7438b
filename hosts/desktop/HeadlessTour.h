// What the program does without a display: the game launched headless, then
// every screen of the build shown for a second, each written as a screenshot
// (so it also checks that goto reaches every screen).
#pragma once

#include <string>
#include <vector>

namespace desktop {

// The tour as scenario lines (the screens must be registered).
std::vector<std::string> headlessTour();

}  // namespace desktop
