// The newborn's three treatments, each unlocked by the end of the one before:
// oxygen from a machine whose switch the child presses; an injection drawn
// from a vial and given by dragging the syringe onto the baby; and cleaning,
// the cotton rubbed over a dirty spot until it has faded away, after which
// the clothing screen follows by itself. The crying loops until the oxygen
// ends, and the screen starts the children's tune as the new music.
#pragma once

#include <vector>

#include "app/Screen.h"

namespace engine {
class ParticleSystem;
}

class BabyBathScene2 : public Screen<BabyBathScene2> {
public:
    // The syringe's tag: 1 while it may be dragged, 2 once the injection is given.
    static constexpr int kSyringeHeld = 1;
    static constexpr int kSyringeUsed = 2;

    const char* screenName() const override { return "BabyBathScene2"; }
    void describeState(StateFields& out) const override;

    bool init() override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;
    void onKeyBackClicked() override;

    // Call-backs at the ends of the timed sequences.
    void play();
    void oxygen();
    void oxygenEnd();
    void injectionFill();
    void wound2Action();
    void next();

private:
    void buildStage();
    void buildInjection();
    void buildOxygen();
    void buildCotton();

    void pressSwitch();
    void tapInjectionButton();
    void fillSyringe();
    void dragSyringe(engine::Vec2 p);
    void giveInjection();
    void rubDirt(engine::Vec2 p);
    void cleaned();

    // The one face picture shown opaque; the other two go transparent.
    void showMouth(engine::Sprite* shown);
    // The tray drops out of sight and comes back with the next tool.
    void dipTray();

    engine::Sprite* background = nullptr;
    engine::Sprite* eyeInside = nullptr;
    engine::Sprite* eyeBall = nullptr;
    engine::Sprite* baby = nullptr;
    engine::Sprite* eyelid = nullptr;
    engine::Sprite* m1Picture = nullptr;
    engine::Sprite* m2Picture = nullptr;
    engine::Sprite* m3Picture = nullptr;
    engine::Sprite* tray = nullptr;
    engine::Sprite* dirt = nullptr;
    engine::Sprite* cotton = nullptr;
    engine::Sprite* cottonCopy = nullptr;
    engine::Sprite* oxygenMachine = nullptr;
    engine::Sprite* machinePanel = nullptr;
    engine::Sprite* machinePump = nullptr;
    engine::Sprite* machineSwitch = nullptr;
    engine::Sprite* oxygenPicture = nullptr;
    engine::Sprite* steam = nullptr;
    engine::Sprite* hand = nullptr;
    engine::Sprite* injectionButton = nullptr;
    engine::Sprite* syringe = nullptr;
    engine::Sprite* plunger = nullptr;
    engine::Sprite* syringeFill = nullptr;
    engine::Sprite* vial = nullptr;
    engine::Sprite* vialFill = nullptr;
    engine::Sprite* injectionTarget = nullptr;
    engine::Sprite* hintHand = nullptr;
    engine::ParticleSystem* sparkles = nullptr;
    bool isOxygenArmed = false;
    bool isInjectionButtonArmed = false;
    int fillStep = 0;
    bool isSyringeReadyToFill = false;
    bool isSyringeFilled = false;
    bool isCottonAvailable = false;
    bool isDraggingCotton = false;
};
