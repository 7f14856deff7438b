/*
 * Runs the germ-killing game. Every germ wanders by a chain of moves, each ending in a callback
 * that starts the next, while a tap in the touch area brings the laser and kills the living germs
 * under its tip. The germs array keeps all the sprites, germList just the living ones, and its
 * count drives both the random sounds and the end of the game. Lifting the finger with the list
 * empty sends the laser away, and the screen is left 1.5 seconds later.
 */
#include "screens/delivery/GermsLayer.h"

#include <optional>
#include <string>

#include "app/Flow.h"
#include "app/Random.h"
#include "engine/actions/Callbacks.h"
#include "engine/actions/Composites.h"
#include "engine/actions/Tweens.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSmoke.h"

using namespace engine;

namespace {

struct GermRow {
    const char* file;
    std::optional<Vec2> start;  // window fractions; none: a random germ point
    float scale;
};

constexpr std::optional<Vec2> kLow = Vec2{0.4f, 0.25f};
constexpr std::optional<Vec2> kHigh = Vec2{0.7f, 0.8f};
constexpr std::nullopt_t kRandom = std::nullopt;
// The size comes from kGermCount, so the two must be changed together: a surplus row does not
// compile, and a missing one would leave a null file name.
constexpr GermRow kGerms[GermsLayer::kGermCount] = {
    {"thorn recovery/dirt/jerm/1.png", kLow, 0.75f},
    {"thorn recovery/dirt/jerm/2.png", kHigh, 0.65f},
    {"thorn recovery/dirt/jerm/3.png", kHigh, 0.55f},
    {"thorn recovery/dirt/jerm/4.png", kHigh, 1.0f},
    {"thorn recovery/dirt/jerm/5.png", kHigh, 1.0f},
    {"thorn recovery/dirt/jerm/2.png", kRandom, 0.25f},
    {"thorn recovery/dirt/jerm/3.png", kRandom, 0.75f},
    {"thorn recovery/dirt/jerm/4.png", kRandom, 0.5f},
    {"thorn recovery/dirt/jerm/1.png", kLow, 0.75f},
    {"thorn recovery/dirt/jerm/2.png", kHigh, 0.65f},
    {"thorn recovery/dirt/jerm/3.png", kHigh, 0.55f},
    {"thorn recovery/dirt/jerm/4.png", kHigh, 1.0f},
    {"thorn recovery/dirt/jerm/5.png", kHigh, 1.0f},
    {"thorn recovery/dirt/jerm/2.png", kRandom, 0.25f},
    {"thorn recovery/dirt/jerm/3.png", kRandom, 0.75f},
    {"thorn recovery/dirt/jerm/4.png", kRandom, 0.5f},
    {"thorn recovery/dirt/jerm/4.png", kRandom, 0.5f},
    {"thorn recovery/dirt/jerm/4.png", kRandom, 0.5f},
};

}  // namespace

bool GermsLayer::init() {
    if (!ScreenLayer::init()) return false;
    setKeypadEnabled(true);
    AudioEngine* audio = AudioEngine::getInstance();
    // Silences whatever the screen before left playing, looping effects included. The music volume
    // set here is changed again in lazerstartfadein.
    audio->stopAllEffects();
    audio->stopBackgroundMusic();
    audio->setBackgroundMusicVolume(1.0f);
    isLaserActive = true;
    build({.member = &background, .name = "background", .file = "thorn recovery/inside.png", .at = {320, 439}, .inPoints = true});
    buildGerms();
    buildLaser();
    // The first sound comes after 3 seconds; after that playRandomSound renews itself.
    runAction(Sequence::create({DelayTime::create(3), CallFunc::create([this] { playRandomSound(); })}));
    setKeypadEnabled(true);
    setTouchEnabled(true);
    sparkles = makeSparkles(kClinicSparkles, 0.9f, 0.3f, 0.1f, 15);
    audio->playEffect("sounds/sparkle.wav");
    return true;
}

