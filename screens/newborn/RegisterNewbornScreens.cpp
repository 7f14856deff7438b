/*
 * Enters three screens in the application's registry, each under its name with a pointer to its
 * scene function, which isn't called here.
 */
#include "screens/newborn/RegisterNewbornScreens.h"

#include "app/Registry.h"
#include "screens/newborn/BabyBathScene2.h"
#include "screens/newborn/BabyClothScene.h"
#include "screens/newborn/BabyStichScene.h"

void registerNewbornScreens() {
    registry::addScreen("BabyStichScene", &BabyStichScene::scene);
    registry::addScreen("BabyBathScene2", &BabyBathScene2::scene);
    registry::addScreen("BabyClothScene", &BabyClothScene::scene);
}
