// The operating table, visited twice in one pass of the chain. First visit:
// mark, disinfect, cut, suck up the blood, spread the cut while the stage
// zooms in, clamp the wound open, then the door. Second visit: the spreaders
// close the cut and the child stitches it, then the newborn again.
//
// The class is split by step: SurgeryScene.cpp (the stage and its touch
// order), SurgeryLayout.cpp (the two layouts), SurgerySteps.cpp (marker,
// tongs, scalpel, blood remover), SurgeryOpening.cpp (spreaders, zoom,
// clamps) and SurgeryStitching.cpp (the second visit's closing).
#pragma once

#include <vector>

#include "app/IdleHint.h"
#include "app/Screen.h"
#include "engine/base/RefArray.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Animate;
class ParticleSystem;
}  // namespace engine

class SurgeryScene : public Screen<SurgeryScene> {
public:
    // 1 once the surgery has been built during a visit that follows the newborn.
    static int game;
    // 1 once the surgery has been built at all; the door reads it.
    static int operation;

    const char* screenName() const override { return "SurgeryScene"; }
    void describeState(StateFields& out) const override;

    bool init() override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;
    void onKeyBackClicked() override;

private:
    // Stage.
    void buildFirstVisit();
    void buildSecondVisit();
    void buildBackground();
    void showParticle1();
    engine::Animate* Animation(const char* format, int count, float delay);
    void baby();
    // The tool of the step that waits for the child now, if any.
    engine::Node* toolToUseNext() const;

    // Marking, disinfecting, cutting, removing blood.
    void takeMarker();
    void firstStroke();
    void markerFun();
    void secondStroke();
    void play();
    void grabTongs();
    void dragTongs(engine::Vec2 p);
    void whitecottoncollideswithtong();
    void bowlwatercollideswithtong();
    void applydottoleonBody();
    void releaseTongs();
    void tonggoingoutofscreen();
    void grabScalpel();
    void dragScalpel(engine::Vec2 p);
    void releaseDrops(int lineTag);
    void releaseScalpel();
    void cuttergoingoutofscreen();
    void grabRemover();
    void dragRemover(engine::Vec2 p);
    void sound();
    void releaseRemover();
    void boviegoingoutofscreen();

    // Spreading and clamping (first visit), closing and stitching (second).
    void changescene();
    void takeLowerSpreader();
    void takeUpperSpreader();
    void placeLowerSpreader();
    void placeUpperSpreader();
    void picker();
    void zoom();
    void picker2();
    void clipComing();
    void takeClampA();
    void takeClampB();
    void placeClampA();
    void placeClampB();
    void clip();
    void stich();
    void stitchingDrag(engine::Vec2 p);
    void stichingmachineistouched(engine::Vec2 p);
    void SetNidelRotation(engine::Node* needle);

    engine::Sprite* backgroundLower = nullptr;
    engine::Sprite* babyPicture = nullptr;
    engine::Sprite* woundLeft = nullptr;
    engine::Sprite* woundRight = nullptr;
    engine::Sprite* incision = nullptr;
    engine::Sprite* cutFrames = nullptr;
    engine::Sprite* markLineLeft = nullptr;
    engine::Sprite* markLineRight = nullptr;
    engine::Sprite* tray = nullptr;
    engine::Sprite* secondTray = nullptr;
    engine::Sprite* markerButton = nullptr;
    engine::Sprite* marker = nullptr;
    engine::Sprite* picker2LowerButton = nullptr;
    engine::Sprite* picker2UpperButton = nullptr;
    engine::Sprite* picker2Lower = nullptr;
    engine::Sprite* picker2Upper = nullptr;
    engine::Sprite* picker1AButton = nullptr;
    engine::Sprite* picker1BButton = nullptr;
    engine::Sprite* picker1A = nullptr;
    engine::Sprite* picker1B = nullptr;
    engine::Sprite* disinfectantStain = nullptr;
    engine::Sprite* bowl = nullptr;
    engine::Sprite* disinfectant = nullptr;
    engine::Sprite* tongs = nullptr;
    engine::Sprite* trayCotton = nullptr;
    engine::Sprite* tongsCleanCotton = nullptr;
    engine::Sprite* tongsDippedCotton = nullptr;
    engine::Sprite* scalpel = nullptr;
    engine::Sprite* bloodRemover = nullptr;
    engine::Sprite* removerTip = nullptr;
    engine::Sprite* stitchingMachine = nullptr;
    engine::Sprite* needle = nullptr;
    engine::Sprite* stitches = nullptr;
    engine::ParticleSystem* sparkles = nullptr;

    std::vector<engine::Vec2> cutLinePoints;
    engine::RefPtr<engine::RefArray<engine::Sprite>> cutLines;
    std::vector<engine::Vec2> dropPoints;
    engine::RefPtr<engine::RefArray<engine::Sprite>> bloodDrops;
    std::vector<engine::Vec2> stitchPoints;
    int stitchCount = 0;

    IdleHint idleHint;

    int rubSoundId = 0;
    int cutSoundId = 0;

    bool isMarkerButtonActive = false;
    bool isMarkerReady = false;
    bool isSecondStrokeReady = false;
    bool isTongsActive = false;
    bool isRubSoundPending = false;
    bool isScalpelActive = false;
    bool isCutSoundPending = false;
    bool isRemoverOut = false;
    bool isRemoverAvailable = false;
    bool isRemoverHeld = false;
    bool isPicker2LowerButtonActive = false;
    bool isPicker2UpperButtonActive = false;
    bool isPicker2LowerReady = false;
    bool isPicker2UpperReady = false;
    bool isPicker1AButtonActive = false;
    bool isPicker1BButtonActive = false;
    bool isPicker1AReady = false;
    bool isPicker1BReady = false;
    bool isStitching = false;
};