// Each germ starts its first leg as it is built; that leg's duration is drawn
// before its point.
void GermsLayer::buildGerms() {
    for (int i = 0; i < kGermCount; ++i) {
        const GermRow& row = kGerms[i];
        // Both branches give points, the table's fractions by way of w(), so the sprite is built
        // with inPoints either way.
        const Vec2 start = row.start ? w(row.start->x, row.start->y) : GetrandomGermPosition();
        // Names count from 1 while the array counts from 0: germs[0] is called "germs[1]". The
        // number keeps names apart where rows share a picture.
        const std::string name = "germs[" + std::to_string(i + 1) + "]";
        Sprite* germ = build({.name = name.c_str(), .file = row.file, .at = start, .inPoints = true, .scaleX = row.scale, .scaleY = row.scale});
        germs[i] = germ;
        const float seconds = randomUnit() * 3;
        const Vec2 target = GetrandomGermPosition();
        germ->runAction(Sequence::create({MoveTo::create(seconds, target), nextLeg()}));
    }
    // Holds the living germs. Killgerms takes them out of here, while the germs array stays
    // complete.
    germList = RefArray<Sprite>::createWithCapacity(20);
    for (Sprite* germ : germs) germList->add(germ);
}

// The laser, its beam and the tip that kills; the smoke puff; the area where
// taps fire (all but the bottom 22 and the top 138 points).
void GermsLayer::buildLaser() {
    build({
        {.member = &laser, .name = "laser", .file = "thorn recovery/lazer.png", .at = {0.5f, 0.5f}, .anchor = {0.25f, 0.8f}},
        {.member = &laserBeam, .name = "laserBeam", .file = "thorn recovery/lazer/lazer.png", .parent = &laser, .opacity = 0},
    });
    // Needs the sizes of both loaded pictures, so it cannot go in the table above. The beam is a
    // child of the laser and moves with it; the tip is not, and is placed separately on each tap.
    laserBeam->setPosition(-0.4f * laserBeam->getContentSize().width, 0.97f * laser->getContentSize().height);
    build({.member = &laserTip, .name = "laserTip", .file = "thorn recovery/lazer/lazer-tip.png", .at = laser->getPosition(), .inPoints = true, .opacity = 0});

    smoke = ParticleSmoke::create();
    smoke->setName("smoke");
    smoke->setPosition(w(0.5f, 0.5f));
    smoke->setLife(0.5f);
    smoke->setDuration(0.5f);
    smoke->setStartColor({0.6509804f, 0.6509804f, 0.6509804f, 1});
    smoke->setEndColor({0, 0, 0, 1});
    smoke->setGravity({0, 100});
    smoke->setEmissionRate(250);
    // Keeps the smoke quiet until the first kill restarts it. With a duration of half a second
    // each puff then ends by itself.
    smoke->stopSystem();
    addChild(smoke);

    build({.member = &touchArea, .name = "touchArea", .at = {320, 421.99997f}, .inPoints = true, .z = 3, .visible = false});
    // The sprite has no picture, so this rectangle gives it its size. Centred near y 422 and 800
    // high, it reaches from 22 to 822.
    touchArea->setTextureRect(Rect(0, 0, 640, 800));
}

// x in [0.1 w, 0.9 w] in single precision, y in [0.15 h, 0.9 h] in double.
Vec2 GermsLayer::GetrandomGermPosition() {
    const float width = windowSize.width;
    const double height = windowSize.height;
    // With a window 640 wide and a draw of 0.5, x is 64 + 0.5 * 512 = 320.
    const float x = 0.1f * width + randomUnit() * (0.9f * width - 0.1f * width);
    const float y = static_cast<float>(0.15 * height + randomUnit() * (0.9 * height - 0.15 * height));
    return {x, y};
}

// A repeating action would go over the same points again, so each leg is a new sequence ending in
// this callback. It receives the node, which lets one method serve every germ.
CallFuncN* GermsLayer::nextLeg() {
    return CallFuncN::create([this](Node* germ) { MoveGerms(germ); });
}

// Every leg ends here and starts the next, to a new point at a new speed,
// with a new size at once.
void GermsLayer::MoveGerms(Node* germ) {
    const Vec2 target = GetrandomGermPosition();
    const float seconds = randomUnit() * 3;
    germ->runAction(Sequence::create({MoveTo::create(seconds, target), nextLeg()}));
    // Gives a scale from 0.25 up to 1, so the size from the table lasts only for the first leg.
    germ->setScale(0.25f + randomUnit() * 0.75f);
}

