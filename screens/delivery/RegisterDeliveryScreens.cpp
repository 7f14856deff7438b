/*
 * Pairs the names of four screens with their scene functions, and three static variables with
 * their names, in a single call.
 */
#include "screens/delivery/RegisterDeliveryScreens.h"

#include "app/Registry.h"
#include "screens/delivery/BabyScene.h"
#include "screens/delivery/GermsLayer.h"
#include "screens/delivery/OperationScene1.h"
#include "screens/delivery/SurgeryScene.h"

void registerDeliveryScreens() {
    registry::addScreen("SurgeryScene", &SurgeryScene::scene);
    registry::addScreen("OperationScene1", &OperationScene1::scene);
    registry::addScreen("BabyScene", &BabyScene::scene);
    registry::addScreen("GermsLayer", &GermsLayer::scene);
    // Statics are handed over by address, so the registry gets the variable itself and not its
    // value at this moment.
    registry::addStatic("BabyScene::screen", &BabyScene::screen);
    registry::addStatic("SurgeryScene::game", &SurgeryScene::game);
    registry::addStatic("SurgeryScene::operation", &SurgeryScene::operation);
}
