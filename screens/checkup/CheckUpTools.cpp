// Stethoscope, thermometer, oxygen mask with its machine, and the tissue that
// wipes the runny nose the oxygen leaves.
#include <algorithm>

#include "engine/actions/Callbacks.h"
#include "engine/actions/Composites.h"
#include "engine/actions/Tweens.h"
#include "engine/particles/ParticleSystem.h"
#include "screens/checkup/CheckUpScene.h"

using namespace engine;

namespace {
// Window fractions that w() turns into points. The first three are where sendBack takes a tool,
// both after use and after an early release; the tissue is put straight on its spot by oxygenEnd.
constexpr Vec2 kStethoscopeRest{0.12972f, 0.494295f};
constexpr Vec2 kThermometerRest{0.139095f, 0.352629f};
constexpr Vec2 kOxygenMaskRest{0.201595f, 0.831795f};
constexpr Vec2 kTissueRest{0.575f, 0.279167f};
constexpr float kReadingX = 0.849258f, kReadingY = 0.519919f;
}  // namespace

// --- stethoscope ---

void CheckUpScene::grabStethoscope() {
    marker->setPosition(w(0.595345f, 0.527628f));
    marker->setVisible(true);
    grabTool(stethoscope);
}

void CheckUpScene::dragStethoscope(Vec2 p) {
    stethoscope->setPosition(std::clamp(p.x, 0.126595f * windowSize.width, 0.582845f * windowSize.width),
                             std::clamp(p.y, 0.071379f * windowSize.height, 0.596379f * windowSize.height));
    if (!stethoscope->getBoundingBox().intersectsRect(marker->getBoundingBox())) return;
    heartBubble->setVisible(true);
    stethoscopeBubble->setVisible(false);
    sound("sounds/heart beat.wav", true);
    stethoscopeBusy = true;
    marker->setVisible(false);
    stethoscope->setTag(0);
    // The examination ends 0.3 + 3 = 3.3 seconds after contact, and the looping heartbeat plays
    // until then.
    stethoscope->runAction(Sequence::create({MoveTo::create(0.3f, w(0.57347f, 0.521379f)), DelayTime::create(3),
                                             CallFunc::create([this] { stethoEnd(); })}));
}

void CheckUpScene::stethoEnd() {
    // The heartbeat loops, so it has to be ended here, and ahead of the return sound below, which
    // a later stop would cut off.
    stopSounds();
    celebrate();
    heartBubble->setVisible(false);
    sound("sounds/ToolsComingGoing.mp3");
    // The mark is set before checkCompletion runs, so that the check can already see it.
    stethoscopeDone = 1;
    checkCompletion();
    setFace(Face::Smile);
    sendBack(stethoscope, w(kStethoscopeRest.x, kStethoscopeRest.y), &CheckUpScene::stethoVisible);
}

// Last step of both ways back, from stethoEnd and from releaseStethoscope. It raises canTakeTool
// again, which takeStethoscope lowered.
void CheckUpScene::stethoVisible() {
    canTakeTool = true;
    stethoscopeBusy = false;
    stethoscope->setVisible(false);
    stethoscopeIcon->setVisible(true);
}

// Takes the same way back as a finished examination, but leaves stethoscopeDone alone, so an early
// release does not count as use.
void CheckUpScene::releaseStethoscope() {
    stethoscopeBubble->setVisible(false);
    stethoscopeBusy = true;
    marker->setVisible(false);
    stethoscope->setTag(0);
    sound("sounds/ToolsComingGoing.mp3");
    sendBack(stethoscope, w(kStethoscopeRest.x, kStethoscopeRest.y), &CheckUpScene::stethoVisible);
}

// --- thermometer ---

void CheckUpScene::dragThermometer(Vec2 p) {
    thermometer->setPosition(p);
    if (!thermometer->getBoundingBox().intersectsRect(mouthTarget->getBoundingBox())) return;
    thermometerBubble->setVisible(false);
    setFace(Face::Neutral);
    thermometerBusy = true;
    thermometer->setTag(0);
    // This sequence runs beside the next one on the same node. Counted from contact, drip starts
    // at 0.5 s, its three steps follow at 1.3, 1.8 and 2.3 s, and thermoEnd comes at 3.3 s.
    // Changing one delay shifts the readings against the thermometer.
    thermometer->runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([this] { drip(); })}));
    thermometer->runAction(Sequence::create({MoveTo::create(0.3f, w(0.40472f, 0.650546f)), DelayTime::create(3),
                                             CallFunc::create([this] { thermoEnd(); })}));
    thermometer->runAction(RotateTo::create(0.5f, 170));
}

