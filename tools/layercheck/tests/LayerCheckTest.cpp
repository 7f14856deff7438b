/*
 * Exercises the table parser and the include checker against one shared table. The parser tests
 * work on text in memory, while the fixture tests write a small source tree to disk, run
 * checkIncludes over it and compare the faults by file and line. Table and tree are a pair: the
 * tree's folders are chosen to hit particular rows, so a change to either can change the expected
 * faults.
 */
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "IncludeCheck.h"
#include "LayerTable.h"

using namespace layercheck;
namespace fs = std::filesystem;

namespace {

// Only backticked names count as entries, so "std only" in the first row yields an empty
// mayInclude. Tests index the rows by position, so new rows belong at the end.
constexpr const char* kTable = R"(# A tree

Some text before the table.

| folder | what | may include | never includes |
|---|---|---|---|
| `lib/low` | the bottom | std only | `<jni.h>` |
| `lib/high` | above it | `lib/low` | |
| `groups/*` | each group its own | `lib/*` | `<SDL*>`, `<fstream>` |
| `groups` | the list of groups | `groups/*` | |
| `top` | everything | `lib/*`, `groups`, `groups/*` | |

| folder | may include |
|---|---|
| `ignored` | a second table is not read |
)";

// EXPECT rather than ASSERT, because ASSERT needs a function returning void. After a failed parse
// the caller goes on with an empty table.
LayerTable table() {
    std::string why;
    auto parsed = parseLayerTable(kTable, why);
    EXPECT_TRUE(parsed) << why;
    return parsed.value_or(LayerTable{});
}

// A small tree with one fault of each kind, and allowed includes beside them.
class IncludeCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Nothing removes the tree after a test, so files from an earlier run are cleared here.
        fs::remove_all(root);
        write("lib/low/Low.h", "#include <vector>\n#include \"lib/high/High.h\"\n");
        write("lib/low/Bridge.cpp", "#include <jni.h>\n");
        write("lib/high/High.h", "#pragma once\n#include \"lib/low/Low.h\"\n");
        // "Local.h" names no folder and must be found beside One.h; no fault is expected for this
        // file.
        write("groups/one/One.h", "#include \"lib/high/High.h\"\n#include \"Local.h\"\n");
        write("groups/one/Local.h", "#include \"groups/two/Two.h\"\n");
        // The third include may reach lib/low, so its only fault is that the file does not exist.
        // Its odd spacing is still a valid directive.
        write("groups/two/Two.h", "#include <SDL.h>\n#include <SDL_mixer.h>\n  #  include \"lib/low/Missing.h\"\n");
        write("groups/List.cpp", "#include \"groups/one/One.h\"\n#include \"groups/two/Two.h\"\n");
        write("top/nested/Main.cpp", "#include \"groups/List.h\"\n#include \"lib/low/Low.h\"\n#include \"stray/Stray.h\"\n");
        write("groups/List.h", "\n");
        // Exists so that the include in Main.cpp fails for want of a row, not for a missing file.
        write("stray/Stray.h", "#include \"lib/high/High.h\"\n");
        // Would break the lib/low row if text files were scanned.
        write("lib/low/notes.txt", "#include \"groups/one/One.h\"\n");
    }

    void write(const std::string& path, const std::string& text) {
        fs::create_directories((root / path).parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the checker reads it.
        std::ofstream(root / path) << text;
    }

    // One tree a test: CTest runs them in parallel.
    const fs::path root = fs::path(LAYERCHECK_SCRATCH) / ::testing::UnitTest::GetInstance()->current_test_info()->name();
};

}  // namespace

TEST(LayerTableTest, ReadsTheFirstTableWithTheFolderAndIncludeColumns) {
    const LayerTable t = table();
    ASSERT_EQ(t.rows.size(), 5u);
    EXPECT_EQ(t.rows[0].folder, "lib/low");
    EXPECT_TRUE(t.rows[0].mayInclude.empty());
    EXPECT_EQ(t.rows[0].neverIncludes, std::vector<std::string>{"<jni.h>"});
    EXPECT_EQ(t.rows[4].mayInclude, (std::vector<std::string>{"lib/*", "groups", "groups/*"}));
    EXPECT_EQ(t.rows[2].neverIncludes, (std::vector<std::string>{"<SDL*>", "<fstream>"}));
}

TEST(LayerTableTest, RefusesADocumentWithoutTheTableOrWithARowWithoutAFolder) {
    std::string why;
    EXPECT_FALSE(parseLayerTable("# no table\n| a | b |\n|---|---|\n| x | y |\n", why));
    EXPECT_NE(why.find("may include"), std::string::npos);
    // Here the columns are right but lib/low lacks backticks, so the reason must name that row.
    EXPECT_FALSE(parseLayerTable("| folder | may include |\n|---|---|\n| lib/low | none |\n", why));
    EXPECT_NE(why.find("lib/low"), std::string::npos);
}

TEST(LayerTableTest, AFileBelongsToItsMostSpecificRow) {
    const LayerTable t = table();
    const std::map<std::string, std::string> cases = {
        {"lib/low/Low.h", "lib/low"},
        {"groups/one/One.h", "groups/one"},        // a wildcard row: each group its own folder
        {"groups/one/deep/More.h", "groups/one"},  // below a group, still that group
        {"groups/List.cpp", "groups"},             // the exact row wins over the wildcard
        {"top/nested/Main.cpp", "top"},
        {"lib/Loose.h", ""},
        {"stray/Stray.h", ""},
    };
    for (const auto& [path, folder] : cases) EXPECT_EQ(t.folderOf(path), folder) << path;
}

TEST_F(IncludeCheckTest, ReportsEachIncludeTheTableDoesNotAllowAndNothingElse) {
    // "absent" is not in the tree and must add no fault.
    const std::vector<Violation> faults = checkIncludes(table(), root, {"lib", "groups", "top", "absent"});
    // A set ignores the order of faults, and would also merge two on the same line.
    std::set<std::pair<std::string, int>> found;
    for (const Violation& v : faults) found.insert({v.file, v.line});
    const std::set<std::pair<std::string, int>> expected = {
        {"lib/low/Low.h", 2},        // upwards
        {"lib/low/Bridge.cpp", 1},   // a header the row never includes
        {"groups/one/Local.h", 1},   // one group into another
        {"groups/two/Two.h", 1},     // <SDL.h> matches <SDL*>
        {"groups/two/Two.h", 2},     // and so does <SDL_mixer.h>
        {"groups/two/Two.h", 3},     // not in the tree
        {"top/nested/Main.cpp", 3},  // a folder with no row
    };
    EXPECT_EQ(found, expected);
    for (const Violation& v : faults)
        if (v.file == "groups/one/Local.h") {
            EXPECT_NE(v.why.find("groups/two"), std::string::npos) << v.why;
        }
}

TEST_F(IncludeCheckTest, AFileNoRowCoversIsAFault) {
    write("lib/Loose.cpp", "\n");
    const std::vector<Violation> faults = checkIncludes(table(), root, {"lib"});
    ASSERT_FALSE(faults.empty());
    // Order matters here, since lib/low has faults of its own in this tree.
    EXPECT_EQ(faults.front().file, "lib/Loose.cpp");
    EXPECT_NE(faults.front().why.find("no row"), std::string::npos);
}
