/*
 * Ties each screen's name to the function that makes its scene, without calling either here.
 */
#include "screens/dressup/RegisterDressupScreens.h"

#include "app/Registry.h"
#include "screens/dressup/DressUpScene.h"
#include "screens/dressup/ScreenShotScene.h"

void registerDressupScreens() {
    registry::addScreen("DressUpScene", &DressUpScene::scene);
    registry::addScreen("ScreenShotScene", &ScreenShotScene::scene);
}