void GermsLayer::playRandomSound() {
    log("playing random sound here...");
    // Picks a file from g1 to g7: a draw of 0.5 gives 50, 50 % 7 is 1, and the number is 2.
    const int number = static_cast<int>(randomUnit() * 100) % 7 + 1;
    AudioEngine::getInstance()->playEffect("sounds/g" + std::to_string(number) + ".wav");
    // Renews itself while germs are left. The test follows the sound, so one more can play after
    // the last kill.
    if (germList->count() > 0)
        runAction(Sequence::create({DelayTime::create(3), CallFunc::create([this] { playRandomSound(); })}));
}

// The device sits below and to the right of the finger; the beam ends on it.
void GermsLayer::onTouchesBegan(const std::vector<Touch*>& touches) {
    log("Touchesbegan.....");
    const Vec2 p = touchPoint(touches);
    // The opacity test also refuses taps while the laser is fading out.
    if (!isLaserActive || laser->getOpacity() != 255 || !hits(touchArea, p)) return;
    // Marks that this touch fired. onTouchesEnded ignores touches that did not.
    laser->setTag(1);
    laser->setPosition(static_cast<float>(p.x + 0.29 * windowSize.width),
                       static_cast<float>(p.y - 0.13 * windowSize.height));
    laserTip->setPosition(p);
    // Beam and tip must be fully opaque before Killgerms is called, because it tests both for 255.
    laserBeam->setOpacity(255);
    laserTip->setOpacity(255);
    Killgerms();
}

// The fades start on the next frame, so every germ under the tip dies on this
// tap. A killed germ stays on the stage, invisible.
void GermsLayer::Killgerms() {
    // The index moves on only past a survivor. After removeAt(1) the former third germ stands at
    // index 1 and would be skipped by a step forward.
    for (size_t i = 0; i < germList->count();) {
        Sprite* germ = germList->at(i);
        const bool killed = laserTip->getOpacity() == 255 && laserBeam->getOpacity() == 255 &&
                            germ->getOpacity() == 255 && hits(germ, laserTip->getPosition());
        if (!killed) {
            ++i;
            continue;
        }
        germList->removeAt(i);
        log("Array count = %d", static_cast<int>(germList->count()));
        // One smoke system serves all kills, so when a tap kills two germs the puff ends up at the
        // second.
        smoke->setPosition(germ->getPosition());
        smoke->resetSystem();
        // Breaks the chain of legs; otherwise the fading germ would go on moving and changing
        // size.
        germ->stopAllActions();
        germ->runAction(FadeTo::create(0.5f, 0));
        laserBeam->runAction(FadeTo::create(0.5f, 0));
        laserTip->runAction(FadeTo::create(0.5f, 0));
        AudioEngine::getInstance()->playEffect("sounds/killing white blood cells.wav");
    }
}

void GermsLayer::onTouchesEnded(const std::vector<Touch*>&) {
    log("TouchesEnded.....");
    if (laser->getTag() != 1) return;
    laser->setTag(0);
    laserBeam->setOpacity(0);
    laserTip->setOpacity(0);
    // The end of the game is tested here and not in Killgerms, so after the last kill it waits for
    // the finger to lift.
    Lazergoingoutofscreen();
}

void GermsLayer::Lazergoingoutofscreen() {
    if (germList->count() != 0) return;
    sparkles->resetSystem();
    AudioEngine::getInstance()->playEffect("sounds/sparkle.wav");
    // With its anchor a quarter of the way across, the laser at x = -width spans -1.25 to -0.25
    // widths, wholly beyond the left edge.
    laser->runAction(MoveTo::create(1, {-laser->getContentSize().width, laser->getPositionY()}));
    // Shuts out further shots, so no later touch can start this ending again.
    isLaserActive = false;
    log("lazer goingoutofscreen...");
    laser->runAction(FadeOut::create(1));
    // Runs on the layer and leaves half a second after the laser's one-second exit is over.
    runAction(Sequence::create({DelayTime::create(1.5f), CallFunc::create([this] { lazerstartfadein(); })}));
}

void GermsLayer::lazerstartfadein() {
    AudioEngine* audio = AudioEngine::getInstance();
    audio->stopAllEffects();
    audio->stopBackgroundMusic();
    audio->setBackgroundMusicVolume(0.7f);
    flow::moveOn(flow::Move::GermsLayerDone);
}

void GermsLayer::onKeyBackClicked() { flow::back(screenName()); }

void GermsLayer::describeState(StateFields& out) const {
    addFlag(out, "isLaserActive", isLaserActive);
    // Reports 0 while the list has not been built yet.
    addCounter(out, "germList", static_cast<int>(germList ? germList->count() : 0));
}
