// The section's first four steps: mark the cut, disinfect the belly, cut the
// four lines, suck up the blood. Each step's end arms the next.
#include <algorithm>

#include "engine/actions/Callbacks.h"
#include "engine/actions/Composites.h"
#include "engine/actions/Tweens.h"
#include "engine/audio/AudioEngine.h"
#include "engine/particles/ParticleSystem.h"
#include "screens/delivery/SurgeryScene.h"

using namespace engine;

namespace {

void playSound(const char* file) { AudioEngine::getInstance()->playEffect(file); }

// The stain fills up by this much on every rub: 85 rubs from clear to full.
constexpr int kRubStep = 3;

}  // namespace

// Marking.

void SurgeryScene::takeMarker() {
    // The press moves play from the tray's button to the marker itself: the button's flag goes off
    // and the marker's goes on. From here one flag hands over to the next, through firstStroke,
    // markerFun and secondStroke to play.
    playSound("sounds/click.mp3");
    isMarkerButtonActive = false;
    markerButton->setVisible(false);
    marker->setVisible(true);
    isMarkerReady = true;
}

void SurgeryScene::firstStroke() {
    playSound("sounds/click.mp3");
    // Cleared before the movement starts, so a second touch cannot start the stroke again while
    // the marker is under way.
    isMarkerReady = false;
    marker->runAction(
        Sequence::create({MoveTo::create(0.5f, w(0.354792f, 0.18966f)), DelayTime::create(0.5f),
                          MoveTo::create(0.5f, w(0.513542f, 0.18966f)), CallFunc::create([this] { markerFun(); })}));
    // The line begins to show at 1.3 s, during the marker's last half second of travel, and is
    // full at 2.3 s. The second stroke is armed at 1.5 s, so the left line may still be fading in
    // when it starts.
    markLineLeft->runAction(Sequence::create({DelayTime::create(1.3f), FadeIn::create(1)}));
}

void SurgeryScene::markerFun() {
    // Runs from the end of the first stroke's sequence, so the second stroke cannot be taken while
    // the marker is still moving.
    isSecondStrokeReady = true;
    idleHint.stepArmed();
}

void SurgeryScene::secondStroke() {
    playSound("sounds/click.mp3");
    isSecondStrokeReady = false;
    // The moves take 0.5 s and 1 s, so play() follows after 1.5 s, when the right line's 1.2 s
    // fade is already over.
    marker->runAction(
        Sequence::create({MoveTo::create(0.5f, w(0.671667f, 0.18966f)), MoveTo::create(1, w(0.231042f, 0.147993f)),
                          DelayTime::create(0), CallFunc::create([this] { play(); })}));
    markLineRight->runAction(FadeIn::create(1.2f));
}

// The marker goes, the tray dips and comes back with the disinfecting tools.
void SurgeryScene::play() {
    sparkles->resetSystem();
    playSound("sounds/sparkle.wav");
    marker->runAction(MoveTo::create(1, {marker->getPositionX(), -211}));
    tray->runAction(Sequence::create({MoveTo::create(1, w(0.5f, -1.060493f)), MoveTo::create(1, w(0.5f, 0.054493f))}));
    playSound("sounds/ToolsComingGoing.mp3");
    // The four tools wait one second while the tray sinks, then rise in the same second as the
    // tray, so they seem to be carried up on it.
    disinfectant->runAction(Sequence::create({DelayTime::create(1), MoveTo::create(1, w(0.34375f, 0.132293f))}));
    bowl->runAction(Sequence::create({DelayTime::create(1), MoveTo::create(1, w(0.425f, 0.110417f))}));
    trayCotton->runAction(Sequence::create({DelayTime::create(1), MoveTo::create(1, w(0.670312f, 0.108334f))}));
    tongs->runAction(Sequence::create({DelayTime::create(1), MoveTo::create(1, w(0.767187f, 0.246876f))}));
    // The tongs can be taken at once, even during their two-second arrival; grabTongs stops that
    // movement.
    isTongsActive = true;
    tongs->runAction(FadeIn::create(1));
    idleHint.stepArmed();
}

// Disinfecting.

void SurgeryScene::grabTongs() {
    playSound("sounds/click.mp3");
    tongs->setTag(1);
    tongs->setRotation(-110);
    // Set on every grab, so each new grab may start the rubbing loop once, at its first real rub.
    isRubSoundPending = true;
    // A move still running from play() would pull the tongs away from the finger on the next
    // frame.
    tongs->stopAllActions();
    tongs->setScale(1.0f);
}

