// The last treatment: every move of the cotton over the dirt fades the dirt
// and the cotton by one step and the soiled copy in by one; once the dirt is
// gone the copy leaves and the clothing screen follows.
#include "engine/actions/Callbacks.h"
#include "engine/actions/Composites.h"
#include "engine/actions/Tweens.h"
#include "engine/audio/AudioEngine.h"
#include "engine/particles/ParticleSystem.h"
#include "screens/newborn/BabyBathScene2.h"

using namespace engine;

// Lifting the finger keeps the progress.
void BabyBathScene2::rubDirt(Vec2 p) {
    cotton->setPosition(p);
    cottonCopy->setPosition(p);
    if (!cotton->getBoundingBox().intersectsRect(dirt->getBoundingBox())) return;
    showMouth(m2Picture);
    if (dirt->getOpacity() != 0) {
        cottonCopy->setOpacity(static_cast<uint8_t>(cottonCopy->getOpacity() + 1));
        cotton->setOpacity(static_cast<uint8_t>(cotton->getOpacity() - 1));
        dirt->setOpacity(static_cast<uint8_t>(dirt->getOpacity() - 1));
    }
    if (dirt->getOpacity() == 0) cleaned();
}

void BabyBathScene2::cleaned() {
    sparkles->resetSystem();
    AudioEngine* audio = AudioEngine::getInstance();
    audio->playEffect("sounds/sparkle.wav");
    audio->playEffect("sounds/Baby laugh.wav");
    showMouth(m1Picture);
    isDraggingCotton = false;
    isCottonAvailable = false;
    cottonCopy->runAction(
        Sequence::create({MoveTo::create(1, {900, cottonCopy->getPositionY()}), CallFunc::create([this] { next(); })}));
}
