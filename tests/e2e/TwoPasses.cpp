/*
 * Holds both playthroughs as tables of legs, with the finishing steps and the photo check that the
 * rows point to. A runner takes the rows in order: the screen one leg leads to is the screen of
 * the next, and the second table begins on the selection, where the first one ends. Static state
 * left by the first pass carries over, so the second table holds only when played after the first
 * in the same run.
 */
#include "TwoPasses.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "GameDriver.h"
#include "PlayScreens.h"
#include "app/HostBridge.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/ImageFile.h"
#include "screens/dressup/PhotoFile.h"

// The tables copy this call, and objects of one file are initialised from top to bottom, so it
// stays above them.
const ExpectedCall kBanner{host::kGameClass, host::kBannerMethod, "true"};

namespace {

// The two silent states differ in volume alone: the germ hunt runs at 1, the taping after it at
// 0.7, which the later tunes keep.
constexpr Music kLaunchTune{"sounds/bg.mp3", 1}, kSilentAtFull{"", 1}, kSilent{"", 0.7f},
    kKidsTune{"sounds/kid.wav", 0.7f}, kDressingTune{"sounds/BabyDressing.wav", 0.7f};

const ExpectedCall kMainAd{host::kGameClass, host::kInterstitialMethod, "main"};
const ExpectedCall kMidAd{host::kGameClass, host::kInterstitialMethod, "mid"};

// The dress-up's picture is in the writable folder and the photo screen shows it.
void expectPhotoShown(GameDriver& g) {
    // Decoding the file itself gives a size to compare with that of the texture on screen.
    const std::string path = photoPath();
    const std::optional<engine::Image> saved = engine::decodeImageFile(path);
    ASSERT_TRUE(saved) << path;
    EXPECT_GT(saved->width, 0);
    // The cast gives null for a node of another type as well, so one assertion guards the uses
    // below.
    auto* photo = dynamic_cast<engine::Sprite*>(g.find("photo"));
    ASSERT_NE(photo, nullptr);
    EXPECT_TRUE(photo->isVisible());
    ASSERT_NE(photo->getTexture(), nullptr);
    EXPECT_EQ(photo->getTexture()->sourcePath(), path);
    EXPECT_EQ(photo->getTexture()->pixelsWide(), saved->width);
    EXPECT_EQ(photo->getTexture()->pixelsHigh(), saved->height);
}

// A child looks before touching: time enough for the 0.2 s advertisement.
void lookThenChooseFrontMother(GameDriver& g) {
    // Waits 0.1 s longer than the advertisement needs, because the leg expects that call within
    // this visit.
    g.wait(0.3);
    play::chooseFrontMother(g);
}
void lookThenChooseMotherOne(GameDriver& g) {
    g.wait(0.3);
    play::chooseMotherOne(g);
}
void lookThenGoHome(GameDriver& g) {
    g.wait(0.3);
    play::goHome(g);
}

}  // namespace

// A screen may appear twice with different finishing steps: the surgery is first the section,
// later the stitching. Host calls and music belong to the visit of the row's own screen, not to
// the one it leads to.
const std::vector<Leg> kFirstPassLegs = {
    {"GDPRScene", play::agreeToConsent, "HelloWorld", {kBanner}, kLaunchTune},
    {"HelloWorld", play::pressPlay, "Selection", {}, kLaunchTune},
    {"Selection", lookThenChooseFrontMother, "MommyCare", {kMainAd}, kLaunchTune},
    {"MommyCare", play::feedEverything, "Weight", {}, kLaunchTune},
    {"Weight", play::weigh, "CheckUpScene", {}, kLaunchTune},
    {"CheckUpScene", play::doAllTenTasks, "SurgeryScene", {kMidAd}, kLaunchTune},
    {"SurgeryScene", play::performSection, "OperationScene1", {}, kLaunchTune},
    {"OperationScene1", play::openTheDoor, "BabyScene", {kMidAd}, kLaunchTune},
    {"BabyScene", play::cutTheCord, "SurgeryScene", {}, kLaunchTune},
    {"SurgeryScene", play::stitchTheCut, "BabyScene", {}, kLaunchTune},
    {"BabyScene", play::tapGermSpot, "GermsLayer", {}, kLaunchTune},
    {"GermsLayer", play::killAllGerms, "BabyStichScene", {}, kSilentAtFull},
    {"BabyStichScene", play::tapeTheWound, "BabyBathScene2", {}, kSilent},
    {"BabyBathScene2", play::treatTheBaby, "BabyClothScene", {}, kKidsTune},
    {"BabyClothScene", play::clotheTheBaby, "DressUpScene", {}, kKidsTune},
    {"DressUpScene", play::dressBoth, "ScreenShotScene", {}, kDressingTune},
    {"ScreenShotScene", lookThenGoHome, "Selection", {kMidAd}, kDressingTune, expectPhotoShown},
};

// Nothing resets the statics: the section, the door and the cord are skipped.
const std::vector<Leg> kSecondPassLegs = {
    {"Selection", lookThenChooseMotherOne, "MommyCare", {kMainAd}, kDressingTune},
    {"MommyCare", play::feedEverything, "Weight", {}, kDressingTune},
    {"Weight", play::weigh, "CheckUpScene", {}, kDressingTune},
    {"CheckUpScene", play::doAllTenTasks, "SurgeryScene", {kMidAd}, kDressingTune},
    {"SurgeryScene", play::stitchTheCut, "BabyScene", {}, kDressingTune},
    {"BabyScene", play::tapGermSpot, "GermsLayer", {}, kDressingTune},
    {"GermsLayer", play::killAllGerms, "BabyStichScene", {}, kSilentAtFull},
    {"BabyStichScene", play::tapeTheWound, "BabyBathScene2", {}, kSilent},
    {"BabyBathScene2", play::treatTheBaby, "BabyClothScene", {}, kKidsTune},
    {"BabyClothScene", play::clotheTheBaby, "DressUpScene", {}, kKidsTune},
    {"DressUpScene", play::dressBothWithSecondHair, "ScreenShotScene", {}, kDressingTune},
    {"ScreenShotScene", lookThenGoHome, "Selection", {kMidAd}, kDressingTune, expectPhotoShown},
};
