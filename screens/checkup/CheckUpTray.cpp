// The tray of the check-up: taking each tool from its icon, the two arrows
// that slide the buttons a page at a time, and the home and next buttons.
#include "app/Flow.h"
#include "engine/actions/Composites.h"
#include "engine/actions/Tweens.h"
#include "screens/checkup/CheckUpScene.h"

using namespace engine;

void CheckUpScene::goHome() {
    sound("sounds/btn_click.wav");
    flow::moveOn(flow::Move::CheckUpSceneHome);
}

void CheckUpScene::goNext() {
    sound("sounds/btn_click.wav");
    flow::moveOn(flow::Move::CheckUpSceneNext);
}

// Like most of the take methods, lowers canTakeTool first and then swaps the tray icon for the
// tool itself. The flag comes up again when the tool is finished with or back in the tray.
void CheckUpScene::takeUltrasound() {
    canTakeTool = false;
    sound("sounds/click.mp3");
    ultrasoundIcon->setVisible(false);
    probe->setVisible(true);
}

void CheckUpScene::takeStethoscope() {
    canTakeTool = false;
    sound("sounds/click.mp3");
    stethoscopeBubble->setVisible(true);
    startPulse(stethoscopeBubble);
    stethoscopeIcon->setVisible(false);
    stethoscope->setVisible(true);
}

// Differs from the other tools: no icon is hidden here, and the sound loops, so it plays on until
// something stops it.
void CheckUpScene::takeEcg() {
    setFace(Face::Smile);
    sound("sounds/ToolsComingGoing.mp3");
    sound("sounds/ecgsound.mp3", true);
    canTakeTool = false;
    runEcg();
}

// Answers the unlocking done in oxygenEnd: ends the icon's endless pulse and takes the permission
// back, so one runny nose gives one tray. The tray stays up until takeTissueFromBox lowers it.
void CheckUpScene::raiseTissueTray() {
    tissueBoxIcon->stopAllActions();
    tissueBoxUnlocked = false;
    canTakeTool = false;
    sound("sounds/click.mp3");
    tissueTray->runAction(MoveTo::create(1, w(0.5f, 0.122823f)));
    tissueTrayShown = true;
}

void CheckUpScene::takeThermometer() {
    canTakeTool = false;
    sound("sounds/click.mp3");
    thermometerBubble->setVisible(true);
    startPulse(thermometerBubble);
    // The last reading of an earlier use may still be standing or sliding out when the tool is
    // taken again.
    thermoReading3->setVisible(false);
    thermometerIcon->setVisible(false);
    thermometer->setVisible(true);
}

void CheckUpScene::takeCream() {
    canTakeTool = false;
    // A fresh dab each time; the old one keeps its opacity.
    creamBlob->setScale(0.2f);
    creamBlob->setTag(1);
    sound("sounds/click.mp3");
    startPulse(creamBubble);
    creamBubble->setVisible(true);
    creamIcon->setVisible(false);
    creamTube->setVisible(true);
}

void CheckUpScene::takeOxygenMask() {
    canTakeTool = false;
    sound("sounds/click.mp3");
    startPulse(oxygenBubble);
    oxygenBubble->setVisible(true);
    oxygenIcon->setVisible(false);
    oxygenMask->setVisible(true);
}

void CheckUpScene::takeSpray() {
    canTakeTool = false;
    sound("sounds/click.mp3");
    sprayIcon->setVisible(false);
    spray->setVisible(true);
}

void CheckUpScene::takeCotton() {
    canTakeTool = false;
    sound("sounds/click.mp3");
    startPulse(cottonBubble);
    cottonBubble->setVisible(true);
    cottonIcon->setVisible(false);
    cotton->setVisible(true);
}

void CheckUpScene::takeInjection() {
    canTakeTool = false;
    startPulse(injectionBubble);
    injectionBubble->setVisible(true);
    // Set to 1, not counted up, so a repeated call leaves the same value.
    injectionsTaken = 1;
    sound("sounds/click.mp3");
    bringOutSyringe();
}

// Going down moves the buttons by -1000 points and leaves the up arrow showing, so the two
// directions alternate.
void CheckUpScene::slideTray(bool down) {
    sound("sounds/btn_click.wav");
    (down ? downArrow : upArrow)->setVisible(false);
    (down ? upArrow : downArrow)->setVisible(true);
    sound("sounds/ToolsComingGoing.mp3");
    // A page's height from wherever each button stands now, one button after
    // another: from button 0 going down, from button 9 going up.
    const float byY = down ? -1000.0f : 1000.0f;
    for (int i = 0; i < kTraySize; ++i) {
        Sprite* button = trayButtons[i];
        // Going down, button 3 waits 0.3 s; going up, 0.9 - 0.3 = 0.6 s. The upward formula fits
        // indexes up to 9, beyond which the delay would turn negative.
        const float delay = down ? 0.1f * static_cast<float>(i) : 0.9f - 0.1f * static_cast<float>(i);
        // The target is fixed at the call, before the delay runs, so pages line up when the
        // buttons are at rest. The last one settles after 0.9 + 0.3 + 0.2 = 1.4 seconds.
        button->runAction(Sequence::create({DelayTime::create(delay),
                                            MoveTo::create(0.3f, button->getPosition() + Vec2(0, byY)),
                                            ScaleTo::create(0.1f, 1, 0.6f), ScaleTo::create(0.1f, 1, 1)}));
    }
}