void CheckUpScene::drip() {
    // Starts one whole window width to the right of its reading spot (1.849258 - 0.849258 = 1), so
    // it slides in from outside.
    thermoReading1->setPosition(w(1.849258f, kReadingY));
    thermoReading1->setVisible(true);
    thermoReading1->runAction(Sequence::create({MoveTo::create(0.3f, w(kReadingX, kReadingY)), DelayTime::create(0.5f),
                                                CallFunc::create([this] { temp1Fun(); }), DelayTime::create(0.5f),
                                                CallFunc::create([this] { temp2Fun(); }), DelayTime::create(0.5f),
                                                CallFunc::create([this] { temp3Fun(); })}));
}

void CheckUpScene::temp1Fun() {
    sound("sounds/fever thermometer.wav");
    thermoReading1->setVisible(false);
    thermoReading2->setVisible(true);
}

void CheckUpScene::temp2Fun() {
    // Has to be placed anew on each use, because temp3Fun leaves this picture beyond the right
    // edge.
    thermoReading3->setPosition(w(kReadingX, kReadingY));
    thermoReading2->setVisible(false);
    thermoReading3->setVisible(true);
}

void CheckUpScene::temp3Fun() {
    // The tray is free a second before the thermometer is back.
    canTakeTool = true;
    stopSounds();
    // Waits one second and then slides out. takeThermometer hides the picture again before the
    // next use.
    thermoReading3->runAction(Sequence::create({DelayTime::create(1), MoveTo::create(0.3f, w(1.949258f, kReadingY))}));
}

void CheckUpScene::thermoEnd() {
    sparkles->resetSystem();
    thermometerDone = 1;
    checkCompletion();
    sound("sounds/sparkle.wav");
    sound("sounds/ToolsComingGoing.mp3");
    thermometerBubble->setVisible(false);
    setFace(Face::Smile);
    sendBack(thermometer, w(kThermometerRest.x, kThermometerRest.y), &CheckUpScene::thermoVisible);
    // Undoes the turn to 170 degrees made in dragThermometer, while the tool is on its way back.
    thermometer->runAction(RotateTo::create(0.5f, 0));
}

void CheckUpScene::thermoVisible() {
    canTakeTool = true;
    thermometerBusy = false;
    thermometer->setVisible(false);
    thermometerIcon->setVisible(true);
}

// Early release: the readings have not started, so only the hint bubble and the tool itself need
// putting away.
void CheckUpScene::releaseThermometer() {
    thermometerBubble->setVisible(false);
    thermometerBusy = true;
    thermometer->setTag(0);
    sound("sounds/ToolsComingGoing.mp3");
    sendBack(thermometer, w(kThermometerRest.x, kThermometerRest.y), &CheckUpScene::thermoVisible);
}

// --- oxygen mask and machine ---

void CheckUpScene::dragOxygenMask(Vec2 p) {
    oxygenMask->setPosition(std::clamp(p.x, 0.095345f * windowSize.width, 0.782845f * windowSize.width),
                            std::clamp(p.y, 0.110962f * windowSize.height, 0.831795f * windowSize.height));
    if (!oxygenMask->getBoundingBox().intersectsRect(mouthTarget->getBoundingBox())) return;
    oxygenBubble->setVisible(false);
    // The slide out begun by oxygenEnd lasts a second and may still be running; left alone, it
    // would pull against the slide in below.
    oxygenMachine->stopAllActions();
    oxygenMaskBusy = true;
    // Contact alone does not finish this tool. The mask stays on the face until pressMachineSwitch
    // runs, which is what leads to oxygenEnd.
    switchArmed = true;
    oxygenMask->setTag(0);
    sound("sounds/ToolsComingGoing.mp3");
    oxygenMask->runAction(MoveTo::create(0.3f, w(0.62347f, 0.694712f)));
    // Slides in from the right edge and bumps.
    oxygenMachine->runAction(Sequence::create({DelayTime::create(0.5f), MoveTo::create(0.3f, w(0.856685f, 0.229692f)),
                                               MoveTo::create(0.1f, w(0.846685f, 0.229692f)),
                                               MoveTo::create(0.1f, w(0.856685f, 0.229692f))}));
}

void CheckUpScene::pressMachineSwitch() {
    // Its pulse from the build ends here for good.
    machineSwitch->stopAllActions();
    sound("sounds/click.mp3");
    // Ends at full size, whatever size the stopped pulse had left the switch at.
    machineSwitch->runAction(Sequence::create({ScaleTo::create(0.1f, 0.8f), ScaleTo::create(0.1f, 1.0f)}));
    // The mask carries the timing: oxygen starts at once and oxygenEnd follows 3 seconds later.
    oxygenMask->runAction(Sequence::create({CallFunc::create([this] { oxygen(); }), DelayTime::create(3),
                                            CallFunc::create([this] { oxygenEnd(); })}));
    switchArmed = false;
}

