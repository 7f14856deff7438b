// The feeding screen's touches, eating, drinking and the call-backs that
// show the next wish.
#include "app/Flow.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Callbacks.h"
#include "engine/actions/Composites.h"
#include "engine/actions/Tweens.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "screens/mother/MommyCare.h"

using namespace engine;

// One row of the table that drives the touch handlers. The sprites are member pointers, so one
// static table serves any instance: this->*food.button finds the sprite of the screen at hand.
struct MommyCare::Food {
    Sprite* MommyCare::*button;
    Grip grip;
    Sprite* MommyCare::*wish;  // the bubble that asks for it
    bool movesOnWishOnly;      // follows the finger only while that bubble is visible
    // A cherry held before her cherry wish could never move and would keep
    // every strawberry from being picked up: cherries wait for their wish.
    bool picksUpOnWishOnly;
    Sprite* MommyCare::*eating;  // null: drunk, not eaten
    // Holds one %d for the frame number; the sheets loaded in layOutEating() have to supply frames
    // 1 to frameCount under these names. Null for the juices, which go to drink() instead of
    // eat().
    const char* frameFormat;
    int frameCount;
    // Runs 2 s after the eating or drinking began and brings up what comes next.
    void (MommyCare::*done)();
};

// Only the apple moves without its wish. Its call-back shows the banana's bubble, which frees the
// banana, and so on through strawberries, cherries and the two juices. Pieces of one kind share a
// bubble, so they can go in any order.
const MommyCare::Food MommyCare::kFoods[] = {
    {.button = &MommyCare::appleButton, .grip = Grip::Finger, .wish = &MommyCare::appleBubble, .movesOnWishOnly = false, .picksUpOnWishOnly = false, .eating = &MommyCare::appleEating, .frameFormat = "apple - %d.png", .frameCount = 6, .done = &MommyCare::appleanimvisible},
    {.button = &MommyCare::bananaButton, .grip = Grip::Finger, .wish = &MommyCare::bananaBubble, .movesOnWishOnly = true, .picksUpOnWishOnly = false, .eating = &MommyCare::bananaEating, .frameFormat = "banana%d.png", .frameCount = 5, .done = &MommyCare::bananaanimvisible},
    {.button = &MommyCare::strawberryButton1, .grip = Grip::PickedUp, .wish = &MommyCare::strawberryBubble, .movesOnWishOnly = true, .picksUpOnWishOnly = false, .eating = &MommyCare::strawberryEating1, .frameFormat = "strawberry%d.png", .frameCount = 5, .done = &MommyCare::stra1animvisible},
    {.button = &MommyCare::strawberryButton2, .grip = Grip::PickedUp, .wish = &MommyCare::strawberryBubble, .movesOnWishOnly = true, .picksUpOnWishOnly = false, .eating = &MommyCare::strawberryEating2, .frameFormat = "strawberry%d.png", .frameCount = 5, .done = &MommyCare::stra2animvisible},
    {.button = &MommyCare::cherryButton1, .grip = Grip::PickedUp, .wish = &MommyCare::cherryBubble, .movesOnWishOnly = true, .picksUpOnWishOnly = true, .eating = &MommyCare::cherryEating1, .frameFormat = "cherry%d.png", .frameCount = 4, .done = &MommyCare::chery1animvisible},
    {.button = &MommyCare::cherryButton2, .grip = Grip::PickedUp, .wish = &MommyCare::cherryBubble, .movesOnWishOnly = true, .picksUpOnWishOnly = true, .eating = &MommyCare::cherryEating2, .frameFormat = "cherry%d.png", .frameCount = 4, .done = &MommyCare::chery2animvisible},
    {.button = &MommyCare::cherryButton3, .grip = Grip::PickedUp, .wish = &MommyCare::cherryBubble, .movesOnWishOnly = true, .picksUpOnWishOnly = true, .eating = &MommyCare::cherryEating3, .frameFormat = "cherry%d.png", .frameCount = 4, .done = &MommyCare::chery3animvisible},
    {.button = &MommyCare::juiceBox1, .grip = Grip::Tagged, .wish = &MommyCare::juice1Bubble, .movesOnWishOnly = true, .picksUpOnWishOnly = false, .eating = nullptr, .frameFormat = nullptr, .frameCount = 0, .done = &MommyCare::juicebox1away},
    {.button = &MommyCare::juiceBox2, .grip = Grip::Tagged, .wish = &MommyCare::juice2Bubble, .movesOnWishOnly = true, .picksUpOnWishOnly = false, .eating = nullptr, .frameFormat = nullptr, .frameCount = 0, .done = &MommyCare::juicebox2away},
};

