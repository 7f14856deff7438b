/*
 * Exercises the key-value store through its singleton: values are set, the store is made to forget
 * what it holds in memory, and the getters then show what the file gave back. Between those steps
 * the tests spoil, remove or block the store file and its backup, and compare the bytes on disk
 * with what was there before. Log lines are captured to check that trouble is reported, and how
 * often. The fixture gives each test an empty folder, and a derived fixture runs the store with
 * its writes in the background, where a flush must come before the file is looked at.
 */
#include <climits>
#include <filesystem>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "StorageTestSupport.h"
#include "engine/storage/UserDefault.h"

namespace {

using engine::UserDefault;

using storage_test::readFile;
using storage_test::writeFile;

// Adds the paths of the store and its backup to the shared fixture, whose writable folder is new
// for each test. No test here therefore starts with a store file or a backup left by another.
class UserDefaultTest : public storage_test::StorageTest {
protected:
    // The writable path already ends in a slash, so the file name is simply appended.
    std::string storePath() const { return writable.str() + UserDefault::kFileName; }
    std::string backupPath() const { return storePath() + UserDefault::kBackupSuffix; }
    // What the game sees on its next start.
    UserDefault& restarted() {
        // Dropping the values in memory makes the next read depend on the file. The singleton
        // itself stays, so a reference taken before the restart can still be used. A test that
        // spoils the file or captures the log must do so before calling this.
        UserDefault::getInstance().reset();
        return UserDefault::getInstance();
    }
};

TEST_F(UserDefaultTest, GivesDefaultsBeforeAnythingIsStored) {
    LogCapture log;
    auto& store = UserDefault::getInstance();
    EXPECT_FALSE(store.getBoolForKey("UserConsent"));
    EXPECT_TRUE(store.getBoolForKey("UserConsent", true));
    EXPECT_EQ(store.getIntegerForKey("count", -3), -3);
    EXPECT_EQ(store.getStringForKey("name", "none"), "none");
    // Reading alone must not create the file, and a store that does not exist yet is no reason for
    // a log line.
    EXPECT_FALSE(std::filesystem::exists(storePath()));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(UserDefaultTest, ValuesSurviveARestartExactly) {
    // The text gathers what XML handles specially: markup characters, both kinds of quote, outer
    // spaces, a line break and tab that a parser would turn into spaces in an attribute, and the
    // control byte 1, which XML 1.0 does not allow at all. The last bytes are two UTF-8
    // characters, of two and three bytes.
    const std::string awkward =
        " <a href=\"x\">Tom & 'Jerry'</a>\r\n\ttab\x01 \xc3\xa9\xe2\x82\xac ";
    auto& store = UserDefault::getInstance();
    store.setBoolForKey("UserConsent", true);
    store.setBoolForKey("muted", false);
    // Both ends of the int range, where a parser that reads the digits first and applies the sign
    // afterwards would overflow.
    store.setIntegerForKey("lowest", INT_MIN);
    store.setIntegerForKey("highest", INT_MAX);
    store.setStringForKey("awkward", awkward);
    store.setStringForKey("key with \"quotes\" & <tags>", "plain");
    store.setStringForKey("empty", "");
    store.setStringForKey("replaced", "old");
    store.setStringForKey("replaced", "new");

    auto& again = restarted();
    EXPECT_TRUE(again.getBoolForKey("UserConsent", false));
    EXPECT_FALSE(again.getBoolForKey("muted", true));
    EXPECT_EQ(again.getIntegerForKey("lowest"), INT_MIN);
    EXPECT_EQ(again.getIntegerForKey("highest"), INT_MAX);
    EXPECT_EQ(again.getStringForKey("awkward"), awkward);
    EXPECT_EQ(again.getStringForKey("key with \"quotes\" & <tags>"), "plain");
    EXPECT_EQ(again.getStringForKey("empty", "default"), "");
    EXPECT_EQ(again.getStringForKey("replaced"), "new");

    // One entry a key, and no temporary file left behind.
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(storePath().c_str()));
    // Nine sets were made but "replaced" was set twice, so eight entries are expected; appending
    // instead of replacing would give nine.
    EXPECT_EQ(std::distance(document.document_element().children().begin(),
                            document.document_element().children().end()),
              8);
    EXPECT_FALSE(std::filesystem::exists(storePath() + ".tmp"));
}

// A getter gives its default when the stored text does not fit the type asked for. "yes" and 1 are
// not booleans, and 99999999999 is beyond INT_MAX, 2147483647, so it is refused rather than
// clipped or wrapped. Reading a number as a string does work, and gives its digits.
TEST_F(UserDefaultTest, ValuesOfAnotherKindGiveTheDefault) {
    auto& store = UserDefault::getInstance();
    store.setStringForKey("word", "yes");
    store.setStringForKey("too big", "99999999999");
    store.setIntegerForKey("number", 1);
    EXPECT_FALSE(store.getBoolForKey("word", false));
    EXPECT_FALSE(store.getBoolForKey("number", false));
    EXPECT_EQ(store.getIntegerForKey("word", 5), 5);
    EXPECT_EQ(store.getIntegerForKey("too big", 5), 5);
    EXPECT_EQ(store.getStringForKey("number"), "1");
}

// Nothing has been saved through the store before these files are planted, so there is no backup
// to fall back to and the defaults must apply.
TEST_F(UserDefaultTest, CorruptFileGivesDefaultsAndIsKeptAside) {
    const std::pair<const char*, std::string> corrupt[] = {
        {"garbage", "\x01\x02 not xml at all"},
        {"truncated", "<?xml version=\"1.0\"?>\n<userDefault>\n  <entry key=\"UserConsent\" val"},
        {"empty", ""},
        {"another root", "<settings><entry key=\"UserConsent\" value=\"true\"/></settings>"},
        {"entry without a value", "<userDefault><entry key=\"UserConsent\"/></userDefault>"},
        {"stray element", "<userDefault><entry key=\"a\" value=\"1\"/><other/></userDefault>"},
    };
    int number = 0;
    for (const auto& [what, bytes] : corrupt) {
        SCOPED_TRACE(what);
        writeFile(storePath(), bytes);
        // The capture has to exist before the restart, so that a line logged while the file is
        // loaded is counted.
        LogCapture log;
        auto& store = restarted();
        EXPECT_TRUE(
            store.getBoolForKey("UserConsent", true));  // the default, not what the file said
        // Files set aside earlier are kept, so each new one needs its own name: the first round
        // expects ".corrupt", the second ".corrupt.1" and the sixth ".corrupt.5".
        const std::string aside =
            storePath() + ".corrupt" + (number == 0 ? "" : "." + std::to_string(number));
        ++number;
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(aside), std::string::npos) << log.lines[0];
        EXPECT_EQ(readFile(aside), bytes);
        // The bad file is moved, not copied, which leaves the store's own path free.
        EXPECT_FALSE(std::filesystem::exists(storePath()));
    }

