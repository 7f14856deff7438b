// The section's end: two spreaders set on the cut, the stage zooms in while
// the cut opens, two clamps pull the wound open, then the door.
#include "engine/actions/Animate.h"
#include "engine/actions/Callbacks.h"
#include "engine/actions/Composites.h"
#include "engine/actions/Tweens.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "screens/delivery/BabyScene.h"
#include "screens/delivery/SurgeryScene.h"

using namespace engine;

namespace {

void playSound(const char* file) { AudioEngine::getInstance()->playEffect(file); }

}  // namespace

// Spreading.

void SurgeryScene::changescene() {
    // Silence first: after the next call this would cut off the tools' sound as well.
    AudioEngine::getInstance()->stopAllEffects();
    playSound("sounds/ToolsComingGoing.mp3");
    // The tray drops out in 0.1 s and rises in 1 s; the buttons wait the same 0.1 s, so all three
    // arrive together at 1.1 s.
    tray->runAction(
        Sequence::create({MoveTo::create(0.1f, w(0.5f, -1.060493f)), MoveTo::create(1, w(0.5f, 0.054493f))}));
    // Each button ends where the other one was built.
    picker2UpperButton->runAction(
        Sequence::create({DelayTime::create(0.1f), MoveTo::create(1, w(0.321667f, 0.11466f))}));
    picker2LowerButton->runAction(
        Sequence::create({DelayTime::create(0.1f), MoveTo::create(1, w(0.624792f, 0.11466f))}));
    isPicker2LowerButtonActive = true;
    isPicker2UpperButtonActive = true;
    idleHint.stepArmed();
}

// Swaps the button for the spreader, which appears where the layout put it. Lowering one flag and
// raising the other moves the touch tests on to placeLowerSpreader.
void SurgeryScene::takeLowerSpreader() {
    playSound("sounds/click.mp3");
    isPicker2LowerButtonActive = false;
    picker2LowerButton->setVisible(false);
    picker2Lower->setVisible(true);
    isPicker2LowerReady = true;
}

void SurgeryScene::takeUpperSpreader() {
    playSound("sounds/click.mp3");
    isPicker2UpperButtonActive = false;
    picker2UpperButton->setVisible(false);
    picker2Upper->setVisible(true);
    isPicker2UpperReady = true;
}

void SurgeryScene::placeLowerSpreader() {
    playSound("sounds/click.mp3");
    // Lowered before the move starts, so a second touch during its one second cannot start
    // another.
    isPicker2LowerReady = false;
    picker2Lower->runAction(
        Sequence::create({MoveTo::create(1, w(0.524792f, 0.162577f)), CallFunc::create([this] { picker(); })}));
}

void SurgeryScene::placeUpperSpreader() {
    playSound("sounds/click.mp3");
    isPicker2UpperReady = false;
    picker2Upper->runAction(
        Sequence::create({MoveTo::create(1, w(0.524792f, 0.43966f)), CallFunc::create([this] { picker(); })}));
}

// Runs at the end of each spreader's move; only the one that finds both in
// place goes on. A finished move stands exactly on its target.
void SurgeryScene::picker() {
    if (BabyScene::screen == 1) {
        // An exact comparison: these literals have to match the targets in buildSecondVisit, and
        // the pair further down those in placeLowerSpreader and placeUpperSpreader. If one side
        // changes alone, the test keeps failing and the scene does not go on.
        if (picker2Lower->getPosition() != w(0.524792f, 0.068827f) ||
            picker2Upper->getPosition() != w(0.524792f, 0.48341f))
            return;
        // After half a second the spreaders close in for one second, then leave the window upward
        // and downward. stich is called at 1.5 s, between the lower one's two moves, so it starts
        // while both are leaving.
        picker2Upper->runAction(Sequence::create({DelayTime::create(0.5f), MoveTo::create(1, w(0.524792f, 0.431327f)),
                                                  MoveTo::create(1, w(0.524792f, 1.431327f))}));
        picker2Lower->runAction(
            Sequence::create({DelayTime::create(0.5f), MoveTo::create(1, w(0.524792f, 0.141744f)),
                              CallFunc::create([this] { stich(); }), MoveTo::create(1, w(0.524792f, -1.141744f))}));
        // A count of 3 plays d6, d5, d4 and d3 here: four frames of 0.25 s fill the same second as
        // the closing move. The zero-second fade then removes the cut at once.
        cutFrames->runAction(
            Sequence::create({DelayTime::create(0.5f), Animation("d%d.png", 3, 0.25f), FadeOut::create(0)}));
        return;
    }
    if (picker2Lower->getPosition() != w(0.524792f, 0.162577f) || picker2Upper->getPosition() != w(0.524792f, 0.43966f))
        return;
    // Half size cancels the layer's double scale over the same two seconds, so the tray comes back
    // at its usual drawn size.
    tray->runAction(ScaleTo::create(2, 0.5f));
    playSound("sounds/ToolsComingGoing.mp3");
    tray->runAction(MoveTo::create(1, w(0.484375f, -1.122993f)));
    // The layer scales about the window's centre and its corner moves to
    // (0.005 w, 0.3 h): a point p of the stage is then drawn at 2p + (-316.8, -192).
    runAction(MoveTo::create(2, w(0.005f, 0.3f)));
    // zoom starts at 2.5 s, half a second after the scaling ends. By the formula above, the lower
    // spreader at (335.9, 156.1) is then drawn at about (355, 120).
    runAction(
        Sequence::create({ScaleTo::create(2, 2.0f), DelayTime::create(0.5f), CallFunc::create([this] { zoom(); })}));
}

