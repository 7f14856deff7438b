// The key-value file unreadable and the writable folder read-only: one log
// line each, the game plays on, and what was stored before stays.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/runtime/EngineRuntime.h"
#include "engine/storage/UserDefault.h"
#include "screens/dressup/DressUpScene.h"
#include "screens/dressup/PhotoFile.h"
#include "stress/GameSession.h"
#include "stress/Monkey.h"
#include "stress/ReadOnlyFolder.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

namespace {

constexpr int kPopupFrames = 60;  // the consent popup has slid in after 0.7 s
const std::string kStore = engine::UserDefault::kFileName;
constexpr const char* kCannotProtect = "files can still be made in a 0555 folder here: the test cannot run";

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class StorageFaults : public ::testing::Test {
protected:
    // The tests append file names straight to this path, so it has to end in a slash.
    void SetUp() override { folder = engine::makeTemporaryDirectory("storkbay-storage-"); }
    // The game goes before its folder does. A ReadOnlyFolder is a local of the test body, so it
    // has already given write permission back by now and remove_all can delete the files.
    void TearDown() override {
        session.reset();
        std::filesystem::remove_all(folder);
    }

    // A new start of the app on the same folder.
    void launch() {
        // Assignment alone would build the new session while the old one still lives. The host
        // comes with the session, so trouble() afterwards counts the lines of this launch alone.
        session.reset();
        session = std::make_unique<GameSession>(GameSession::Setup{.assets = STORK_ASSET_DIR, .writable = folder});
        session->launch();
    }
    engine::HeadlessHost& host() { return session->host(); }
    std::string screen() { return session->game().screenName(); }
    void agreeToConsent() {
        // The popup moves until then, and the tap goes to the spot where the button is when
        // centreOf is called.
        host().frames(kPopupFrames);
        host().tap(host().centreOf("agreeButton"));
        host().frame();
    }
    // All ten categories worn, then the next button: the picture is taken.
    void takePhoto() {
        session->goTo("DressUpScene");
        auto* dressUp = dynamic_cast<DressUpScene*>(session->game().screen());
        ASSERT_NE(dressUp, nullptr);
        // The scene's methods are called directly, with no tap for each; the braced list gives
        // show a single type, so the ten need the same signature.
        for (auto show : {&DressUpScene::showHairs, &DressUpScene::showDresses, &DressUpScene::showMomGlasses,
                          &DressUpScene::showBrac, &DressUpScene::showNecklace, &DressUpScene::showCap,
                          &DressUpScene::showShirt, &DressUpScene::showChildGlasses, &DressUpScene::showDiaper,
                          &DressUpScene::showToys})
            (dressUp->*show)();
        host().tap(host().centreOf("nextButton"));
        ASSERT_EQ(screen(), "ScreenShotScene");
    }
    std::vector<std::string> trouble() {
        std::vector<std::string> lines;
        for (const std::string& line : host().logLines())
            if (isTroubleLine(line)) lines.push_back(line);
        return lines;
    }
    // A while of random play over the screens around the fault.
    void playOn(std::vector<std::string> screens) {
        Monkey::Plan plan;
        // With the plan's defaults, 3000 events hold 3000 / 50 = 60 chances to steer, and at 0.2
        // each about 12 lead to a screen from the list.
        plan.events = 3000;
        plan.screens = std::move(screens);
        Monkey monkey(*session, plan);
        monkey.run();
        // Trouble lines are not asserted here, as a folder closed to writing may log again at a
        // later attempt.
        EXPECT_THAT(monkey.faults(), IsEmpty());
    }

    std::string folder;
    std::unique_ptr<GameSession> session;
};

}  // namespace

TEST_F(StorageFaults, AnUnreadableKeyValueFileIsKeptAsideAndConsentIsAskedAgain) {
    const std::string broken = "<?xml version=\"1.0\"?><userDefault><entry key=\"UserConsent\" val";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before launch() reads it.
    std::ofstream(folder + kStore, std::ios::binary) << broken;
    launch();
    host().frames(kPopupFrames);
    ASSERT_EQ(screen(), "GDPRScene");
    EXPECT_THAT(trouble(),
                ElementsAre(HasSubstr("UserDefault: " + folder + kStore + " cannot be used (not well-formed XML")));
    EXPECT_EQ(contents(folder + kStore + ".corrupt"), broken) << "the unreadable file is kept as it was";

    agreeToConsent();
    EXPECT_EQ(screen(), "HelloWorld");
    // The line from the start is still in the log, so a count of one means that saving the consent
    // added none.
    EXPECT_THAT(trouble(), SizeIs(1)) << "the new store is written";
    playOn({"HelloWorld", "Selection", "MommyCare"});

    launch();
    host().wait(0.2);
    EXPECT_EQ(screen(), "HelloWorld") << "the consent given since is remembered";
    EXPECT_THAT(trouble(), IsEmpty());
    EXPECT_EQ(contents(folder + kStore + ".corrupt"), broken);
}

TEST_F(StorageFaults, AReadOnlyFolderKeepsTheStoredConsentAndTheLastPhoto) {
    launch();
    agreeToConsent();
    takePhoto();
    // Both are read while the folder is still writable and compared byte for byte at the end,
    // after the failed saves.
    const std::string store = contents(folder + kStore), photo = contents(photoPath());
    ASSERT_THAT(store, HasSubstr("UserConsent"));
    ASSERT_FALSE(photo.empty());

    ReadOnlyFolder readOnly(folder);
    if (!readOnly.holds()) GTEST_SKIP() << kCannotProtect;
    launch();
    host().wait(0.2);
    EXPECT_EQ(screen(), "HelloWorld") << "the stored consent is read";
    takePhoto();
    // One line in all since the relaunch: the failed photo may log, the store may not.
    EXPECT_THAT(trouble(), ElementsAre(HasSubstr("starDiva.png: cannot save: cannot create a temporary file")));
    EXPECT_NE(host().find("photo"), nullptr) << "the last picture is shown";
    playOn({"DressUpScene", "ScreenShotScene", "Selection", "GDPRScene"});

    EXPECT_EQ(contents(folder + kStore), store);
    EXPECT_EQ(contents(photoPath()), photo);
}

TEST_F(StorageFaults, AReadOnlyFolderFromTheStartKeepsTheConsentForTheSessionOnly) {
    // The folder is closed before the first launch, so no store file exists at either start.
    ReadOnlyFolder readOnly(folder);
    if (!readOnly.holds()) GTEST_SKIP() << kCannotProtect;
    launch();
    agreeToConsent();
    EXPECT_EQ(screen(), "HelloWorld") << "the game goes on";
    EXPECT_THAT(trouble(), ElementsAre(HasSubstr("UserDefault: cannot write " + folder + kStore)));
    // The store could not be written, so leaving this screen without a tap shows that the consent
    // is held in memory.
    session->goTo("GDPRScene");
    host().wait(0.2);
    EXPECT_EQ(screen(), "HelloWorld") << "consent holds while the app runs";
    playOn({"HelloWorld", "Selection", "GDPRScene"});

    launch();
    host().frames(kPopupFrames);
    EXPECT_NE(host().find("agreeButton"), nullptr) << "nothing could be stored, so the next start asks again";
}
