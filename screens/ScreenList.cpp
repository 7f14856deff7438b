#include "screens/ScreenList.h"

#include "app/GameApplication.h"
#include "app/Registry.h"
#include "screens/checkup/RegisterCheckupScreens.h"
#include "screens/delivery/RegisterDeliveryScreens.h"
#include "screens/dressup/RegisterDressupScreens.h"
#include "screens/front/GDPRScene.h"
#include "screens/front/HelloWorld.h"
#include "screens/front/Selection.h"
#include "screens/mother/RegisterMotherScreens.h"
#include "screens/newborn/RegisterNewbornScreens.h"

namespace {

void registerFrontScreens() {
    // A fresh consent screen, as at launch, hands on to a fresh menu.
    registry::addScreen("GDPRScene", [] { return GDPRScene::scene(currentAccountTag, HelloWorld::scene()); });
    registry::addScreen("HelloWorld", &HelloWorld::scene);
    registry::addScreen("Selection", &Selection::scene);
    registry::addStatic("Selection::charSelected", &Selection::charSelected);
    registry::addStatic("currentAccountTag", &currentAccountTag);
}

}  // namespace

void registerScreens() {
    registerFrontScreens();
    registerMotherScreens();
    registerCheckupScreens();
    registerDeliveryScreens();
    registerNewbornScreens();
    registerDressupScreens();
    GameApplication::setLaunchScenes({&HelloWorld::scene, &GDPRScene::scene});
}
