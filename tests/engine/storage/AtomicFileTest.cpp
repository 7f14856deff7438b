// Replacing a file in one step, with hostile things lying in the folder.
#include <atomic>
#include <filesystem>
#include <set>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "StorageTestSupport.h"
#include "engine/storage/AtomicFile.h"

namespace {

namespace fs = std::filesystem;
using engine::replaceFileAtomically;
using storage_test::readFile;
using storage_test::writeFile;

// GoogleTest builds a new fixture for each test, so names() can be compared with the whole
// expected listing and any stray file fails the test.
class AtomicFileTest : public ::testing::Test {
protected:
    std::string target() const { return folder.str() + "store.xml"; }
    // Takes bare names of the entries directly in the folder, whatever their kind: a directory or
    // a dangling link counts as much as a file.
    std::set<std::string> names() const {
        std::set<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder.str())) found.insert(entry.path().filename());
        return found;
    }
    // AT_SYMLINK_NOFOLLOW dates a link itself; without it the file it points to would turn old and
    // the link stay young. A failed ASSERT leaves only this helper, not the test that called it.
    static void makeOld(const std::string& path) {
        const timespec times[2] = {{1, 0}, {1, 0}};  // 1970: long before any write under way
        ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
    }

    storage_test::TempDir folder;
};

TEST_F(AtomicFileTest, ReplacesTheFileAndLeavesNothingBeside) {
    ASSERT_TRUE(replaceFileAtomically(target(), "first"));
    ASSERT_TRUE(replaceFileAtomically(target(), std::vector<uint8_t>{'s', 'e', 'c', 0, 'd'}));
    // The length 5 is needed: built from the literal alone, the string would end at the zero byte
    // and be "sec".
    EXPECT_EQ(readFile(target()), std::string("sec\0d", 5));
    EXPECT_EQ(names(), std::set<std::string>{"store.xml"});
}

// Whatever lies at the old fixed temporary names, or at the target itself, is
// never opened for writing: a link there would redirect the write, a
// directory or a pipe would block it.
TEST_F(AtomicFileTest, NeverWritesThroughWhatLiesInTheFolder) {
    // Each row puts one obstacle in the folder. The lambdas capture nothing, so they convert to
    // the plain function pointer and get both paths as arguments.
    const struct {
        const char* what;
        std::string name;
        void (*make)(const std::string& path, const std::string& victim);
    } kLeftovers[] = {
        {"a link at the old temporary name", "store.xml.tmp", [](const std::string& p, const std::string& v) { fs::create_symlink(v, p); }},
        {"a link at the old partial name", "store.xml.part", [](const std::string& p, const std::string& v) { fs::create_symlink(v, p); }},
        {"a dangling link at the old temporary name", "store.xml.tmp", [](const std::string& p, const std::string& v) { fs::create_symlink(v + ".nowhere", p); }},
        {"a link at the target", "store.xml", [](const std::string& p, const std::string& v) { fs::create_symlink(v, p); }},
        {"a full directory at the old temporary name", "store.xml.tmp", [](const std::string& p, const std::string&) { writeFile(p + "/inside", "x"); }},
        {"a pipe at the old temporary name", "store.xml.tmp", [](const std::string& p, const std::string&) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }},
    };
    // The victim lies in a second folder, so only a write that follows a link can change it.
    storage_test::TempDir elsewhere;
    const std::string victim = elsewhere.str() + "victim";
    for (const auto& leftover : kLeftovers) {
        SCOPED_TRACE(leftover.what);
        // Rows share names, and create_symlink and mkfifo fail on a name already taken, so the
        // last row's leftover must go first. It takes remove_all because one row leaves a full
        // directory; links are removed, not followed. In the row whose leftover is the target
        // itself, the next line finds nothing, which is no error.
        fs::remove_all(folder.str() + leftover.name);
        fs::remove(target());
        writeFile(victim, "not yours");
        leftover.make(folder.str() + leftover.name, victim);

        ASSERT_TRUE(replaceFileAtomically(target(), "stored"));
        EXPECT_EQ(readFile(victim), "not yours");
        // symlink_status looks at the entry itself; a plain is_regular_file(target()) would also
        // accept a link to a regular file.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target())));
        EXPECT_EQ(readFile(target()), "stored");
    }
}

TEST_F(AtomicFileTest, AnEmptyDirectoryInPlaceGoesAFullOneFailsTheWrite) {
    fs::create_directory(target());
    ASSERT_TRUE(replaceFileAtomically(target(), "stored"));
    EXPECT_EQ(readFile(target()), "stored");

    // The target is a regular file by now and must go before a directory of the same name can hold
    // "keep".
    fs::remove(target());
    writeFile(target() + "/keep", "someone's");
    // The result converts to false on failure and keeps the step that failed, so the test can tell
    // a refused replacement from a temporary file that could not be made.
    const engine::FileWrite refused = replaceFileAtomically(target(), "stored");
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.step, "cannot replace the file");
    EXPECT_EQ(readFile(target() + "/keep"), "someone's");
    EXPECT_EQ(names(), std::set<std::string>{"store.xml"}) << "no temporary file left";
}