    // The store carries on with a fresh file.
    UserDefault::getInstance().setBoolForKey("UserConsent", true);
    EXPECT_TRUE(restarted().getBoolForKey("UserConsent", false));
}

// The file a save replaces stays as the backup, the first save's own copy
// until there is an older one; a spoilt store falls back to it and is
// restored from it. The defaults come only when both are spoilt.
TEST_F(UserDefaultTest, AnUnreadableStoreFallsBackToTheLastGoodCopy) {
    UserDefault::getInstance().setBoolForKey("UserConsent", true);
    // The bytes of the sound file are the reference for this test: the first save must have put
    // them in the backup too, and each later recovery must bring exactly them back.
    const std::string sound = readFile(storePath());
    ASSERT_EQ(readFile(backupPath()), sound);

    // The first case cuts right after the first "/>", so the consent entry is whole but the root
    // is never closed. The file must still be refused as a whole, not used for the part that can
    // be read.
    const std::pair<const char*, std::string> spoilt[] = {
        {"cut short after the consent", sound.substr(0, sound.find("/>") + 2)},
        {"one bad sibling element", "<userDefault><entry key=\"UserConsent\" value=\"true\"/><other/></userDefault>"},
        {"empty", ""},
    };
    for (const auto& [what, bytes] : spoilt) {
        SCOPED_TRACE(what);
        writeFile(storePath(), bytes);
        LogCapture log;
        EXPECT_TRUE(restarted().getBoolForKey("UserConsent", false));
        ASSERT_EQ(log.lines.size(), 1u);
        // One line tells both things: which backup is being used and where the spoilt file was
        // put.
        EXPECT_NE(log.lines[0].find(backupPath()), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find(".corrupt"), std::string::npos) << "kept aside as before";
        // The store file is written again from the backup, so the next start finds a sound file,
        // and the backup is still there for the next round.
        EXPECT_EQ(readFile(storePath()), sound);
    }
    std::filesystem::remove(storePath());
    EXPECT_TRUE(restarted().getBoolForKey("UserConsent", false)) << "a store gone missing";

    writeFile(storePath(), "spoilt");
    writeFile(backupPath(), "spoilt too");
    LogCapture log;
    // The stored consent was true, so getting false shows that the default was used and nothing
    // was carried over from memory.
    EXPECT_FALSE(restarted().getBoolForKey("UserConsent", false));
    EXPECT_EQ(log.countContaining("cannot be used either"), 1u);
}

