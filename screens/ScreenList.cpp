#include "screens/ScreenList.h"

#include "app/GameApplication.h"
#include "app/Registry.h"

void registerScreens() {
    // Screens register here as they are written.
}