TEST_F(AtomicFileTest, FailuresSayWhichStepFailed) {
    const engine::FileWrite noFolder = replaceFileAtomically(folder.str() + "gone/store.xml", "x");
    EXPECT_FALSE(noFolder);
    EXPECT_EQ(noFolder.error, ENOENT);
    // The second half is the system's own text for ENOENT, so this line also depends on the C
    // library's wording.
    EXPECT_EQ(noFolder.describe(), "cannot create a temporary file: No such file or directory");
    EXPECT_FALSE(replaceFileAtomically(folder.str(), "x")) << "no file name";
    // A name with a zero byte inside: a C call would stop there and write store.xml instead. The
    // empty listing below shows that this did not happen.
    EXPECT_FALSE(replaceFileAtomically(target() + std::string(1, '\0') + "x", "x"));
    EXPECT_TRUE(names().empty());
}

// A killed writer's temporary file goes with a later write once it is old;
// a young one may belong to a write under way and stays, and only files and
// links are ever removed.
TEST_F(AtomicFileTest, OldTemporariesOfKilledWritersAreRemoved) {
    storage_test::TempDir elsewhere;
    const std::string victim = elsewhere.str() + "victim";
    writeFile(victim, "not yours");
    // The names differ from a real temporary in one respect each. Six characters follow
    // "store.xml.tmp-" in the first four; "toolongname" has eleven, and the last name has the
    // right shape but belongs to another target.
    const std::string oldFile = "store.xml.tmp-AbC123", oldLink = "store.xml.tmp-link01",
                      youngFile = "store.xml.tmp-young1", oldFolder = "store.xml.tmp-dir001",
                      notOurs = "store.xml.tmp-toolongname", otherTarget = "other.xml.tmp-AbC123";
    for (const std::string& name : {oldFile, youngFile, notOurs, otherTarget}) writeFile(folder.str() + name, "left");
    fs::create_symlink(victim, folder.str() + oldLink);
    fs::create_directory(folder.str() + oldFolder);
    // youngFile is left out and keeps its present time, so age alone sets it apart from oldFile.
    for (const std::string& name : {oldFile, oldLink, oldFolder, notOurs, otherTarget}) makeOld(folder.str() + name);

    ASSERT_TRUE(replaceFileAtomically(target(), "stored"));
    // Only oldFile and oldLink are gone. The victim, checked next, shows that the link was removed
    // and not followed.
    EXPECT_EQ(names(), (std::set<std::string>{"store.xml", youngFile, oldFolder, notOurs, otherTarget}));
    EXPECT_EQ(readFile(victim), "not yours");
    // oldFile no longer exists here, so the answer comes from the name, not from the folder.
    EXPECT_TRUE(engine::isTemporaryFor(target(), oldFile));
    EXPECT_FALSE(engine::isTemporaryFor(target(), notOurs));
}

// Writers on several threads at once: a reader sees one whole version at any
// moment, and nothing is left beside the file.
TEST_F(AtomicFileTest, WritersOnSeveralThreadsLeaveOneWholeVersion) {
    constexpr int kThreads = 6, kWrites = 40;
    // Each thread writes its own letter, and no two writes have the same length: thread 0 uses
    // 1000 to 1039 bytes, thread 1 uses 1097 to 1136. The steps of 97 keep the ranges apart as
    // long as kWrites stays below that.
    auto version = [](int thread, int n) { return std::string(1000 + static_cast<size_t>(thread * 97 + n), char('a' + thread)); };
    // The file must exist before the reader starts, since the reader counts an empty read as torn.
    ASSERT_TRUE(replaceFileAtomically(target(), version(0, 0)));
    std::atomic<bool> done = false;
    std::atomic<int> torn = 0, failed = 0;
    std::thread reader([&] {
        while (!done) {
            const std::string seen = readFile(target());
            // Whole means at least 1000 bytes, all of one letter; bytes of two writers in one file
            // would fail the comparison.
            const bool whole = !seen.empty() && seen.size() >= 1000 && seen == std::string(seen.size(), seen[0]);
            torn += !whole;
        }
    });
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t)
        writers.emplace_back([&, t] {
            for (int n = 0; n < kWrites; ++n) failed += !replaceFileAtomically(target(), version(t, n));
        });
    // The writers are joined before done is set, so the reader keeps reading through every write.
    // The reader is joined before its count is checked.
    for (std::thread& writer : writers) writer.join();
    done = true;
    reader.join();
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(names(), std::set<std::string>{"store.xml"});
}

}  // namespace