TEST_F(UserDefaultTest, ASaveKeepsThePreviousSoundFileAndNeverASpoiltOne) {
    UserDefault& store = UserDefault::getInstance();
    store.setIntegerForKey("visits", 1);
    store.setIntegerForKey("visits", 2);
    // This is the file holding 2. Saving 3 replaces it, so it must then be found, byte for byte,
    // as the backup.
    const std::string second = readFile(storePath());
    store.setIntegerForKey("visits", 3);
    EXPECT_EQ(readFile(backupPath()), second);
    EXPECT_EQ(restarted().getIntegerForKey("visits"), 3);

    // Spoilt under a running game: the next save leaves the good copy be.
    writeFile(storePath(), "<userDefault><entry key=\"visits\"");
    store.setIntegerForKey("visits", 4);
    // The values in memory are sound although the file is not, so 4 is saved normally. Had the
    // broken file been taken over as the backup, the last good copy, holding 2, would be lost.
    EXPECT_EQ(readFile(backupPath()), second);
    EXPECT_EQ(restarted().getIntegerForKey("visits"), 4);
}

TEST_F(UserDefaultTest, FailedWriteKeepsTheValueAndFlushRetries) {
    auto& store = UserDefault::getInstance();
    store.setIntegerForKey("score", 1);
    // With the folder gone the next write has nowhere to go and must fail.
    std::filesystem::remove_all(writable.str());
    {
        LogCapture log;
        store.setIntegerForKey("score", 2);
        EXPECT_EQ(log.countContaining("cannot write"), 1u);
    }
    // The new value counts for this session even though it is not on disk yet.
    EXPECT_EQ(store.getIntegerForKey("score"), 2);

    std::filesystem::create_directories(writable.str());
    // Nothing was set since the failure, so the flush must remember by itself that a write is
    // still owed.
    store.flush();
    EXPECT_EQ(restarted().getIntegerForKey("score"), 2);
}

// What lies in the folder under the old temporary name, or in place of the
// store, neither blocks the save nor redirects it.
TEST_F(UserDefaultTest, LeftoversInTheFolderNeitherBlockNorRedirectTheStore) {
    const std::string temporary = storePath() + ".tmp";
    const struct {
        const char* what;
        // The lambdas capture nothing, so they convert to this plain function pointer and receive
        // the paths they need as arguments: the store, the temporary name and the victim.
        void (*make)(const std::string& store, const std::string& temporary, const std::string& victim);
    } kLeftovers[] = {
        {"a link to another file", [](const std::string&, const std::string& t, const std::string& v) { std::filesystem::create_symlink(v, t); }},
        {"a directory", [](const std::string&, const std::string& t, const std::string&) { writeFile(t + "/inside", "x"); }},
        {"an empty directory in place of the store", [](const std::string& s, const std::string&, const std::string&) { std::filesystem::create_directory(s); }},
    };
    // The victim lies in a folder of its own, so it can change only if a write follows the link
    // out of the store's folder.
    storage_test::TempDir elsewhere;
    const std::string victim = elsewhere.str() + "victim";
    for (const auto& leftover : kLeftovers) {
        SCOPED_TRACE(leftover.what);
        // A leftover may be a file, a link or a directory, which remove_all handles alike; for a
        // link it removes the link and leaves its target.
        std::filesystem::remove_all(temporary);
        std::filesystem::remove_all(storePath());
        // Without this the backup from the round before could supply the consent, and the check
        // would pass although this round's save had failed.
        std::filesystem::remove(backupPath());
        writeFile(victim, "not yours");
        leftover.make(storePath(), temporary, victim);

        LogCapture log;
        restarted().setBoolForKey("UserConsent", true);
        EXPECT_TRUE(log.lines.empty()) << log.lines[0];
        EXPECT_TRUE(restarted().getBoolForKey("UserConsent", false));
        EXPECT_EQ(readFile(victim), "not yours");
    }
}

