// The feeding screen: the chosen mother behind a table of food. A thought
// bubble names her wish; food dragged to her mouth is eaten (fruit) or drunk
// (juice) in a fixed order, each wish ending with praise and sparkles. After
// the second juice the next button leads to the weighing.
#pragma once

#include "app/Screen.h"

namespace engine {
class Animate;
class ParticleSystem;
class Sequence;
}  // namespace engine

class MommyCare : public Screen<MommyCare> {
public:
    const char* screenName() const override { return "MommyCare"; }
    void describeState(StateFields& out) const override;

    bool init() override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;
    void onKeyBackClicked() override;

    // Frames 1..count of the pattern from the frame cache, played once.
    engine::Animate* Animation(const char* frameFormat, int count, float delayPerFrame);
    void eatingsound();
    void juicesound();
    // A praise sound picked at random.
    void createEffect();
    void showParticle();

    void appleanimvisible();
    void bananaanimvisible();
    void stra1animvisible();
    void stra2animvisible();
    void chery1animvisible();
    void chery2animvisible();
    void chery3animvisible();
    void juicebox1away();
    void juicebox2away();

private:
    // How a food follows the finger. Finger: while the finger is on it.
    // PickedUp: once touched (tag 1), to the finger anywhere. Tagged: to the
    // finger anywhere while tagged.
    enum class Grip { Finger,
                      PickedUp,
                      Tagged };
    // The food of the table, in the order the touch handlers walk it.
    struct Food;

    void layOutMother();
    void layOutFood();
    void layOutEating();
    void smile();
    void restFace();
    bool dragged(const Food& food, engine::Vec2 p) const;
    engine::Sequence* callAfterTwoSeconds(void (MommyCare::*callback)());
    void eat(const Food& food);
    void drink(const Food& food);
    // The start every fruit call-back shares: praise, rest the face, the piece leaves.
    void finishEating(engine::Sprite* eating);
    void showWish(engine::Sprite* bubble);
    void nextAfterStrawberry(engine::Sprite* otherStrawberry);
    void nextAfterCherry();
    void slideIn(engine::Sprite* bubble);
    void pulse(engine::Sprite* node);

    engine::Sprite *motherBody = nullptr, *motherDress = nullptr, *motherHead = nullptr;
    engine::Sprite *eyesClosed = nullptr, *faceSimple = nullptr, *faceSmile = nullptr;
    engine::Sprite *appleButton = nullptr, *bananaButton = nullptr;
    engine::Sprite *strawberryButton1 = nullptr, *strawberryButton2 = nullptr;
    engine::Sprite *cherryButton1 = nullptr, *cherryButton2 = nullptr, *cherryButton3 = nullptr;
    engine::Sprite *juiceBox1 = nullptr, *juiceBox2 = nullptr;
    engine::Sprite *appleEating = nullptr, *bananaEating = nullptr;
    engine::Sprite *strawberryEating1 = nullptr, *strawberryEating2 = nullptr;
    engine::Sprite *cherryEating1 = nullptr, *cherryEating2 = nullptr, *cherryEating3 = nullptr;
    engine::Sprite *appleBubble = nullptr, *bananaBubble = nullptr, *strawberryBubble = nullptr;
    engine::Sprite *cherryBubble = nullptr, *juice1Bubble = nullptr, *juice2Bubble = nullptr;
    engine::Sprite* nextButton = nullptr;
    engine::ParticleSystem* sparkles = nullptr;
    bool holdingFruit = false;

    static const Food kFoods[];
};
