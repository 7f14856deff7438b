// Building the check-up screen, the largest of the game, cold and cached
// (ScreenBuild.h).
#include "bench/ScreenBuild.h"
#include "screens/checkup/CheckUpScene.h"
#include "screens/front/Selection.h"

namespace {

const bool registered = addScreenBuild<CheckUpScene>("CheckUpScene", [] { Selection::charSelected = 2; });

}  // namespace
