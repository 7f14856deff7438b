// Building the consent (first start, the popup), menu and selection screens,
// cold and cached (ScreenBuild.h).
#include "bench/ScreenBuild.h"
#include "screens/front/GDPRScene.h"
#include "screens/front/HelloWorld.h"
#include "screens/front/Selection.h"

namespace {

const bool registered = addScreenBuild<GDPRScene>("GDPRScene") && addScreenBuild<HelloWorld>("HelloWorld") &&
                        addScreenBuild<Selection>("Selection");

}  // namespace
