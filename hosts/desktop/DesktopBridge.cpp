/*
 * Answers the game's calls to its host by method name: a web address goes to the parental gate, an
 * advertisement becomes a log line and a badge, and an unknown method is only logged. Gate and
 * badge both go into the scene that shownScene picks. The bridge keeps the opener and the random
 * generator and hands them to each gate it shows.
 */
#include "DesktopBridge.h"

#include <cstring>

#include <SDL.h>

#include "HostPictures.h"
#include "ParentalGate.h"
#include "engine/actions/Callbacks.h"
#include "engine/actions/Composites.h"
#include "engine/actions/Tweens.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Transition.h"

using namespace engine;

namespace desktop {
namespace {

constexpr const char* kBadgeName = "hostBadge";
// One above the gate's 10000, so a badge also shows over an open gate.
constexpr int kBadgeZ = 10001;
constexpr float kBadgeSeconds = 1.5f;

// The scene the player sees next: a call made just before a scene change
// (the consent screen asks for the banner, then moves on) shows on the new one.
Scene* shownScene() {
    Director* director = Director::getInstance();
    Scene* scene = director->getNextScene() ? director->getNextScene() : director->getRunningScene();
    // A transition only carries the change; the scene it brings in is the one that should hold the
    // badge or gate.
    if (auto* transition = dynamic_cast<TransitionScene*>(scene)) scene = transition->getInScene();
    return scene;
}

void showBadge(const std::string& text) {
    Scene* scene = shownScene();
    if (!scene) return;
    // One badge at a time: a new one replaces the old instead of covering it.
    if (Node* old = scene->getChildByName(kBadgeName)) old->removeFromParent();
    constexpr int kTextPixels = 22;
    const int width = textWidth(text, kTextPixels) + 32;
    // The text is part of the name because boxPicture returns a picture it already has under that
    // name without comparing the text.
    const std::string picture =
        boxPicture("desktop/badge/" + text, {width, 44, Color4B{30, 30, 40, 220}, Color4B{250, 200, 60, 255}, 12, 2},
                   {{text, kTextPixels, 0.5f, Color4B{255, 255, 255, 255}}});
    Sprite* badge = Sprite::create(picture);
    badge->setName(kBadgeName);
    // Anchored by its top left corner, 16 from the left and 16 below the top of the 960 high
    // screen.
    badge->setAnchorPoint(Vec2(0, 1));
    badge->setPosition(16, 944);
    scene->addChild(badge, kBadgeZ);
    // The badge takes itself out of the scene after 1.5 + 0.4 seconds, so nobody has to keep a
    // pointer to it.
    badge->runAction(Sequence::create({DelayTime::create(kBadgeSeconds), FadeOut::create(0.4f),
                                       CallFuncN::create([](Node* node) { node->removeFromParent(); })}));
}

}  // namespace

void DesktopBridge::openWithSdl(const std::string& address) {
    if (SDL_OpenURL(address.c_str()) != 0) log("desktop host: could not open %s (%s)", address.c_str(), SDL_GetError());
}

DesktopBridge::DesktopBridge(Opener opener, unsigned seed) : opener_(std::move(opener)), random_(seed) {}

void DesktopBridge::callStatic(const char* classPath, const char* method, const std::string& argument) {
    if (std::strcmp(method, host::kOpenUrlMethod) == 0) {
        // Without a scene the gate is not shown, and then the address is not opened either.
        ParentalGate::show(shownScene(), argument, opener_, random_);
    } else if (std::strcmp(method, host::kInterstitialMethod) == 0) {
        log("desktop host: interstitial \"%s\" asked; no advertisements on the desktop", argument.c_str());
        showBadge("Ad: interstitial \"" + argument + "\"");
    } else if (std::strcmp(method, host::kBannerMethod) == 0) {
        log("desktop host: banner \"%s\" asked; no advertisements on the desktop", argument.c_str());
        showBadge("Ad: banner \"" + argument + "\"");
    } else {
        log("desktop host: no method %s.%s", classPath, method);
    }
}

}  // namespace desktop
