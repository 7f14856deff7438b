// The check-up: the mother on the examination couch, a two-page tray of ten
// tools on the left, and the next button once all ten tasks are done.
//
// One class across several files, one per tool group: CheckUpScene.cpp (the
// stage, the faces, the completion check and the three touch handlers that
// run every test in its fixed order), CheckUpTray.cpp (icons, arrows, home and
// next), CheckUpTools.cpp (stethoscope, thermometer, oxygen, tissue),
// CheckUpScan.cpp (ultrasound and ECG), CheckUpInjection.cpp and
// CheckUpCream.cpp (cream, cotton, spray).
#pragma once

#include "app/Screen.h"

namespace engine {
class ParticleSystem;
}
class BabyLayer;

class CheckUpScene : public Screen<CheckUpScene> {
public:
    enum class Face { Neutral,
                      Sad,
                      Smile };

    const char* screenName() const override { return "CheckUpScene"; }
    void describeState(StateFields& out) const override;

    bool init() override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;
    void onKeyBackClicked() override;

    // Call-backs at the ends of timed sequences.
    void ShowAd();
    void click();
    void stethoEnd();
    void stethoVisible();
    void drip();
    void temp1Fun();
    void temp2Fun();
    void temp3Fun();
    void thermoEnd();
    void thermoVisible();
    void oxygen();
    void oxygenEnd();
    void oxywireVisible();
    void tvScreenFun();
    void scanerVisible();
    void toolsound();
    void lockFun();
    void injectionFill();
    void wound2Action();
    void dropSound();
    void lips();
    void woundVisible();
    void tweezerVisible();
    void mirrorVisible();

    // The patient and the stage.
    engine::Sprite *background = nullptr, *body = nullptr, *hair = nullptr, *eyesClosed = nullptr;
    engine::Sprite *neutralFace = nullptr, *sadFace = nullptr, *smileFace = nullptr;
    engine::Sprite *grid = nullptr, *wound = nullptr, *mouthTarget = nullptr, *armTarget = nullptr, *marker = nullptr;
    engine::ParticleSystem* sparkles = nullptr;
    engine::Sprite *homeButton = nullptr, *nextButton = nullptr;

    // The tray; the buttons are children of the screen, so they live as long as it.
    static constexpr int kTraySize = 10;
    engine::Sprite* trayButtons[kTraySize] = {};
    engine::Sprite *injectionIcon = nullptr, *thermometerIcon = nullptr, *stethoscopeIcon = nullptr,
                   *tissueBoxIcon = nullptr, *oxygenIcon = nullptr, *ecgIcon = nullptr, *cottonIcon = nullptr,
                   *ultrasoundIcon = nullptr, *creamIcon = nullptr, *sprayIcon = nullptr;
    engine::Sprite *downArrow = nullptr, *upArrow = nullptr;

    // Tools and their props.
    engine::Sprite *stethoscope = nullptr, *thermometer = nullptr;
    engine::Sprite *thermoReading1 = nullptr, *thermoReading2 = nullptr, *thermoReading3 = nullptr;
    engine::Sprite *oxygenMask = nullptr, *oxygenMachine = nullptr, *machinePanel = nullptr, *machinePump = nullptr,
                   *machineSwitch = nullptr, *steam = nullptr;
    engine::Sprite *tissue = nullptr, *noseDrip = nullptr, *tissueTray = nullptr, *tissueBox = nullptr,
                   *boxTissue = nullptr;
    engine::Sprite *probe = nullptr, *monitor = nullptr;
    BabyLayer* babyView = nullptr;
    engine::Sprite *ecgWire = nullptr, *ecgMonitor = nullptr, *ecgPulse = nullptr;
    engine::Sprite *syringe = nullptr, *plunger = nullptr, *syringeFill = nullptr, *vial = nullptr,
                   *vialFill = nullptr, *hintHand = nullptr;
    engine::Sprite *creamTube = nullptr, *creamBlob = nullptr, *cotton = nullptr, *spray = nullptr,
                   *sprayMist = nullptr;

    // Thinking bubbles.
    engine::Sprite *stethoscopeBubble = nullptr, *thermometerBubble = nullptr, *oxygenBubble = nullptr,
                   *injectionBubble = nullptr, *creamBubble = nullptr, *cottonBubble = nullptr,
                   *sprayBubble = nullptr, *heartBubble = nullptr, *heart = nullptr;

    // State.
    bool canTakeTool = false;
    bool stethoscopeBusy = false, thermometerBusy = false, oxygenMaskBusy = false;
    bool switchArmed = false;
    bool tissueBoxUnlocked = false, tissueTrayShown = false;
    bool probeArmed = false;
    bool injectionAvailable = false;
    int injectionsTaken = 0;
    int fillStep = 0;
    bool syringeFillable = false, syringeGrabbable = false;
    bool sprayBurstPending = false;

    // Completion: 1 when done; injectionDone holds 9 once all ten were done.
    int injectionDone = 0, thermometerDone = 0, stethoscopeDone = 0, tissueDone = 0, oxygenDone = 0, ecgDone = 0,
        cottonDone = 0, ultrasoundDone = 0, creamDone = 0, sprayDone = 0;

private:
    void buildStage();
    void startBuildActions();
    void slideInFirstPage();

    void setFace(Face face);
    void wince();
    void checkCompletion();
    // A task's own success: the burst and its sound.
    void celebrate();
    void startPulse(engine::Sprite* bubble);
    // The usual grab: click, wince, the tool stops and follows the finger.
    void grabTool(engine::Sprite* tool);
    // Slides back to where it rests, then the put-back call-back.
    void sendBack(engine::Sprite* tool, engine::Vec2 restingPlace, void (CheckUpScene::*putBack)());
    // The drawn icon contains the design point, wherever its button stands.
    static bool onIcon(const engine::Sprite* icon, engine::Vec2 p);
    static void sound(const char* file, bool loop = false);
    static void stopSounds();

    // Tray (touch began).
    void goHome();
    void goNext();
    void takeUltrasound();
    void takeStethoscope();
    void takeEcg();
    void raiseTissueTray();
    void takeThermometer();
    void takeCream();
    void takeOxygenMask();
    void takeSpray();
    void takeCotton();
    void takeInjection();
    void slideTray(bool down);

    // Stethoscope, thermometer, oxygen, tissue.
    void takeTissueFromBox();
    void pressMachineSwitch();
    void grabStethoscope();
    void dragStethoscope(engine::Vec2 p);
    void releaseStethoscope();
    void dragThermometer(engine::Vec2 p);
    void releaseThermometer();
    void dragOxygenMask(engine::Vec2 p);
    void releaseOxygenMask();
    void dragTissue(engine::Vec2 p);

    // Ultrasound and ECG.
    void grabProbe();
    void dragProbe(engine::Vec2 p, engine::Vec2 movement);
    void releaseProbe();
    void runEcg();

    // Injection.
    void bringOutSyringe();
    void fillSyringe();
    void grabSyringe();
    void dragSyringe(engine::Vec2 p);
    void inject();
    void cry();

    // Cream, cotton, spray.
    void grabCreamTube();
    void dragCreamTube(engine::Vec2 p);
    void spreadCream();
    void releaseCreamTube();
    void dragCotton(engine::Vec2 p);
    void releaseCotton();
    void grabSpray();
    void dragSpray(engine::Vec2 p);
    void releaseSpray();
};
