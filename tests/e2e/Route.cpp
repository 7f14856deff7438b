/*
 * Sets the three route statics and the chosen mother before the registry builds the screen, since
 * the build may already depend on them, then swaps it in.
 */
#include "Route.h"

#include "GameDriver.h"
#include "app/Registry.h"
#include "engine/scene/Director.h"
#include "screens/delivery/BabyScene.h"
#include "screens/delivery/SurgeryScene.h"
#include "screens/front/Selection.h"

void openOnRoute(GameDriver& g, const char* screen, Route route) {
    BabyScene::screen = route.newbornSeen;
    SurgeryScene::game = route.cordCut;
    SurgeryScene::operation = route.operated;
    Selection::charSelected = 2;
    engine::Director::getInstance()->replaceScene(registry::makeScene(screen));
    g.frame();
}
