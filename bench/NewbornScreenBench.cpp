// Building the stitching, treatment and clothing screens, cold and cached
// (ScreenBuild.h).
#include "bench/ScreenBuild.h"
#include "screens/newborn/BabyBathScene2.h"
#include "screens/newborn/BabyClothScene.h"
#include "screens/newborn/BabyStichScene.h"

namespace {

const bool registered = addScreenBuild<BabyStichScene>("BabyStichScene") &&
                        addScreenBuild<BabyBathScene2>("BabyBathScene2") &&
                        addScreenBuild<BabyClothScene>("BabyClothScene");

}  // namespace
