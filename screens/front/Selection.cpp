/*
 * Shows three mothers as a carousel and turns a finger's path into a choice or a turn. The start
 * point is kept when the touch begins, the front mother follows the finger while it moves, and on
 * lifting the two points are compared: a tap goes to choose, a longer sideways movement may go to
 * turn. The front mother is known by her scale of 1.0, while carouselCount picks the draw order
 * and flips in arrange. The places themselves are read from the sprites and handed round at each
 * turn.
 */
#include "screens/front/Selection.h"

#include <algorithm>
#include <cstdio>

#include "app/ChosenMother.h"
#include "app/Flow.h"
#include "app/HostBridge.h"
#include "engine/actions/Callbacks.h"
#include "engine/actions/Composites.h"
#include "engine/actions/Tweens.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"

using namespace engine;

// An alias, not a copy: what choose writes here is game::charSelected itself.
int& Selection::charSelected = game::charSelected;

namespace {

constexpr int kMothers = 3;
constexpr float kTurnTime = 0.25f;
// Where the front mother stands when the finger lifts decides the turn.
constexpr float kFrontX = 320, kForwardLimitX = 420, kBackwardLimitX = 200;
// Less sideways movement than this is a tap.
constexpr float kTapSlack = 10;

// Indices of the mothers in each place, by carouselCount mod 3.
struct Arrangement {
    int front, behindLeft, behindRight;
};
// Row 0 is the layout init builds. A forward turn leads to row 1: mother 0 comes to the front, 1
// goes to the right and 2 to the left.
constexpr Arrangement kArrangements[kMothers] = {{1, 0, 2}, {0, 2, 1}, {2, 1, 0}};

// The mathematical remainder: -1 counts as 2.
int modThree(int n) { return ((n % kMothers) + kMothers) % kMothers; }

}  // namespace

bool Selection::init() {
    if (!ScreenLayer::init()) return false;
    runAction(Sequence::create({DelayTime::create(0.2f), CallFunc::create([this] { ShowAd(); })}));

    Sprite* background = build({.name = "background", .file = "selection/bg.png", .inPoints = true});
    const Size backgroundSize = background->getContentSize();
    background->setPosition(backgroundSize.width / 2, backgroundSize.height / 2);
    build({.member = &titleText, .name = "titleText", .file = "selection/text.png", .at = w(0.5f, 0.869166f) - Vec2(0, 70), .inPoints = true});
    titleText->runAction(RepeatForever::create(Sequence::create({ScaleTo::create(1, 1.0f), ScaleTo::create(1, 1.2f)})));

    struct Place {
        Vec2 at;
        int z;
        float scale;
        bool flipX;
    };
    // Exactly one scale must be 1.0, as the touch handlers find the front mother by it. The z
    // values last until the first turn, when arrange sets 1 for the front and 0 for the others.
    constexpr Place kStart[kMothers] = {{{130, 460}, 1, 0.7f, true}, {{340, 300}, 3, 1.0f, false}, {{500, 460}, 2, 0.7f, false}};
    characters = RefArray<Sprite>::createWithCapacity(kMothers);
    for (int number = 1; number <= kMothers; ++number) {
        char file[32], name[32];
        std::snprintf(file, sizeof file, "selection/%d.png", number);
        std::snprintf(name, sizeof name, "characters[%d]", number - 1);
        const Place& place = kStart[number - 1];
        characters->add(build({.name = name,
                               .file = file,
                               .at = place.at,
                               .inPoints = true,
                               .z = place.z,
                               .flipX = place.flipX,
                               .scaleX = place.scale,
                               .scaleY = place.scale}));
    }
    // Has to agree with kStart: count 0 means mother 1 in front.
    carouselCount = 0;
    setKeypadEnabled(true);
    setTouchEnabled(true);
    return true;
}

void Selection::ShowAd() { host::showInterstitial("main"); }

void Selection::onKeyBackClicked() { flow::back(screenName()); }

void Selection::onTouchesBegan(const std::vector<Touch*>& touches) { touchStart = touchPoint(touches); }

