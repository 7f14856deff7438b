/*
 * Plays touches, the back key and frames through the fixture's host and checks what reaches the
 * scene that is running. A recording layer logs the input it is given, and menu items count their
 * firings, so each test can tell which of the two a touch went to. Scene changes are only
 * requested by replaceScene and happen in a later frame, so the tests step the host before they
 * look at the new scene. The last two cover how transitions hand over to their scene and what a
 * missing picture leaves behind.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Transition.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Records what reaches it, in design points.
class RecordingLayer : public Layer {
public:
    static RecordingLayer* create() { return makeAutoreleased<RecordingLayer>(); }
    bool init() override {
        Layer::init();
        setTouchEnabled(true);
        setKeypadEnabled(true);
        return true;
    }
    void onTouchesBegan(const std::vector<Touch*>& t) override { record("began", t); }
    void onTouchesMoved(const std::vector<Touch*>& t) override { record("moved", t); }
    void onTouchesEnded(const std::vector<Touch*>& t) override { record("ended", t); }
    void onKeyBackClicked() override { events.push_back("back"); }

    std::vector<std::string> events;
    Vec2 last;

private:
    // Adds one entry for each call, however many touches it carries, and keeps the location of the
    // first; the list must not be empty.
    void record(const char* what, const std::vector<Touch*>& touches) {
        events.push_back(what);
        last = touches.front()->getLocation();
    }
};

class Input : public EngineTest {
protected:
    // The frame makes the scene the running one before any input is sent. The returned layer
    // belongs to that scene, so a test that reads it after a switch must retain it first.
    RecordingLayer* runRecordingLayer() {
        auto* scene = Scene::create();
        auto* layer = RecordingLayer::create();
        scene->addChild(layer);
        Director::getInstance()->runWithScene(scene);
        host->frame();
        return layer;
    }
};

TEST_F(Input, TouchesArriveInDesignPointsThroughTheView) {
    host->newSurface(1080, 1920);
    RecordingLayer* layer = runRecordingLayer();
    host->touchDown(Vec2(100, 200));
    host->touchMove(Vec2(120, 210));
    host->touchUp(Vec2(120, 210));
    EXPECT_EQ(layer->events, (std::vector<std::string>{"began", "moved", "ended"}));
    // Positions go in and are expected back in design points whatever the surface size; the
    // tolerance allows for rounding on the way through the view.
    EXPECT_NEAR(layer->last.x, 120, 1e-3);
    EXPECT_NEAR(layer->last.y, 210, 1e-3);
}

TEST_F(Input, MenuClaimsTouchesThatBeginOnAnItemAndFiresOnReleaseInside) {
    RecordingLayer* layer = runRecordingLayer();
    std::vector<int> fired;
    auto* item = MenuItemImage::create("blob.png", "blob.png", [&](Ref* sender) {
        fired.push_back(static_cast<Node*>(sender)->getTag());
    });
    item->setContentSize(Size(100, 100));  // no picture in this fixture: give it a box
    item->setPosition(300, 300);
    item->setTag(7);
    layer->addChild(Menu::create({item}));

    host->tap(Vec2(300, 300));
    EXPECT_EQ(fired, std::vector<int>{7});
    EXPECT_TRUE(layer->events.empty()) << "the claimed touch never reaches the layer";

    host->touchDown(Vec2(300, 300));
    // The item keeps the touch it claimed even when the lift is elsewhere: the layer's log,
    // checked after the next tap, holds that tap's two events and nothing from this one.
    host->touchUp(Vec2(500, 500));
    EXPECT_EQ(fired.size(), 1u) << "released outside: no fire";

    host->tap(Vec2(500, 500));
    EXPECT_EQ(layer->events, (std::vector<std::string>{"began", "ended"})) << "off the item the layer gets it";

    item->setVisible(false);
    host->tap(Vec2(300, 300));
    EXPECT_EQ(fired.size(), 1u) << "a hidden item claims nothing";
    // Two events from the tap off the item and two from this one, which now falls through to the
    // layer.
    EXPECT_EQ(layer->events.size(), 4u);
}

TEST_F(Input, ReplaceInsideAHandlerTakesEffectAtTheSwitchPoint) {
    RecordingLayer* layer = runRecordingLayer();
    // The switch lets go of the old scene and its layer, yet the log is read afterwards. The
    // checks up to the release are EXPECTs, which carry on after a failure, so the reference is
    // given back either way.
    layer->retain();
    Scene* next = Scene::create();
    Director::getInstance()->replaceScene(next);
    EXPECT_NE(Director::getInstance()->getRunningScene(), next) << "the handler goes on in the old scene";
    // Delivers the key and then runs as far as the switch: the old layer has logged it by the time
    // next is running.
    host->back();
    EXPECT_EQ(layer->events, std::vector<std::string>{"back"}) << "input of that frame still went to the old scene";
    EXPECT_EQ(Director::getInstance()->getRunningScene(), next);
    EXPECT_FALSE(layer->isRunning());
    layer->release();
}

TEST_F(Input, AFingerThatWentDownInAnotherSceneReachesNothingHere) {
    runRecordingLayer();
    int fired = 0;
    auto* item = MenuItemImage::create("blob.png", "blob.png", [&](Ref*) { ++fired; });
    item->setContentSize(Size(100, 100));
    item->setPosition(300, 300);
    Director::getInstance()->getRunningScene()->addChild(Menu::create({item}));

    // The two fingers have different ids because each is followed by itself: one is claimed by the
    // menu, the other goes to the layer.
    host->touchDown(Vec2(300, 300), 1);  // on the old scene's button
    host->touchDown(Vec2(50, 50), 2);    // on the old scene's layer
    auto* next = Scene::create();
    auto* layer = RecordingLayer::create();
    next->addChild(layer);
    Director::getInstance()->replaceScene(next);
    host->frame();
    host->touchMove(Vec2(60, 60), 2);
    host->touchUp(Vec2(300, 300), 1);
    host->touchUp(Vec2(60, 60), 2);
    EXPECT_TRUE(layer->events.empty()) << "no move or lift without its touch";
    EXPECT_EQ(fired, 0) << "the old scene's button does not fire";
    // A new touch does arrive, so the empty log above comes from the old fingers being ignored and
    // not from a layer that hears nothing.
    host->tap(Vec2(60, 60));
    EXPECT_EQ(layer->events, (std::vector<std::string>{"began", "ended"}));
}

TEST_F(Input, TransitionsOfNoLengthSwitchAtOnceAndLongerOnesAnimate) {
    runRecordingLayer();
    Scene* first = Scene::create();
    Director::getInstance()->replaceScene(TransitionFade::create(0, first));
    host->frame();
    EXPECT_EQ(Director::getInstance()->getRunningScene(), first);

    Scene* second = Scene::create();
    Director::getInstance()->replaceScene(TransitionFadeBL::create(0.5f, second));
    host->frame();
    // While it lasts the transition itself is the running scene, and second runs inside it.
    EXPECT_NE(dynamic_cast<TransitionScene*>(Director::getInstance()->getRunningScene()), nullptr);
    EXPECT_TRUE(second->isRunning()) << "the new scene runs during the transition";
    EXPECT_TRUE(host->screenshot(host->writablePath() + "transition.png")) << "it draws";
    // The wait covers the whole half second, and the frame after it leaves room for the switch
    // from the transition to second.
    host->wait(0.5);
    host->frame();
    EXPECT_EQ(Director::getInstance()->getRunningScene(), second);
}

TEST_F(Input, MissingPictureGivesAnEmptySpriteAndOneLogLine) {
    runRecordingLayer();
    Sprite* sprite = Sprite::create("no such picture.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(0, 0));
    EXPECT_EQ(sprite->getBoundingBox().size, Size(0, 0));
    int lines = 0;
    // Each line that names the file adds one, however often the name occurs in it.
    for (const std::string& line : host->logLines()) lines += line.find("no such picture.png") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

}  // namespace
