// Whole runs of the program: the same bytes on every run and with any number of threads,
// a bad row refused with its line, and only files of an earlier run removed.
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

const fs::path kScratch = ASSETGEN_SCRATCH;

int run(const fs::path& manifest, const fs::path& out, const std::string& extra = "", std::string* errors = nullptr) {
    // One log per output folder: CTest runs these tests at the same time.
    fs::create_directories(kScratch / "logs");
    // Hashing the output path gives each output folder its own log name without slashes in it. Two
    // calls with the same folder share a log, and the later one overwrites it.
    const fs::path log = kScratch / "logs" / (std::to_string(std::hash<std::string>{}(out.string())) + ".txt");
    const std::string command = std::string("\"") + ASSETGEN_EXE + "\" \"" + manifest.string() + "\" \"" + out.string() + "\" " +
                                extra + " >/dev/null 2>\"" + log.string() + "\"";
    // This is the status from std::system, not necessarily the bare exit code, so callers should
    // only compare it with 0. The quotes in the command keep paths with spaces in one piece.
    const int status = std::system(command.c_str());
    if (errors) {
        std::ifstream in(log);
        *errors = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return status;
}

std::map<std::string, std::string> tree(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) {
            std::ifstream in(e.path(), std::ios::binary);
            // Keys are relative to the root, so trees made in different folders can be compared
            // entry by entry. Binary mode keeps the bytes exact.
            files[fs::relative(e.path(), root).string()] = std::string(std::istreambuf_iterator<char>(in), {});
        }
    return files;
}

void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

TEST(Run, SameBytesOnEveryRunAndWithAnyThreadCount) {
    fs::remove_all(kScratch / "same");
    ASSERT_EQ(run(ASSETGEN_SAMPLE, kScratch / "same/one/assets", "-j 1"), 0);
    ASSERT_EQ(run(ASSETGEN_SAMPLE, kScratch / "same/many/assets", "-j 8"), 0);
    // The walk starts one level above the assets folder, because the contact sheet and the stamp
    // are written beside it.
    const auto one = tree(kScratch / "same/one"), many = tree(kScratch / "same/many");
    EXPECT_GT(one.size(), 80u);
    EXPECT_EQ(one.size(), many.size());
    // Equal file counts plus a match for each path in the first tree mean that neither tree has a
    // file the other lacks.
    for (const auto& [path, bytes] : one) EXPECT_TRUE(many.count(path) && many.at(path) == bytes) << path << " differs";
    EXPECT_TRUE(one.count("asset-contact-sheet.png"));
    EXPECT_TRUE(one.count("assets.stamp"));
    EXPECT_NE(one.at("assets.stamp").find("sounds/bg.mp3\n"), std::string::npos);
}

TEST(Run, BadRowsStopTheRunNamingTheirLines) {
    fs::remove_all(kScratch / "bad");
    write(kScratch / "bad/manifest", "# rows\nok.png\t10x10\ticon\t-\t\n../up.png\t10x10\ticon\t-\t\nx.png\t10x10\tgizmo\t-\t\n");
    std::string errors;
    EXPECT_NE(run(kScratch / "bad/manifest", kScratch / "bad/out/assets", "", &errors), 0);
    EXPECT_NE(errors.find("manifest:3: path '../up.png' leaves the output folder"), std::string::npos) << errors;
    EXPECT_NE(errors.find("manifest:4: unknown kind 'gizmo'"), std::string::npos) << errors;
    EXPECT_FALSE(fs::exists(kScratch / "bad/out"));  // nothing is written from a bad manifest
    EXPECT_FALSE(fs::exists(kScratch / "bad/up.png"));
}

TEST(Run, RemovesOnlyWhatAnEarlierRunWrote) {
    fs::remove_all(kScratch / "stale");
    const fs::path out = kScratch / "stale/assets";
    write(kScratch / "stale/a", "keep.png\t10x10\ticon\t-\t\ngone.png\t10x10\ticon\t-\t\n");
    // The second manifest drops gone.png but keeps the other row unchanged, so one run shows both
    // a removal and a file left as it was.
    write(kScratch / "stale/b", "keep.png\t10x10\ticon\t-\t\n");
    ASSERT_EQ(run(kScratch / "stale/a", out), 0);
    // Put into the output folder between the runs, so no run has a record of writing it.
    write(out / "mine.txt", "not the generator's");
    const auto before = fs::last_write_time(out / "keep.png");
    ASSERT_EQ(run(kScratch / "stale/b", out), 0);
    EXPECT_TRUE(fs::exists(out / "keep.png"));
    EXPECT_EQ(fs::last_write_time(out / "keep.png"), before);  // same bytes: left alone
    EXPECT_FALSE(fs::exists(out / "gone.png"));
    EXPECT_TRUE(fs::exists(out / "mine.txt"));
}

}  // namespace