// In a window 640 wide the clamp holds her between 256 and 384, inside the 200 to 420 that
// onTouchesEnded accepts for a turn.
void Selection::onTouchesMoved(const std::vector<Touch*>& touches) {
    const Vec2 p = touchPoint(touches);
    for (int i = kMothers - 1; i >= 0; --i) {
        Sprite* mother = characters->at(i);
        // Only the one in front, at rest, follows the finger, and only sideways.
        if (mother->getScale() == 1.0f && hits(mother, p))
            mother->setPosition(std::clamp(p.x, 0.4f * windowSize.width, 0.6f * windowSize.width), 0.3f * windowSize.height);
    }
}

// In mid-turn the leaving and the arriving mother are both below 1.0, so a new swipe turns nothing
// until the arriving one reaches full size.
void Selection::onTouchesEnded(const std::vector<Touch*>& touches) {
    touchEnd = touchPoint(touches);
    const Vec2 d = touchEnd - touchStart;
    for (int i = kMothers - 1; i >= 0; --i) {
        Sprite* mother = characters->at(i);
        if (d.x > -kTapSlack && d.x < kTapSlack) {
            if (mother->getScale() >= 1.0f && hits(mother, touchEnd)) choose(i);
        } else if (mother->getScale() == 1.0f) {
            // Her own position decides, not the swipe's direction: 350 turns forward, 290
            // backward, and exactly 320, where she stands undragged, does nothing.
            const float x = mother->getPositionX();
            if (x > kFrontX && x < kForwardLimitX)
                turn(mother, +1);
            else if (x > kBackwardLimitX && x < kFrontX)
                turn(mother, -1);
        }
    }
    log("fdfd");
}

// The number is stored before the flow moves on. It counts from 1 like the picture files, so index
// 0 gives 1.
void Selection::choose(int index) {
    charSelected = index + 1;
    log("charSelected : %d", charSelected);
    AudioEngine::getInstance()->playEffect("sounds/click.mp3");
    log("move MommyCare Scene");
    flow::moveOn(flow::Move::SelectionCharacter);
}

void Selection::turn(Sprite* front, int step) {
    // Undoes the sideways drag before the places are read; otherwise the next front mother would
    // stop where the finger left this one.
    front->setPosition(kFrontX, front->getPositionY());
    carouselCount += step;
    // Reads the new count, so it follows the step. Order and flips change at once, ahead of the
    // movement.
    arrange();
    log("nextcount : %d", carouselCount);
    Vec2 places[kMothers];
    float scales[kMothers];
    for (int i = 0; i < kMothers; ++i) {
        places[i] = characters->at(i)->getPosition();
        scales[i] = characters->at(i)->getScale();
    }
    // Each mother takes the place of her neighbour: forward the next index, backward the previous.
    for (int i = 0; i < kMothers; ++i) {
        // Wraps at both ends: forward, index 2 goes to 0; backward, index 0 goes to 2.
        const int to = modThree(i + step);
        characters->at(i)->runAction(MoveTo::create(kTurnTime, places[to]));
        characters->at(i)->runAction(ScaleTo::create(kTurnTime, scales[to]));
    }
    if (step < 0) log("decreasing");
}

// The count may run below 0 or past 2 and is reduced only here: -1 picks row 2, with mother 2 in
// front.
void Selection::arrange() {
    const Arrangement& now = kArrangements[modThree(carouselCount)];
    auto place = [this](int index, int z, bool flipped) {
        Sprite* mother = characters->at(index);
        mother->setLocalZOrder(z);
        mother->setFlippedX(flipped);
    };
    place(now.front, 1, false);
    place(now.behindLeft, 0, true);
    place(now.behindRight, 0, false);
}

// The count is reported unreduced: three forward turns give 3, though the layout is that of 0.
void Selection::describeState(StateFields& out) const {
    addCounter(out, "carouselCount", carouselCount);
    addNumber(out, "touchStart.x", touchStart.x);
    addNumber(out, "touchStart.y", touchStart.y);
    addNumber(out, "touchEnd.x", touchEnd.x);
    addNumber(out, "touchEnd.y", touchEnd.y);
}