// The smile stays until the chewing, finishEating() or drink() changes the face; lifting the
// finger does not end it.
void MommyCare::smile() {
    faceSimple->setOpacity(0);
    faceSmile->setOpacity(255);
}

void MommyCare::restFace() {
    faceSimple->setOpacity(255);
    faceSmile->setOpacity(0);
}

void MommyCare::onTouchesBegan(const std::vector<Touch*>& touches) {
    const Vec2 p = touchPoint(touches);
    for (const Food& food : kFoods) {
        Sprite* button = this->*food.button;
        if (!button->isVisible() || !hits(button, p)) continue;
        // For these foods a touch only brings the smile; dragged() decides whether they move.
        if (food.grip != Grip::PickedUp) {
            smile();
        } else if (!holdingFruit && (!food.picksUpOnWishOnly || (this->*food.wish)->isVisible())) {
            // One strawberry or cherry at a time: where two overlap under the finger, the first in
            // kFoods is taken and this flag turns the second away.
            holdingFruit = true;
            button->setTag(1);
            smile();
        }
    }
    if (nextButton->isVisible() && hits(nextButton, p)) {
        log("move Weight Scene");
        flow::moveOn(flow::Move::MommyCareNext);
    }
}

bool MommyCare::dragged(const Food& food, Vec2 p) const {
    Sprite* button = this->*food.button;
    // The wish is tested before the grip: the juice boxes carry tag 1 from init() on and would
    // otherwise follow the finger from the first move.
    if (food.movesOnWishOnly && !(this->*food.wish)->isVisible()) return false;
    switch (food.grip) {
        case Grip::Finger:
            return button->isVisible() && hits(button, p);
        case Grip::PickedUp:
            return button->isVisible() && button->getTag() == 1;
        case Grip::Tagged:
            // The boxes are not hidden after drinking, so the cleared tag alone ends their
            // dragging.
            return button->getTag() == 1;
    }
    // Only a value outside the three grips gets here.
    return false;
}

void MommyCare::onTouchesMoved(const std::vector<Touch*>& touches) {
    log("TouchesMoved.....");
    const Vec2 p = touchPoint(touches);
    for (const Food& food : kFoods) {
        if (!dragged(food, p)) continue;
        Sprite* button = this->*food.button;
        button->setPosition(p);
        // The plain face's box counts even at opacity 0. A food is consumed once: eat() hides its
        // button, drink() clears its tag, and dragged() then refuses it.
        if (!button->getBoundingBox().intersectsRect(faceSimple->getBoundingBox())) continue;
        if (food.eating)
            eat(food);
        else
            drink(food);
    }
}

// Nothing is let go here: a strawberry or cherry keeps its tag and holdingFruit, and while its
// wish shows, the next move anywhere takes it along again.
void MommyCare::onTouchesEnded(const std::vector<Touch*>&) { log("TouchesEnded....."); }

// The sprite that runs this has to keep its actions for the full 2 s; stopping them would lose the
// call and with it the next wish.
Sequence* MommyCare::callAfterTwoSeconds(void (MommyCare::*callback)()) {
    return Sequence::create({DelayTime::create(2), CallFunc::create([this, callback] { (this->*callback)(); })});
}

// The longest animation, the apple's 6 frames at 0.3 s, takes 1.8 s and so ends before the
// call-back at 2 s. holdingFruit is cleared at once, so another piece can be picked up during the
// chewing.
void MommyCare::eat(const Food& food) {
    if (food.grip == Grip::PickedUp) holdingFruit = false;
    // The wish leaves to the left but stays visible: it still counts until a call-back hides it.
    (this->*food.wish)->runAction(MoveTo::create(0.5f, w(-1.82236f, 0.759762f)));
    eatingsound();
    (this->*food.button)->setVisible(false);
    Sprite* eating = this->*food.eating;
    eating->runAction(Animation(food.frameFormat, food.frameCount, 0.3f));
    eating->setVisible(true);
    eating->runAction(callAfterTwoSeconds(food.done));
    // Chewing: the faces take turns for 1.6 s and end on the smile.
    auto out = [] { return FadeOut::create(0.2f); };
    auto in = [] { return FadeIn::create(0.2f); };
    // The touch left the smile showing, so it fades out first while the plain face fades in. The
    // eight 0.2 s steps mirror each other.
    faceSmile->runAction(Sequence::create({out(), in(), out(), in(), out(), in(), out(), in()}));
    faceSimple->runAction(Sequence::create({in(), out(), in(), out(), in(), out(), in(), out()}));
}

