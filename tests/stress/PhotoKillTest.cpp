// The game killed (SIGKILL) in the middle of saving the dress-up photo, over
// and over: a child process forked from a game at the dress-up saves one look
// after another and reports each save done; the parent kills it at a random
// moment of a save, then checks that the photo is, byte for byte, the last
// reported picture or the one being saved, and decodes whole. Hundreds of
// kills by default; more with STORK_LONG=1.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/ImageFile.h"
#include "engine/storage/UserDefault.h"
#include "screens/dressup/DressUpScene.h"
#include "screens/dressup/PhotoFile.h"
#include "stress/GameSession.h"

namespace {

using Clock = std::chrono::steady_clock;

// The hair set has 20 pictures: look n wears hair (n - 1) % 20 + 1.
constexpr int kLooks = 20;
constexpr int kTimedRounds = 5;

bool longRun() {
    const char* value = std::getenv("STORK_LONG");
    return value && std::string(value) == "1";
}

std::string readAll(const std::string& path) { return engine::FileUtils::getInstance().getStringFromFile(path); }

// From the game's state at the fork (a whole round of looks worn): looks
// first, first + 1, ... saved one after another, each reported done on fd.
// Never returns.
[[noreturn]] void saveLooksForever(DressUpScene& screen, long first, int fd) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive a test that stopped early
    for (long n = 0; n < (first - 1) % kLooks; ++n) screen.showHairs();
    for (;;) {
        screen.showHairs();
        screen.takeScreenShot();
        const char done = 1;
        if (write(fd, &done, 1) != 1) _exit(1);
    }
}

// A child saving from look first on, and the end of the pipe it reports on.
struct Saver {
    pid_t pid = -1;
    int reports = -1;
};

Saver startSaver(DressUpScene& screen, long first) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        saveLooksForever(screen, first, fds[1]);
    }
    close(fds[1]);
    return {pid, fds[0]};
}

bool readReport(int fd) {
    char done;
    return read(fd, &done, 1) == 1;
}

class PhotoKill : public ::testing::Test {
protected:
    void SetUp() override {
        session.launch();
        session.goTo("DressUpScene");
        screen = dynamic_cast<DressUpScene*>(session.game().screen());
        ASSERT_NE(screen, nullptr);
    }

    // The photo of every look, saved here first: the savers forked later
    // share the pictures this decoded, and go on from the last look.
    void recordLooks() {
        for (int n = 1; n <= kLooks; ++n) {
            screen->showHairs();
            screen->takeScreenShot();
            looks[n % kLooks] = readAll(photoPath());
        }
        std::set<std::string> different;
        for (const auto& [n, bytes] : looks) {
            ASSERT_TRUE(engine::decodeImageData(std::vector<uint8_t>(bytes.begin(), bytes.end()))) << "look " << n;
            different.insert(bytes);
        }
        ASSERT_EQ(different.size(), static_cast<size_t>(kLooks)) << "every hair gives a picture of its own";
    }

    GameSession session{{}};
    DressUpScene* screen = nullptr;
    std::map<long, std::string> looks;  // by look number modulo kLooks
};

TEST_F(PhotoKill, KilledSavesLeaveTheOldOrTheNewPhotoWhole) {
    ASSERT_NO_FATAL_FAILURE(recordLooks());

    std::mt19937 random(20240612);
    std::uniform_real_distribution<double> partOfASave(0.0, 1.0);
    const int rounds = longRun() ? 1000 : 250;
    const auto deadline = Clock::now() + std::chrono::seconds(longRun() ? 150 : 40);
    long last = kLooks;  // the photo on disk is the last look recorded
    int round = 0, oldKept = 0, newFound = 0;
    Clock::duration oneSave{};
    for (; round < rounds && Clock::now() < deadline; ++round) {
        const Saver saver = startSaver(*screen, last + 1);
        ASSERT_GT(saver.pid, 0);
        // A save done, then the kill somewhere in the next; the first rounds
        // time a second save to learn how long one takes.
        ASSERT_TRUE(readReport(saver.reports));
        long completed = 1;
        if (round < kTimedRounds) {
            const auto firstDone = Clock::now();
            ASSERT_TRUE(readReport(saver.reports));
            oneSave = std::max(oneSave, Clock::now() - firstDone);
            ++completed;
        }
        std::this_thread::sleep_for(oneSave * partOfASave(random));
        ASSERT_EQ(kill(saver.pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(saver.pid, &status, 0), saver.pid);
        ASSERT_TRUE(WIFSIGNALED(status));
        while (readReport(saver.reports)) ++completed;
        close(saver.reports);

        const std::string photo = readAll(photoPath());
        const long reported = last + completed;
        const bool old = photo == looks[reported % kLooks], fresh = photo == looks[(reported + 1) % kLooks];
        ASSERT_TRUE(old || fresh) << "round " << round << ": the photo (" << photo.size()
                                  << " bytes) is neither look " << reported << " nor the next";
        ASSERT_TRUE(engine::decodeImageFile(photoPath())) << "round " << round;
        last = fresh ? reported + 1 : reported;
        (fresh ? newFound : oldKept)++;
    }
    std::printf("photo kills: %d rounds, the old photo kept %d times, the new one found %d times\n", round, oldKept,
                newFound);
    EXPECT_GE(round, 100) << "too few kills in the time";

    // A killed save leaves at most its temporary file, never anything else.
    const std::filesystem::path folder = std::filesystem::path(photoPath()).parent_path();
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "starDiva.png" || name == engine::UserDefault::kFileName ||
                    engine::isTemporaryFor(photoPath(), name))
            << name;
    }
}

}  // namespace