void CheckUpScene::oxygen() {
    sound("sounds/pump.wav", true);
    // Squashes the pump to half height and back every 0.6 seconds, about five strokes in the 3
    // seconds before oxygenEnd stops it.
    machinePump->runAction(
        RepeatForever::create(Sequence::create({ScaleTo::create(0.3f, 1, 0.5f), ScaleTo::create(0.3f, 1, 1)})));
    // Takes 1 + 2 + 2 = 5 seconds, so the steam is still fading for 2 seconds after oxygenEnd has
    // begun.
    steam->runAction(Sequence::create({FadeIn::create(1), DelayTime::create(2), FadeOut::create(2)}));
}

void CheckUpScene::oxygenEnd() {
    // dragTissue ends by sending the tissue off to the right, so it is put back here before each
    // new runny nose.
    tissue->setPosition(w(kTissueRest.x, kTissueRest.y));
    sparkles->resetSystem();
    tissueBoxIcon->runAction(
        RepeatForever::create(Sequence::create({ScaleTo::create(0.2f, 0.8f), ScaleTo::create(0.3f, 1.0f)})));
    oxygenBubble->setVisible(false);
    oxygenDone = 1;
    checkCompletion();
    setFace(Face::Neutral);
    sendBack(oxygenMask, w(kOxygenMaskRest.x, kOxygenMaskRest.y), &CheckUpScene::oxywireVisible);
    // Ends the looping pump, and has to come before the sparkle sound further down.
    stopSounds();
    // The runny nose grows from its top.
    noseDrip->runAction(Sequence::create(
        {ScaleTo::create(0.5f, 1, 1), ScaleTo::create(0.5f, 1, 0.8f), ScaleTo::create(0.5f, 1, 1)}));
    // Opens the tissue step; raiseTissueTray lowers the flag again and stops the icon's pulse
    // started above.
    tissueBoxUnlocked = true;
    sound("sounds/sparkle.wav");
    machinePump->stopAllActions();
    // The x is in points, not a window fraction; the height is kept, so the machine leaves
    // sideways.
    oxygenMachine->runAction(MoveTo::create(1, Vec2(1111, oxygenMachine->getPositionY())));
}

void CheckUpScene::oxywireVisible() {
    canTakeTool = true;
    oxygenMaskBusy = false;
    oxygenMask->setVisible(false);
    oxygenIcon->setVisible(true);
}

void CheckUpScene::releaseOxygenMask() {
    oxygenBubble->setVisible(false);
    oxygenMaskBusy = true;
    oxygenMask->setTag(0);
    sound("sounds/ToolsComingGoing.mp3");
    sendBack(oxygenMask, w(kOxygenMaskRest.x, kOxygenMaskRest.y), &CheckUpScene::oxywireVisible);
}

// --- tissue ---

void CheckUpScene::takeTissueFromBox() {
    // Swaps the tissue in the box for the loose one and sends the tray below the window.
    // canTakeTool stays down until dragTissue has cleaned the nose.
    tissueTrayShown = false;
    canTakeTool = false;
    tissue->setVisible(true);
    boxTissue->setVisible(false);
    tissueTray->runAction(MoveTo::create(1, w(0.5f, -1.122823f)));
}

void CheckUpScene::dragTissue(Vec2 p) {
    // No release: the tissue follows every move until the nose is clean.
    tissue->setPosition(p);
    if (!tissue->getBoundingBox().intersectsRect(noseDrip->getBoundingBox())) return;
    // Each move that touches the nose takes off 3, so 255 is gone after exactly 85 such moves.
    // Start value and step must divide evenly: from 1 or 2, the cast to eight bits would wrap
    // round to a high opacity.
    if (noseDrip->getOpacity() > 0) noseDrip->setOpacity(static_cast<uint8_t>(noseDrip->getOpacity() - 3));
    if (noseDrip->getOpacity() != 0) return;
    tissueDone = 1;
    checkCompletion();
    celebrate();
    setFace(Face::Smile);
    tissue->setTag(0);
    canTakeTool = true;
    // Flat but opaque again, ready for oxygenEnd to grow it by scale the next time. With the
    // opacity left at 0 it would grow unseen.
    noseDrip->setScaleY(0);
    noseDrip->setOpacity(255);
    tissue->runAction(MoveTo::create(0.5f, Vec2(1111, tissue->getPositionY())));
}