TEST_F(UserDefaultTest, AFullDirectoryInPlaceOfTheStoreIsReportedOnce) {
    // Writing a file below the store's path makes that path a directory with content, which cannot
    // be replaced by renaming a file over it, unlike the empty one above.
    writeFile(storePath() + "/someone's", "x");
    LogCapture log;
    auto& store = restarted();
    EXPECT_FALSE(store.getBoolForKey("UserConsent", false));
    for (int n = 0; n < 3; ++n) store.setIntegerForKey("tries", n);
    // Three saves fail for the same reason, yet a single line is logged; repeats of a known
    // failure stay quiet.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("cannot write " + storePath() + ": cannot replace the file"), std::string::npos)
        << log.lines[0];
    EXPECT_EQ(store.getIntegerForKey("tries"), 2) << "the session keeps what it was given";
    EXPECT_EQ(readFile(storePath() + "/someone's"), "x");
}

TEST_F(UserDefaultTest, RefusesTextWithANulByte) {
    auto& store = UserDefault::getInstance();
    store.setStringForKey("name", "before");
    LogCapture log;
    // The length 9 is three letters, the NUL and five letters. Without it the string would end at
    // the NUL and the store would be given a plain "cut".
    store.setStringForKey("name", std::string("cut\0short", 9));
    EXPECT_EQ(log.lines.size(), 1u);
    // The refused set changes nothing, so the earlier value remains in the file.
    EXPECT_EQ(restarted().getStringForKey("name"), "before");
}

// Written on the worker, as a window game writes: reads see each set at once,
// the file has the latest once flushed, and a failure is told on the main
// thread and retried by a flush.
class UserDefaultInBackgroundTest : public UserDefaultTest {
protected:
    // The base goes first, so the store already points at the fresh folder and has been reset when
    // background writing begins.
    void SetUp() override {
        UserDefaultTest::SetUp();
        UserDefault::getInstance().setWritesInBackground(true);
    }
    // The mode belongs to the singleton and would outlast this test, so it is turned off first,
    // while the store still points at this test's folder. The base then changes the path and
    // resets the store.
    void TearDown() override {
        UserDefault::getInstance().setWritesInBackground(false);
        UserDefaultTest::TearDown();
    }
};

TEST_F(UserDefaultInBackgroundTest, ReadsSeeEverySetAtOnceAndTheFileHasTheLatestOnceFlushed) {
    auto& store = UserDefault::getInstance();
    for (int n = 1; n <= 40; ++n) {
        store.setIntegerForKey("visits", n);
        ASSERT_EQ(store.getIntegerForKey("visits"), n);
    }
    store.setBoolForKey("UserConsent", true);
    // The restart reads from the file, so the writes still under way must be finished first.
    store.flush();
    auto& again = restarted();
    EXPECT_EQ(again.getIntegerForKey("visits"), 40);
    EXPECT_TRUE(again.getBoolForKey("UserConsent", false));

    // The file the last write replaced is the backup, sound, from before it.
    writeFile(storePath(), "spoilt");
    LogCapture log;
    // How many of the sets reached the disk as files of their own depends on timing, so the backup
    // may hold any count from 1 to 40. The default of -1 lies outside that range and would show up
    // as a failure.
    const int fromBackup = restarted().getIntegerForKey("visits", -1);
    EXPECT_GE(fromBackup, 1);
    EXPECT_LE(fromBackup, 40);
    EXPECT_EQ(log.countContaining("using the backup"), 1u);
}

TEST_F(UserDefaultInBackgroundTest, AFailedWriteIsToldOnTheMainThreadAndAFlushRetriesIt) {
    auto& store = UserDefault::getInstance();
    store.setIntegerForKey("score", 1);
    // The first write is completed here, so that removing the folder affects the later ones alone.
    store.flush();
    std::filesystem::remove_all(writable.str());
    LogCapture log;
    store.setIntegerForKey("score", 2);
    store.setIntegerForKey("score", 3);
    EXPECT_EQ(log.countContaining("cannot write"), 0u) << "the worker tells nothing itself";
    // The value comes from memory and does not wait for the outcome of the write.
    EXPECT_EQ(store.getIntegerForKey("score"), 3);
    store.flush();
    // The flush reports the worker's failure and tries again; with the folder still missing the
    // retry fails for the same reason, which must not add a second line.
    EXPECT_EQ(log.countContaining("cannot write"), 1u) << "told once, the retry failing alike";

    std::filesystem::create_directories(writable.str());
    // With the folder back, this flush writes the value still owed, 3, without another set.
    store.flush();
    EXPECT_EQ(restarted().getIntegerForKey("score"), 3);
}

}  // namespace
