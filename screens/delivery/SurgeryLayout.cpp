// The surgery's two layouts, row by row in the order they are drawn.
#include <string>

#include "app/Pulse.h"
#include "engine/actions/Callbacks.h"
#include "engine/actions/Composites.h"
#include "engine/actions/Tweens.h"
#include "engine/audio/AudioEngine.h"
#include "engine/render/SpriteFrameCache.h"
#include "screens/delivery/SurgeryScene.h"

using namespace engine;

namespace {

// The number counts from 1 although the arrays start at 0: indexed("cutLines", 1) gives
// "cutLines[1]" for the sprite at index 0.
std::string indexed(const char* member, int number) { return std::string(member) + "[" + std::to_string(number) + "]"; }

}  // namespace

// The drapes are drawn over the patient; they lie with their lower-left corner
// at the origin.
void SurgeryScene::buildBackground() {
    Sprite* background = build({.name = "background", .file = "surgery scene/bg.png"});
    const Size size = background->getContentSize();
    background->setPosition(size.width / 2, size.height / 2);
}

// Lays out the opening's sprites, then slides in the tray and the marker button. w turns fractions
// of the window into points: at 640 by 960, w(0.5f, 0.054493f) is about (320, 52). Tools for later
// steps wait hidden, transparent, scaled to nothing or below the window.
void SurgeryScene::buildFirstVisit() {
    build({
        {.member = &backgroundLower, .name = "backgroundLower", .file = "surgery scene/bg-0.png", .at = {0.521133f, 0.276168f}},
        {.member = &babyPicture, .name = "babyPicture", .file = "surgery scene/baby.png", .at = {0.490417f, 0.61466f}},
        {.member = &woundLeft, .name = "woundLeft", .file = "surgery scene/inside-wound-1.png", .at = {0.41722f, 0.273462f}},
        {.member = &woundRight, .name = "woundRight", .file = "surgery scene/inside-wound-2.png", .at = {0.627917f, 0.285493f}},
        {.member = &incision, .name = "incision", .file = "surgery scene/cuts/c6.png", .at = {0.506042f, 0.272993f}},
    });
    // The sheet has to be loaded before the next row asks for d1.png, and the frames that
    // Animation later names come from it too.
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("surgery scene/cuts/cut.plist");
    build({.member = &cutFrames, .name = "cutFrames", .frame = "d1.png", .at = {0.501041f, 0.276042f}, .z = 1});
    buildBackground();
    build({
        {.member = &markLineLeft, .name = "markLineLeft", .file = "surgery scene/tools/mark-lines - Copy.png", .at = {0.418542f, 0.304243f}, .z = 2, .opacity = 0},
        {.member = &markLineRight, .name = "markLineRight", .file = "surgery scene/tools/mark-lines - Copy copy.png", .at = {0.581042f, 0.304243f}, .z = 2, .opacity = 0},
    });

    // The four lines run from right to left along the cut: at 640 by 960 their x is 495, 411, 313
    // and 218, with y between 289 and 291.
    cutLinePoints = {w(0.773438f, 0.301042f), w(0.642187f, 0.301042f), w(0.489063f, 0.303125f),
                     w(0.340625f, 0.301042f)};
    cutLines = RefArray<Sprite>::createWithCapacity(4);
    for (int number = 1; number <= 4; ++number) {
        const std::string name = indexed("cutLines", number);
        const std::string file = "bodycutscene/cut/" + std::to_string(number) + ".png";
        // The number ties picture, tag and point together: 3 loads 3.png, sets tag 3 and stands on
        // cutLinePoints[2]. The points have already been through w, hence inPoints; read as
        // fractions they would land far outside the window.
        cutLines->add(build({.name = name.c_str(), .file = file.c_str(), .at = cutLinePoints[number - 1], .inPoints = true, .z = 2, .tag = number, .opacity = 0, .rotation = 90}));
    }

    // A parent is named by the address of its member, which an earlier row fills, so marker has to
    // stay ahead of markerTip. A negative y parks a sprite below the window: the tray's -1.060493
    // is about -1018 points at a height of 960.
    build({
        {.member = &picker2Lower, .name = "picker2Lower", .file = "surgery scene/tools/picker-2.png", .at = {0.331042f, 0.224923f}, .z = 2, .visible = false, .scaleX = 0.5f, .scaleY = 0.5f},
        {.member = &picker2Upper, .name = "picker2Upper", .file = "surgery scene/tools/picker-2.png", .at = {0.781042f, 0.27716f}, .z = 2, .flipY = true, .visible = false, .scaleX = 0.5f, .scaleY = 0.5f},
        {.member = &tray, .name = "tray", .file = "surgery scene/tray.png", .at = {0.5f, -1.060493f}},
        {.member = &markerButton, .name = "markerButton", .file = "surgery scene/tools/marker-btn.png", .at = {0.262292f, -1.11466f}},
        {.member = &marker, .name = "marker", .file = "surgery scene/tools/marker.png", .at = {0.231042f, 0.147993f}, .z = 2, .visible = false, .scaleX = 0.7f, .scaleY = 0.7f},
        {.name = "markerTip", .file = "surgery scene/tools/sad.png", .at = {0.040417f, 0.316743f}, .parent = &marker, .z = 2, .visible = false},
        {.member = &picker2LowerButton, .name = "picker2LowerButton", .file = "surgery scene/tools/picker-2--btn.png", .at = {0.321667f, -1.11466f}},
        {.member = &picker2UpperButton, .name = "picker2UpperButton", .file = "surgery scene/tools/picker-2--btn.png", .at = {0.624792f, -1.11466f}},
        {.member = &picker1AButton, .name = "picker1AButton", .file = "surgery scene/tools/picker-1-btn.png", .at = {0.577917f, -1.156327f}, .z = 3, .visible = false, .scaleX = 0.5f, .scaleY = 0.5f},
        {.member = &picker1A, .name = "picker1A", .file = "surgery scene/tools/picker-1.png", .at = {0.571667f, -1.206327f}, .z = 2, .visible = false, .scaleX = 0.5f, .scaleY = 0.5f},
        {.member = &picker1BButton, .name = "picker1BButton", .file = "surgery scene/tools/picker-1-btn.png", .at = {0.390417f, -1.160494f}, .z = 3, .visible = false, .scaleX = 0.5f, .scaleY = 0.5f},
        {.member = &picker1B, .name = "picker1B", .file = "surgery scene/tools/picker-1.png", .at = {0.343542f, -1.206327f}, .z = 2, .visible = false, .scaleX = 0.5f, .scaleY = 0.5f},
        {.member = &disinfectantStain, .name = "disinfectantStain", .file = "bodycutscene/liquidspread.png", .at = {0.503124f, 0.319791f}, .z = 2, .opacity = 0, .rotation = 90},
        {.name = "scar", .file = "bodycutscene/cut.png", .at = {0.314063f, 0.622917f}, .opacity = 0},
        {.member = &bowl, .name = "bowl", .file = "bodycutscene/bowl.png", .at = {0.384375f, -1.066667f}, .z = 2},
        {.member = &disinfectant, .name = "disinfectant", .file = "bodycutscene/dissinfectent-liquid.png", .at = {0.3f, -1.090626f}, .z = 2},
        {.member = &secondTray, .name = "secondTray", .file = "surgery scene/tray 2.png", .at = {0.496875f, -1.057293f}, .z = 14},
        {.member = &tongs, .name = "tongs", .file = "bodycutscene/tongs.png", .at = {0.726562f, -1.211459f}, .z = 2},
    });
    tongs->runAction(pulse(0.8f, 1.0f, 1));
    build({.member = &trayCotton, .name = "trayCotton", .file = "bodycutscene/cotton-ball-clean.png", .at = {0.642187f, -1.072917f}, .z = 2});
    trayCotton->runAction(pulse(0.8f, 1.0f, 1));

    // The cotton the tongs hold sits near their tips, behind them.
    const Size tongsSize = tongs->getContentSize();
    // Measured in the tongs' own unscaled size, so their pulse does not shift it: tongs of 100 by
    // 300 would give (40, 270). The clean and the dipped cotton share the point, so showing one in
    // place of the other makes no jump.
    const Vec2 heldCotton{0.4f * tongsSize.width, 0.9f * tongsSize.height};
    // bloodRemover has to be built before removerTip, its child. The scalpel starts transparent,
    // and onTouchesBegan takes it only at full opacity, so it cannot be grabbed before it has
    // faded in.
    build({
        {.member = &tongsCleanCotton, .name = "tongsCleanCotton", .file = "bodycutscene/cotton-ball-clean.png", .at = heldCotton, .inPoints = true, .parent = &tongs, .z = -1, .visible = false},
        {.member = &bloodRemover, .name = "bloodRemover", .file = "surgery scene/tools/blood-remover.png", .at = {0.596875f, 0.477083f}, .z = 2, .anchor = {0.2f, 0.4f}, .visible = false},
        {.member = &removerTip, .name = "removerTip", .file = "surgery scene/tools/sad.png", .at = {0.01875f, -0.002083f}, .parent = &bloodRemover, .z = 2, .visible = false},
        {.member = &scalpel, .name = "scalpel", .file = "bodycutscene/scalpel.png", .at = {0.5f, -1.5f}, .z = 4, .anchor = {0.8f, 0.8f}, .flipX = true, .opacity = 0, .scaleX = 0.6f, .scaleY = 0.6f, .rotation = -45},
        {.member = &tongsDippedCotton, .name = "tongsDippedCotton", .file = "bodycutscene/cotton-ball-dipped.png", .at = heldCotton, .inPoints = true, .parent = &tongs, .z = -1, .visible = false},
    });

    // Two rows along the cut. The first four points are the lower one, at a y of about 269 to 276
    // when the window is 960 high; the last four are the upper one, at about 301 to 305.
    dropPoints = {w(0.711874f, 0.287084f), w(0.595313f, 0.280834f), w(0.467188f, 0.279792f), w(0.316562f, 0.280835f),
                  w(0.271874f, 0.315418f), w(0.679999f, 0.313751f), w(0.560938f, 0.317501f), w(0.425f, 0.317084f)};
    bloodDrops = RefArray<Sprite>::createWithCapacity(8);
    for (int number = 1; number <= 8; ++number) {
        const std::string name = indexed("bloodDrops", number);
        const bool flipped = number > 4;
        // Flipping both ways amounts to a half turn, so drops 5 to 8, the upper row, face opposite
        // to drops 1 to 4. At scale 0 a drop is present but draws nothing.
        bloodDrops->add(build({.name = name.c_str(), .file = "bodycutscene/1.png", .at = dropPoints[number - 1], .inPoints = true, .z = 3, .flipX = flipped, .flipY = flipped, .scaleX = 0, .scaleY = 0}));
    }

    markerButton->runAction(MoveTo::create(1, w(0.262292f, 0.11466f)));
    AudioEngine::getInstance()->playEffect("sounds/ToolsComingGoing.mp3");
    tray->runAction(MoveTo::create(1, w(0.5f, 0.054493f)));
    // Raised while the button is still on its way: a touch counts as soon as it hits the button.
    // init attaches the idle hint after this, so toolToUseNext already has an answer.
    isMarkerButtonActive = true;
}