void SurgeryScene::dragTongs(Vec2 p) {
    // The position has to be set first, because the three tests below convert points through the
    // tongs' place. Their order follows the cotton: picked up, dipped, then rubbed on. Each test
    // needs the picture that the one before it made visible.
    tongs->setPosition(p);
    whitecottoncollideswithtong();
    bowlwatercollideswithtong();
    applydottoleonBody();
}

// Picking up is a test of place: the hidden cotton's box counts.
void SurgeryScene::whitecottoncollideswithtong() {
    // The cotton's position is handed over as a world point, which holds while its parent's space
    // matches the world's.
    const Vec2 cotton = tongs->convertToNodeSpace(trayCotton->getPosition());
    if (!hits(tongsCleanCotton, cotton) || !trayCotton->isVisible()) return;
    trayCotton->setVisible(false);
    tongsCleanCotton->setVisible(true);
    playSound("sounds/cottonpicksound.mp3");
}

void SurgeryScene::bowlwatercollideswithtong() {
    const Vec2 liquid = tongs->convertToNodeSpace(disinfectant->getPosition());
    // Only a clean cotton can be dipped, so the liquid does nothing for empty tongs or for a
    // cotton that is already wet.
    if (!hits(tongsDippedCotton, liquid) || !tongsCleanCotton->isVisible()) return;
    tongsCleanCotton->setVisible(false);
    tongsDippedCotton->setVisible(true);
    playSound("sounds/dipsound.mp3");
}

void SurgeryScene::applydottoleonBody() {
    if (!tongsDippedCotton->isVisible()) return;
    const Vec2 cotton = tongs->convertToWorldSpace(tongsDippedCotton->getPosition());
    if (!hits(disinfectantStain, cotton) || disinfectantStain->getOpacity() == 255) return;
    // The step has to divide 255 evenly, because the end is tested as exactly 255. A step of 4
    // would go from 252 to 256, which the 8-bit cast turns into 0, and the stain would start over.
    disinfectantStain->setOpacity(static_cast<uint8_t>(disinfectantStain->getOpacity() + kRubStep));
    // The loop starts with the first rub that darkens the stain, and the flag keeps later moves
    // from laying more loops over it.
    if (isRubSoundPending) {
        rubSoundId = AudioEngine::getInstance()->playEffect("sounds/towelrub.wav", true);
        isRubSoundPending = false;
    }
}

void SurgeryScene::releaseTongs() {
    tongs->setTag(0);
    tonggoingoutofscreen();
    AudioEngine::getInstance()->stopEffect(rubSoundId);
}

void SurgeryScene::tonggoingoutofscreen() {
    // An unfinished stain ends the release here: the tongs stay where they were dropped and can be
    // taken up again.
    if (disinfectantStain->getOpacity() != 255) return;
    isTongsActive = false;
    // The negated x sends the tongs out past the lower left: from x = 300 they head for -300.
    tongs->runAction(MoveTo::create(1, {-tongs->getPositionX(), -311}));
    playSound("sounds/ToolsComingGoing.mp3");
    tray->runAction(Sequence::create({MoveTo::create(1, w(0.5f, -1.060493f)), MoveTo::create(1, w(0.5f, 0.054493f))}));
    disinfectant->runAction(MoveTo::create(1, w(0.34375f, -1.132293f)));
    disinfectantStain->runAction(FadeOut::create(3));
    bowl->runAction(MoveTo::create(1, w(0.425f, -1.110417f)));
    sparkles->resetSystem();
    playSound("sounds/sparkle.wav");
    isScalpelActive = true;
    scalpel->setOpacity(255);
    // The scalpel uses the tray's rhythm too: one second of waiting while the tray is down, then
    // one second up with it.
    scalpel->runAction(Sequence::create({DelayTime::create(1), MoveTo::create(1, w(0.5f, 0.2f))}));
}

// Cutting.

void SurgeryScene::grabScalpel() {
    scalpel->setScale(1.0f);
    playSound("sounds/click.mp3");
    scalpel->setTag(1);
    scalpel->setRotation(-110);
    isCutSoundPending = true;
}

// At most one line per move: the first uncut line under the blade's tip.
void SurgeryScene::dragScalpel(Vec2 p) {
    scalpel->setPosition(p);
    // The cutting point lies 5% of the picture's height below its position, for example 10 points
    // for a height of 200.
    const Vec2 tip{scalpel->getPositionX(), scalpel->getPositionY() - 0.05f * scalpel->getContentSize().height};
    auto line = std::find_if(cutLines->begin(), cutLines->end(),
                             [&](Sprite* candidate) { return candidate->getOpacity() == 0 && hits(candidate, tip); });
    if (line == cutLines->end()) return;
    (*line)->setOpacity(10);
    (*line)->runAction(FadeIn::create(0.5f));
    // The original tag is kept for releaseDrops before 11 replaces it, so a line lets out its
    // drops only once.
    if (const int tag = (*line)->getTag(); tag >= 1 && tag <= 4) {
        (*line)->setTag(11);
        releaseDrops(tag);
    }
    if (isCutSoundPending) {
        cutSoundId = AudioEngine::getInstance()->playEffect("sounds/cutsound.mp3", true);
        isCutSoundPending = false;
    }
}

