// Building the feeding and weighing screens, cold and cached (ScreenBuild.h).
#include "bench/ScreenBuild.h"
#include "screens/front/Selection.h"
#include "screens/mother/MommyCare.h"
#include "screens/mother/Weight.h"

namespace {

void secondMother() { Selection::charSelected = 2; }

const bool registered = addScreenBuild<MommyCare>("MommyCare", secondMother) &&
                        addScreenBuild<Weight>("Weight", secondMother);

}  // namespace