void SurgeryScene::zoom() {
    for (Sprite* line : *cutLines) line->setVisible(false);
    picker2Upper->runAction(MoveTo::create(1.8f, w(0.524792f, 0.46341f)));
    picker2Lower->runAction(MoveTo::create(1.8f, w(0.524792f, 0.079827f)));
    incision->setVisible(false);
    cutFrames->setVisible(true);
    // Six frames of 0.3 s last 1.8 s, as long as the spreaders' moves above, so the cut opens in
    // step with them.
    cutFrames->runAction(Animation("d%d.png", 6, 0.3f));
    markLineLeft->setOpacity(0);
    markLineRight->setOpacity(0);
    // No delay stands before the call, so the clamps set out while the cut is still opening.
    picker2Upper->runAction(Sequence::create({CallFunc::create([this] { picker2(); })}));
}

// Clamping.

void SurgeryScene::picker2() {
    playSound("sounds/ToolsComingGoing.mp3");
    // Tray, clamps and buttons all take one second, so everything is in place when clipComing
    // shows the buttons. The clamps themselves rise hidden.
    tray->runAction(
        Sequence::create({MoveTo::create(1, w(0.484375f, 0.122993f)), CallFunc::create([this] { clipComing(); })}));
    picker1A->runAction(MoveTo::create(1, w(0.571667f, 0.206327f)));
    picker1B->runAction(MoveTo::create(1, w(0.343542f, 0.206327f)));
    picker1AButton->runAction(MoveTo::create(1, w(0.577917f, 0.156327f)));
    picker1BButton->runAction(MoveTo::create(1, w(0.390417f, 0.160494f)));
}

void SurgeryScene::clipComing() {
    // Raised on arrival, not at the start as in changescene, because these flags make the whole
    // tray a target.
    isPicker1BButtonActive = true;
    isPicker1AButtonActive = true;
    picker1AButton->setVisible(true);
    picker1BButton->setVisible(true);
    idleHint.stepArmed();
}

// The clamps are taken and placed by touching the tray, not their buttons,
// so one touch can do all four.
void SurgeryScene::takeClampA() {
    playSound("sounds/click.mp3");
    log("picker");
    isPicker1AButtonActive = false;
    picker1AButton->setVisible(false);
    picker1A->setVisible(true);
    isPicker1AReady = true;
}

void SurgeryScene::takeClampB() {
    playSound("sounds/click.mp3");
    log("picker2");
    isPicker1BButtonActive = false;
    picker1BButton->setVisible(false);
    picker1B->setVisible(true);
    isPicker1BReady = true;
}

void SurgeryScene::placeClampA() {
    playSound("sounds/click.mp3");
    isPicker1AReady = false;
    picker1A->runAction(
        Sequence::create({MoveTo::create(1, w(0.352917f, 0.28341f)), CallFunc::create([this] { clip(); })}));
    // Runs beside the move and lasts as long; clip checks positions alone. The clamps cross over:
    // at 640 wide, A goes from x 366 to 226 and B from 220 to 442, turned the opposite way.
    picker1A->runAction(RotateTo::create(1, 90));
}

void SurgeryScene::placeClampB() {
    playSound("sounds/click.mp3");
    isPicker1BReady = false;
    picker1B->runAction(RotateTo::create(1, -90));
    picker1B->runAction(
        Sequence::create({MoveTo::create(1, w(0.690417f, 0.28341f)), CallFunc::create([this] { clip(); })}));
}

// Runs once per clamp; only the later one finds both in place.
void SurgeryScene::clip() {
    if (picker1A->getPosition() != w(0.352917f, 0.28341f) || picker1B->getPosition() != w(0.690417f, 0.28341f)) return;
    // For the first second each clamp pulls outward, A by 108 points at 640 wide, in step with the
    // wound halves below; in the next it leaves the window.
    picker1A->runAction(
        Sequence::create({MoveTo::create(1, w(0.184167f, 0.28341f)), MoveTo::create(1, w(-1.184167f, 0.28341f))}));
    // The one-second wait keeps the clamps turned while they pull; they straighten on the way out.
    picker1A->runAction(Sequence::create({DelayTime::create(1), RotateTo::create(1, 0)}));
    picker1B->runAction(Sequence::create({DelayTime::create(1), RotateTo::create(1, 0)}));
    picker1B->runAction(Sequence::create({MoveTo::create(1, w(0.818542f, 0.28341f)),
                                          MoveTo::create(1, w(1.584167f, 0.28341f)), DelayTime::create(0.5f)}));
    tray->runAction(MoveTo::create(1, {tray->getPositionX(), -1111}));
    playSound("sounds/ToolsComingGoing.mp3");
    // Waits out the clamps' two seconds: the second tray sets off at 2.5 s, arrives at 3.5 s, and
    // baby leaves the scene at 4.5 s.
    secondTray->runAction(Sequence::create({DelayTime::create(2.5f), MoveTo::create(1, w(0.496875f, 0.147293f)),
                                            DelayTime::create(1), CallFunc::create([this] { baby(); })}));
    woundLeft->runAction(MoveTo::create(1, w(0.21722f, 0.273462f)));
    woundRight->runAction(MoveTo::create(1, w(0.777917f, 0.285493f)));
}