// Each line lets out one plain and one flipped drop, which slide apart.
void SurgeryScene::releaseDrops(int lineTag) {
    static constexpr int kDropsOfLine[4][2] = {{1, 6}, {2, 7}, {3, 8}, {4, 5}};
    for (int number : kDropsOfLine[lineTag - 1]) {
        Sprite* drop = bloodDrops->at(static_cast<size_t>(number - 1));
        // Flipped drops go left and plain ones right, by 2.5% of the window's width: 12 points in
        // a window 480 wide.
        const float slide = drop->isFlippedX() ? -0.025f : 0.025f;
        drop->runAction(MoveBy::create(0.5f, {slide * windowSize.width, 0}));
        drop->runAction(ScaleTo::create(0.5f, 1.0f));
    }
}

void SurgeryScene::releaseScalpel() {
    cuttergoingoutofscreen();
    AudioEngine::getInstance()->stopEffect(cutSoundId);
}

void SurgeryScene::cuttergoingoutofscreen() {
    // Every line must have finished its half-second fade. A release just after the last cut
    // therefore leaves the scalpel in play, and a later release completes the step.
    for (Sprite* line : *cutLines)
        if (line->getOpacity() != 255) return;
    scalpel->setTag(0);
    isScalpelActive = false;
    tray->runAction(MoveTo::create(1, {tray->getPositionX(), -444}));
    scalpel->runAction(MoveTo::create(1, {-scalpel->getPositionX(), -444}));
    sparkles->resetSystem();
    playSound("sounds/sparkle.wav");
    isRemoverOut = true;
    bloodRemover->setVisible(true);
    isRemoverAvailable = true;
}

// Removing the blood.

void SurgeryScene::grabRemover() {
    playSound("sounds/click.mp3");
    bloodRemover->setTag(1);
    isRemoverHeld = true;
}

// The wand stays inside the wound area; every drop under its tip is handled
// on the same move. The suction sound waits for the gate that sound() opens.
void SurgeryScene::dragRemover(Vec2 p) {
    // In a window 800 wide the wand's x stays between 165 and 795, wherever the finger goes.
    bloodRemover->setPosition(std::clamp(p.x, 0.20625f * windowSize.width, 0.99375f * windowSize.width),
                              std::clamp(p.y, 0.26875f * windowSize.height, 0.610416f * windowSize.height));
    for (Sprite* drop : *bloodDrops) {
        if (!hits(removerTip, bloodRemover->convertToNodeSpace(drop->getPosition()))) continue;
        // The picture's tag is the sound's gate: 1 lets the next contact play, 0 keeps it silent.
        if (babyPicture->getTag() == 1) {
            babyPicture->setTag(0);
            playSound("sounds/Sucking Sound.wav");
        }
        // Only a drop grown to exactly 1 can be taken, so one still spreading is passed over.
        // Setting 0.9 at once takes it out of this test; otherwise each further move over it would
        // start another shrink and another timer.
        if (drop->getScale() == 1.0f) {
            drop->setScale(0.9f);
            runAction(Sequence::create({DelayTime::create(3), CallFunc::create([this] { sound(); })}));
            drop->runAction(ScaleTo::create(1, 0));
        }
    }
}

void SurgeryScene::sound() { babyPicture->setTag(1); }

void SurgeryScene::releaseRemover() {
    bloodRemover->setTag(0);
    boviegoingoutofscreen();
}

void SurgeryScene::boviegoingoutofscreen() {
    // A drop counts as gone only when its one-second shrink has reached 0, so lifting the finger
    // earlier leaves the wand in use.
    for (Sprite* drop : *bloodDrops)
        if (drop->getScale() != 0) return;
    isRemoverHeld = false;
    isRemoverAvailable = false;
    isRemoverOut = false;
    sparkles->resetSystem();
    // This has to come before the sparkle sound, which it would otherwise cut off as well.
    AudioEngine::getInstance()->stopAllEffects();
    playSound("sounds/sparkle.wav");
    bloodRemover->runAction(Sequence::create(
        {MoveTo::create(1, {1111, bloodRemover->getPositionY()}), CallFunc::create([this] { changescene(); })}));
}