// Starts from the open cut with both spreaders in place, and builds what closing and stitching it
// needs. babyPicture and incision stay hidden here but must exist, because init sets a tag on both
// whichever visit it is.
void SurgeryScene::buildSecondVisit() {
    build({
        {.member = &babyPicture, .name = "babyPicture", .file = "surgery scene/baby.png", .at = {0.490417f, 0.61466f}, .visible = false},
        {.member = &backgroundLower, .name = "backgroundLower", .file = "surgery scene/bg-0.png", .at = {0.521133f, 0.276168f}},
        {.member = &incision, .name = "incision", .file = "surgery scene/cuts/c6.png", .at = {0.506042f, 0.272993f}, .visible = false},
    });
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("surgery scene/cuts/cut.plist");
    // d6.png is the widest-open frame, the one from which Animation counts down on this visit.
    build({.member = &cutFrames, .name = "cutFrames", .frame = "d6.png", .at = {0.501041f, 0.276042f}, .z = 1, .opacity = 255});
    buildBackground();
    build({
        {.member = &tray, .name = "tray", .file = "surgery scene/tray.png", .at = {0.5f, -1.460493f}},
        {.member = &picker2Lower, .name = "picker2Lower", .file = "surgery scene/tools/picker-2.png", .at = {0.781042f, -0.024923f}, .z = 5, .scaleX = 0.5f, .scaleY = 0.5f},
    });
    // The zero-second move puts the spreader on its target and ends in picker, as a placed
    // spreader does on the first visit. picker reads both spreaders, so picker2Upper must be built
    // before either callback runs.
    picker2Lower->runAction(
        Sequence::create({MoveTo::create(0, w(0.524792f, 0.068827f)), CallFunc::create([this] { picker(); })}));
    build({.member = &picker2Upper, .name = "picker2Upper", .file = "surgery scene/tools/picker-2.png", .at = {0.331042f, 0.27716f}, .z = 5, .flipY = true, .scaleX = 0.5f, .scaleY = 0.5f});
    picker2Upper->runAction(
        Sequence::create({MoveTo::create(0, w(0.524792f, 0.48341f)), CallFunc::create([this] { picker(); })}));

    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("surgery scene/stichingsheet.plist");
    build({.member = &stitches, .name = "stitches", .frame = "f1.png", .at = {0.528125f, 0.289583f}, .z = 3, .visible = false, .scaleX = 0.4f, .scaleY = 0.35f, .rotation = 90});
    const float stitchY = 0.28958f * windowSize.height;
    // Ten points from right to left on one height, about 278 at a window height of 960. The x
    // values are already points, and the last is repeated. They are appended, so a second call on
    // the same scene would double the list.
    for (float x : {394.4782f, 380.4782f, 370.4782f, 358.4782f, 348.4782f, 330.4782f, 316.4782f, 296.47818f, 270.47818f,
                    270.47818f})
        stitchPoints.push_back({x, stitchY});
    // The needle is the machine's child and moves with it, so the machine's row comes first. Its
    // anchor lies on its top edge, and z -3 puts it behind the machine.
    build({
        {.member = &stitchingMachine, .name = "stitchingMachine", .file = "surgery scene/stiching-machine.png", .at = {0.78125f, -1.229167f}, .z = 4, .visible = false, .scaleX = 0.7f, .scaleY = 0.7f},
        {.member = &needle, .name = "needle", .file = "surgery scene/nidel.png", .at = {0.1125f, 0.485416f}, .parent = &stitchingMachine, .z = -3, .anchor = {0.2f, 1}, .visible = false},
    });
}