void MommyCare::drink(const Food& food) {
    juicesound();
    Sprite* box = this->*food.button;
    // Ends the drag before the box glides to the mouth; with tag 1 the next move would pull it
    // back to the finger.
    box->setTag(0);
    restFace();
    box->runAction(MoveTo::create(0.5f, w(0.381314f, 0.547902f)));
    // Runs beside the glide: 0.5 s of moving, then about 1.5 s at the mouth.
    box->runAction(callAfterTwoSeconds(food.done));
}

void MommyCare::finishEating(Sprite* eating) {
    createEffect();
    restFace();
    // The piece is not hidden afterwards; this move to the left is what clears it from the mouth.
    eating->runAction(MoveTo::create(0.8f, w(-1.480208f, 0.6f)));
    eating->runAction(RepeatForever::create(Sequence::create({RotateTo::create(0.1f, 90), RotateTo::create(0.1f, 90)})));
}

void MommyCare::showWish(Sprite* bubble) {
    // The visible flag also unlocks the food, since dragged() tests it.
    bubble->setVisible(true);
    slideIn(bubble);
    sparkles->resetSystem();
}

void MommyCare::appleanimvisible() {
    finishEating(appleEating);
    showWish(bananaBubble);
}

void MommyCare::bananaanimvisible() {
    finishEating(bananaEating);
    showWish(strawberryBubble);
}

void MommyCare::stra1animvisible() {
    finishEating(strawberryEating1);
    nextAfterStrawberry(strawberryButton2);
}

void MommyCare::stra2animvisible() {
    finishEating(strawberryEating2);
    nextAfterStrawberry(strawberryButton1);
}

// Strawberries again while the other one is left, else the cherries.
void MommyCare::nextAfterStrawberry(Sprite* otherStrawberry) {
    // A button still visible means a piece not yet eaten. If both strawberries go within 2 s, the
    // first call-back already finds none left and asks for cherries, and the second repeats that.
    if (otherStrawberry->isVisible()) {
        showWish(strawberryBubble);
    } else {
        strawberryBubble->setVisible(false);
        showWish(cherryBubble);
    }
}

// Cherries again while one is left, else the first juice.
void MommyCare::nextAfterCherry() {
    // After cherries 1 and 3, cherryButton2 alone keeps this wish up, and the bubble slides back
    // in from the left.
    if (cherryButton1->isVisible() || cherryButton2->isVisible() || cherryButton3->isVisible()) {
        showWish(cherryBubble);
    } else {
        cherryBubble->setVisible(false);
        showWish(juice1Bubble);
    }
}

void MommyCare::chery1animvisible() {
    finishEating(cherryEating1);
    nextAfterCherry();
}

void MommyCare::chery2animvisible() {
    finishEating(cherryEating2);
    nextAfterCherry();
}

void MommyCare::chery3animvisible() {
    finishEating(cherryEating3);
    nextAfterCherry();
}

void MommyCare::juicebox1away() {
    createEffect();
    juiceBox1->runAction(MoveTo::create(0.5f, w(-2.381314f, 0.547902f)));
    // drink() leaves the bubble in place, so the first juice's is hidden here as the second's
    // takes over. From now on juiceBox2 follows the finger.
    juice2Bubble->setVisible(true);
    juice1Bubble->setVisible(false);
    slideIn(juice2Bubble);
    sparkles->resetSystem();
}

void MommyCare::juicebox2away() {
    createEffect();
    juice2Bubble->setVisible(false);
    juiceBox2->runAction(MoveTo::create(0.5f, w(-2.381314f, 0.547902f)));
    // Ends the chain: onTouchesBegan() accepts a tap on this button only while it is visible.
    nextButton->setVisible(true);
    sparkles->resetSystem();
}
