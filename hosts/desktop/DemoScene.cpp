/*
 * Shows a background, three bobbing sprites and a turning button, and lets a touch drag one of the
 * sprites. init builds the tree and gives the sprites z-order 1, which is the mark onTouchesBegan
 * looks for when it picks one. The pick stays in dragged_ for onTouchesMoved to follow until the
 * next touch begins.
 */
#include "DemoScene.h"

#include "engine/actions/Callbacks.h"
#include "engine/actions/Composites.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Tweens.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"

using namespace engine;

Scene* DemoLayer::scene() {
    Scene* scene = Scene::create();
    scene->addChild(makeAutoreleased<DemoLayer>());
    return scene;
}

bool DemoLayer::init() {
    Layer::init();
    const Size w = Director::getInstance()->getWinSize();
    Sprite* background = Sprite::create("main/bg.png");
    background->setPosition(w.width / 2, w.height / 2);
    background->setName("background");
    addChild(background);

    const char* mothers[] = {"selection/1.png", "selection/2.png", "selection/3.png"};
    for (int i = 0; i < 3; ++i) {
        Sprite* mother = Sprite::create(mothers[i]);
        mother->setPosition(w.width * (0.2f + 0.3f * static_cast<float>(i)), w.height * 0.4f);
        mother->setName("mother" + std::to_string(i + 1));
        addChild(mother, 1);
        // The delay sits inside the repeated sequence, so it returns in each round: the first
        // sprite takes 1.6 seconds a round and the third 2.2, and they drift out of step. The two
        // moves cancel out, which keeps a sprite from wandering off.
        mother->runAction(RepeatForever::create(Sequence::create(
            {DelayTime::create(0.3f * static_cast<float>(i)), EaseBounceOut::create(MoveBy::create(0.8f, Vec2(0, 40))),
             MoveBy::create(0.8f, Vec2(0, -40))})));
    }
    auto* play = MenuItemImage::create("main/play.png", "main/play.png", [](Ref*) {
        AudioEngine::getInstance()->playEffect("sounds/click.mp3");
        log("demo: play pressed");
    });
    play->setPosition(w.width * 0.5f, w.height * 0.75f);
    play->setName("playButton");
    play->runAction(RepeatForever::create(Sequence::create({DelayTime::create(1), RotateBy::create(2, 360)})));
    addChild(Menu::create({play}), 2);

    setTouchEnabled(true);
    setKeypadEnabled(true);
    return true;
}

void DemoLayer::onTouchesBegan(const std::vector<Touch*>& touches) {
    const Vec2 p = touches.front()->getLocation();
    // Cleared first, so that a touch beside the sprites drags nothing. The loop runs to the end,
    // so where sprites overlap the last match wins. The cast relies on init adding nothing but
    // sprites at z-order 1.
    dragged_ = nullptr;
    for (Node* child : getChildren())
        if (child->getLocalZOrder() == 1 && child->getBoundingBox().containsPoint(p))
            dragged_ = static_cast<Sprite*>(child);
}

void DemoLayer::onTouchesMoved(const std::vector<Touch*>& touches) {
    if (dragged_) dragged_->setPosition(touches.front()->getLocation());
}

void DemoLayer::onKeyBackClicked() { Director::getInstance()->end(); }
