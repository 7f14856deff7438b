// The key-value store killed in the middle of its writes: a child process
// writes ever larger values and reports each one done; the parent kills it at
// a random moment of a write, then checks that the file still reads and holds
// the last reported value or the one being written, whole.
#include <charconv>
#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "StorageTestSupport.h"

namespace {

using engine::UserDefault;
using Clock = std::chrono::steady_clock;

// Value n: its number, then a filler whose length and letter follow from n,
// so a torn or mixed-up value cannot pass for a whole one.
std::string valueNumber(int n) {
    return std::to_string(n) + ":" +
           std::string(static_cast<size_t>(n) * 97 % 60000, static_cast<char>('a' + n % 26));
}

// The number of a whole value, or -1.
int wholeValueNumber(const std::string& value) {
    int n = -1;
    std::from_chars(value.data(), value.data() + value.size(), n);
    return n >= 0 && value == valueNumber(n) ? n : -1;
}

[[noreturn]] void writeForever(int first, int reportFd) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive a test that stopped early
    auto& store = UserDefault::getInstance();
    store.reset();
    for (int n = first;; ++n) {
        store.setStringForKey("progress", valueNumber(n));
        const char done = 1;
        if (write(reportFd, &done, 1) != 1) _exit(1);
    }
}

bool readReport(int fd) {
    char done;
    return read(fd, &done, 1) == 1;
}

class UserDefaultCrashTest : public storage_test::StorageTest {};

TEST_F(UserDefaultCrashTest, KilledWritersLeaveTheOldOrTheNewValue) {
    auto& store = UserDefault::getInstance();
    store.setBoolForKey("UserConsent", true);
    store.setStringForKey("progress", valueNumber(0));

    std::mt19937 random(20240501);
    std::uniform_real_distribution<double> partOfAWrite(0.0, 1.0);
    const auto deadline = Clock::now() + std::chrono::seconds(8);
    int last = 0, round = 0;
    for (; round < 300 && Clock::now() < deadline; ++round) {
        int reports[2];
        ASSERT_EQ(pipe(reports), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(reports[0]);
            writeForever(last + 1, reports[1]);
        }
        close(reports[1]);

        // Two writes done tell how long one takes; the kill falls somewhere in the next.
        ASSERT_TRUE(readReport(reports[0]));
        const auto firstDone = Clock::now();
        ASSERT_TRUE(readReport(reports[0]));
        const auto oneWrite = Clock::now() - firstDone;
        std::this_thread::sleep_for(oneWrite * partOfAWrite(random));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        int completed = 2;
        while (readReport(reports[0])) ++completed;
        close(reports[0]);

        ::LogCapture log;
        store.reset();
        const int n = wholeValueNumber(store.getStringForKey("progress"));
        ASSERT_TRUE(log.lines.empty()) << "round " << round << ": " << log.lines[0];
        ASSERT_TRUE(store.getBoolForKey("UserConsent", false)) << "round " << round;
        // The last reported write, or one that finished just before the kill.
        const int reported = last + completed;
        ASSERT_TRUE(n == reported || n == reported + 1)
            << "round " << round << ": found value " << n << ", last reported " << reported;
        last = n;
    }
    RecordProperty("rounds", round);
}

}  // namespace
