/*
 * Registers each screen's scene function under the same name its screenName() returns.
 */
#include "screens/mother/RegisterMotherScreens.h"

#include "app/Registry.h"
#include "screens/mother/MommyCare.h"
#include "screens/mother/Weight.h"

void registerMotherScreens() {
    registry::addScreen("MommyCare", &MommyCare::scene);
    registry::addScreen("Weight", &Weight::scene);
}
