// The whole game twice by touches alone, from a first start that asks for
// consent to the photo and home, then a second pass that the statics send
// straight to the surgery's and the newborn's second visits; then later starts
// in the same data folder, which pass the consent screen after 0.2 s.
//
// Each leg of the chain is a row: the screen, how a child finishes it, the
// screen that must follow, the host calls it makes (with their placements)
// and the music playing while it runs.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameDriver.h"
#include "PlayScreens.h"
#include "Records.h"
#include "app/HostBridge.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/render/Texture.h"
#include "engine/runtime/EngineRuntime.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/ImageFile.h"
#include "screens/dressup/PhotoFile.h"

namespace {

struct Music {
    const char* file;  // "" none
    float volume;
};
constexpr Music kLaunchTune{"sounds/bg.mp3", 1}, kSilentAtFull{"", 1}, kSilent{"", 0.7f},
    kKidsTune{"sounds/kid.wav", 0.7f}, kDressingTune{"sounds/BabyDressing.wav", 0.7f};

struct Leg {
    const char* screen;
    void (*finish)(GameDriver&);
    const char* next;
    std::vector<ExpectedCall> hostCalls;
    Music music;
    void (*check)(GameDriver&) = nullptr;  // on arrival, before it is played
};

const ExpectedCall kBanner{host::kGameClass, host::kBannerMethod, "true"};
const ExpectedCall kMainAd{host::kGameClass, host::kInterstitialMethod, "main"};
const ExpectedCall kMidAd{host::kGameClass, host::kInterstitialMethod, "mid"};

void expectPhotoShown(GameDriver& g);

// A child looks before touching: time enough for the 0.2 s advertisement.
void lookThenChooseFrontMother(GameDriver& g) {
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

const std::vector<Leg> kFirstPass = {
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
const std::vector<Leg> kSecondPass = {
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

// The music of a pass, call by call: the germ hunt silences it twice, the
// treatment and the dress-up start their own; nothing restarts the launch tune.
const std::vector<std::string> kPassMusic = {
    "stop",
    "volume 1",
    "stop",
    "volume 0.7",
    "stop",
    "play sounds/kid.wav looping",
    "stop",
    "play sounds/BabyDressing.wav looping",
};

// The dress-up's picture is in the writable folder and the photo screen shows it.
void expectPhotoShown(GameDriver& g) {
    const std::string path = photoPath();
    const std::optional<engine::Image> saved = engine::decodeImageFile(path);
    ASSERT_TRUE(saved) << path;
    EXPECT_GT(saved->width, 0);
    auto* photo = dynamic_cast<engine::Sprite*>(g.find("photo"));
    ASSERT_NE(photo, nullptr);
    EXPECT_TRUE(photo->isVisible());
    ASSERT_NE(photo->getTexture(), nullptr);
    EXPECT_EQ(photo->getTexture()->sourcePath(), path);
    EXPECT_EQ(photo->getTexture()->pixelsWide(), saved->width);
    EXPECT_EQ(photo->getTexture()->pixelsHigh(), saved->height);
}

class TwoPassesTest : public ::testing::Test {
protected:
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }

    // Plays one leg and checks where it led, what it asked of the host and
    // the music it ran with.
    void playLeg(const Leg& leg) {
        SCOPED_TRACE(std::string(leg.screen) + " -> " + leg.next);
        ASSERT_EQ(g.screen(), leg.screen);
        const size_t visit = g.visits().size() - 1;
        if (leg.check) leg.check(g);
        leg.finish(g);
        ASSERT_TRUE(g.waitUntil([&] { return g.visits().size() > visit + 1; })) << "stayed on " << g.screen();
        EXPECT_EQ(g.visits().size(), visit + 2) << "more than one scene change";
        EXPECT_EQ(g.visits()[visit + 1].screen, leg.next);
        const GameDriver::Visit& played = g.visits()[visit];
        EXPECT_EQ(describe(played.hostCalls), describe(leg.hostCalls));
        EXPECT_EQ(played.music, leg.music.file);
        EXPECT_FLOAT_EQ(played.musicVolume, leg.music.volume);
    }

    void playPass(const std::vector<Leg>& legs) {
        const size_t musicBefore = musicCalls(g.audio()).size();
        for (const Leg& leg : legs) {
            playLeg(leg);
            if (HasFatalFailure()) return;
        }
        const std::vector<std::string> music = musicCalls(g.audio());
        EXPECT_EQ(std::vector<std::string>(music.begin() + static_cast<long>(musicBefore), music.end()), kPassMusic);
        // Back at the selection, which plays nothing by itself: no loop went on.
        EXPECT_EQ(loopingEffectsSounding(g.audio(), 0), std::vector<std::string>{});
    }

    std::string dataDir = engine::makeTemporaryDirectory("stork-e2e-");
    GameDriver g;
};

// Pixels of the saved picture, to tell one pass's picture from the other's.
std::vector<uint8_t> savedPhoto() {
    std::optional<engine::Image> image = engine::decodeImageFile(photoPath());
    return image ? image->rgba : std::vector<uint8_t>{};
}

TEST_F(TwoPassesTest, TwoFullPassesByTouchesAloneThenLaterStartsPassTheConsent) {
    g.launch(dataDir, std::nullopt);
    ASSERT_EQ(g.screen(), "GDPRScene");
    EXPECT_EQ(g.state("asking"), 1);
    EXPECT_EQ(musicCalls(g.audio()), std::vector<std::string>{"play sounds/bg.mp3 looping"});

    playPass(kFirstPass);
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<uint8_t> firstPhoto = savedPhoto();
    EXPECT_EQ(g.state("carouselCount"), 0) << "a fresh selection";
    playPass(kSecondPass);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_NE(savedPhoto(), firstPhoto) << "the second dress-up (another hair) replaced the picture";

    std::vector<std::string> screens;
    for (const GameDriver::Visit& visit : g.visits()) screens.push_back(visit.screen);
    EXPECT_EQ(screens.size(), kFirstPass.size() + kSecondPass.size() + 1);
    EXPECT_EQ(g.assetFaults(), std::vector<std::string>{});

    // The consent was stored on the first start: later starts pass at 0.2 s.
    for (int start = 2; start <= 3; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        g.launch(dataDir, std::nullopt);
        ASSERT_EQ(g.screen(), "GDPRScene");
        EXPECT_EQ(g.state("asking"), 0);
        ASSERT_TRUE(g.waitForSceneChange(1));
        ASSERT_EQ(g.visits().size(), 2u);
        EXPECT_EQ(g.visits()[1].screen, "HelloWorld");
        EXPECT_NEAR(g.visits()[1].enteredAt - g.visits()[0].enteredAt, 0.2, 1.0 / 60 + 1e-9);
        EXPECT_EQ(describe(g.visits()[0].hostCalls), describe({kBanner}));
    }
}

}  // namespace
