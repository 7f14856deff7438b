/*
 * Enters the check-up scene in the registry by name, with the function that creates it.
 */
#include "screens/checkup/RegisterCheckupScreens.h"

#include "app/Registry.h"
#include "screens/checkup/CheckUpScene.h"

void registerCheckupScreens() { registry::addScreen("CheckUpScene", &CheckUpScene::scene); }
