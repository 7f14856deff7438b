/*
 * Feeds property lists to PlistReader, as text and as files on disk, and checks the typed values
 * that come back. Sound input must give a map or array at the root, and refused input must give a
 * null value and one log line that names the source. Small helpers wrap a body in the XML header,
 * build deep nesting and cut a real sheet in half, so a test states just the part it is about. The
 * fixture supplies a fresh writable folder and restores the search paths, which lets a test add a
 * search path or write broken files without affecting the next one.
 */
#include <string>

#include <gtest/gtest.h>

#include "StorageTestSupport.h"
#include "engine/storage/Plist.h"

namespace {

using engine::PlistReader;
using engine::Value;

// The macro must expand to a string literal, since it is joined to the file name at compile time.
const std::string kSheet = STORK_TESTDATA_DIR "/packed-sheet.plist";

// The body goes in unescaped, so a caller can pass broken markup as well as sound elements.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">" +
           body + "</plist>\n";
}

// Depth counts the arrays alone: nestedArrays(2) gives <array><array></array></array>, and the
// plist element around them comes on top.
std::string nestedArrays(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<array>";
    for (int i = 0; i < depth; ++i) text += "</array>";
    return text;
}

class PlistTest : public storage_test::StorageTest {};

TEST_F(PlistTest, ReadsThePackersSheet) {
    engine::FileUtils::getInstance().addSearchPath(STORK_TESTDATA_DIR);
    // The sheet is read by its full path and then by its bare name, which resolves through the
    // search path added above. Both must give the same values.
    for (const std::string& path : {kSheet, std::string("packed-sheet.plist")}) {
        SCOPED_TRACE(path);
        const Value sheet = PlistReader::parsePlistFile(path);
        // ASSERT ends the test here, so a failed read is reported instead of a null pointer being
        // followed further down.
        ASSERT_NE(sheet.asMap(), nullptr);
        const engine::ValueMap* frames = sheet["frames"].asMap();
        ASSERT_NE(frames, nullptr);
        EXPECT_EQ(frames->size(), 5u);
        const Value& blob1 = sheet["frames"]["blob1.png"];
        // Rectangles, points and sizes stay the text they are in the file; turning them into
        // numbers is left to whoever uses the sheet.
        EXPECT_EQ(blob1["frame"].asString(), "{{82,1},{39,29}}");
        EXPECT_EQ(blob1["offset"].asString(), "{0.5,-0.5}");
        EXPECT_EQ(blob1["sourceSize"].asString(), "{40,30}");
        EXPECT_EQ(blob1["rotated"].type(), Value::Type::Bool);
        // The default passed is the opposite of the expected value, so a missing or mistyped entry
        // cannot pass by falling back to it.
        EXPECT_FALSE(blob1["rotated"].asBool(true));
        EXPECT_TRUE(sheet["frames"]["blob4.png"]["rotated"].asBool(false));

        const Value& metadata = sheet["metadata"];
        EXPECT_EQ(metadata["format"].type(), Value::Type::Integer);
        EXPECT_EQ(metadata["format"].asInt(), 2);
        EXPECT_EQ(metadata["realTextureFileName"].type(), Value::Type::String);
        EXPECT_EQ(metadata["realTextureFileName"].asString("fallback"), "");
        EXPECT_EQ(metadata["textureFileName"].asString(), "packed-sheet.png");
    }
}

TEST_F(PlistTest, ReadsEveryValueType) {
    // The line breaks and indentation between elements are part of the input and must not count as
    // values. Inside an element the rules differ by type: the string keeps its outer spaces, the
    // integer " +7 " is read as 7, and the data ignores the white space between its lines.
    const Value root = PlistReader::parsePlistString(plist(R"(
<dict>
    <key>text</key><string> Tom &amp; "Jerry" &lt;3 </string>
    <key>space</key><string> </string>
    <key>empty</key><string/>
    <key>negative</key><integer>-42</integer>
    <key>plus</key><integer> +7 </integer>
    <key>largest</key><integer>9223372036854775807</integer>
    <key>real</key><real>-1.5e-3</real>
    <key>short real</key><real>.5</real>
    <key>yes</key><true/>
    <key>no</key><false/>
    <key>bytes</key><data>
        Zm9v
        YmFy
    </data>
    <key>when</key><date>2024-05-01T12:00:00Z</date>
    <key>list</key><array><integer>1</integer><dict/><array/><string>x</string></array>
    <key>emptyDict</key><dict>
    </dict>
</dict>)"));
    ASSERT_NE(root.asMap(), nullptr);
    EXPECT_EQ(root["text"].asString(), " Tom & \"Jerry\" <3 ");
    // Text made of white space alone is a value when it stands inside a string element, so it must
    // not be dropped like the indentation around it.
    EXPECT_EQ(root["space"].asString(), " ");
    EXPECT_EQ(root["empty"].type(), Value::Type::String);
    EXPECT_EQ(root["negative"].asInt(), -42);
    EXPECT_EQ(root["plus"].asInt(), 7);
    // The top of the signed 64-bit range is still accepted; a larger number is among the rejected
    // inputs further down.
    EXPECT_EQ(root["largest"].asInt(), INT64_MAX);
    EXPECT_EQ(root["real"].type(), Value::Type::Real);
    EXPECT_DOUBLE_EQ(root["real"].asDouble(), -1.5e-3);
    EXPECT_DOUBLE_EQ(root["short real"].asDouble(), 0.5);
    EXPECT_TRUE(root["yes"].asBool(false));
    EXPECT_EQ(root["no"].type(), Value::Type::Bool);
    EXPECT_FALSE(root["no"].asBool(true));
    ASSERT_NE(root["bytes"].asData(), nullptr);
    // Each group of four base64 symbols gives three bytes: Zm9v is "foo" and YmFy is "bar", joined
    // across the line break.
    EXPECT_EQ(*root["bytes"].asData(), (std::vector<uint8_t>{'f', 'o', 'o', 'b', 'a', 'r'}));
    // A date is handed over as its text, not converted to a time.
    EXPECT_EQ(root["when"].asString(), "2024-05-01T12:00:00Z");
    const engine::ValueArray* list = root["list"].asArray();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->size(), 4u);
    EXPECT_EQ((*list)[0].asInt(), 1);
    EXPECT_EQ((*list)[1].type(), Value::Type::Map);
    EXPECT_EQ((*list)[2].type(), Value::Type::Array);
    EXPECT_EQ((*list)[3].asString(), "x");
    ASSERT_NE(root["emptyDict"].asMap(), nullptr);
    EXPECT_TRUE(root["emptyDict"].asMap()->empty());

    // An array is as good a root as a dict.
    const Value array = PlistReader::parsePlistString(plist("<array><real>1</real></array>"));
    ASSERT_NE(array.asArray(), nullptr);
    EXPECT_EQ(array.asArray()->size(), 1u);
}

TEST_F(PlistTest, NestingIsCappedAtTheLimit) {
    // The cap is checked from both sides: exactly kMaxDepth nested arrays are read, and one more
    // makes the whole document null instead of cutting off the deepest part.
    const int limit = PlistReader::kMaxDepth;
    EXPECT_EQ(PlistReader::parsePlistString(plist(nestedArrays(limit))).type(), Value::Type::Array);
    LogCapture log;
    EXPECT_TRUE(
        PlistReader::parsePlistString(plist(nestedArrays(limit + 1)), "deep.plist").isNull());
    EXPECT_EQ(log.countContaining("deep.plist"), 1u);
}

struct Hostile {
    const char* what;
    std::string text;
};

std::string truncatedSheet() {
    // Half the file ends before the closing tags, so the XML cannot be complete however sound its
    // beginning is.
    const std::string sheet = storage_test::readFile(kSheet);
    return sheet.substr(0, sheet.size() / 2);
}

TEST_F(PlistTest, RejectsHostileInputWithOneLogLine) {
    // The binary case passes its length, 11, because the text holds a NUL byte that would
    // otherwise end it after eight characters. The 200000 arrays would exhaust the stack of a
    // reader that recursed without a limit. Twenty nines exceed the 64-bit maximum of about
    // 9.22e18, and in Zm9vY the fifth symbol carries six bits, too few for a byte.
    const std::vector<Hostile> cases = {
        {"truncated file", truncatedSheet()},
        {"empty", ""},
        {"not XML", "hello"},
        {"binary", std::string("bplist00\0\x01\xff", 11)},
        {"very deep", plist(nestedArrays(200000))},
        {"huge integer", plist("<dict><key>n</key><integer>99999999999999999999</integer></dict>")},
        {"integer with junk", plist("<array><integer>12abc</integer></array>")},
        {"two signs", plist("<array><integer>+-5</integer></array>")},
        {"real as integer", plist("<array><integer>1.5</integer></array>")},
        {"empty integer", plist("<array><integer/></array>")},
        {"infinite real", plist("<array><real>1e999</real></array>")},
        {"nan real", plist("<array><real>nan</real></array>")},
        {"bad base64", plist("<array><data>Zm9v!!</data></array>")},
        {"base64 with a lone symbol", plist("<array><data>Zm9vY</data></array>")},
        {"key without value", plist("<dict><key>a</key><string>x</string><key>b</key></dict>")},
        {"two keys in a row", plist("<dict><key>a</key><key>b</key><string>x</string></dict>")},
        {"value without key", plist("<dict><string>x</string></dict>")},
        {"element in a key", plist("<dict><key><string>a</string></key><true/></dict>")},
        {"element in a string", plist("<array><string>a<b/></string></array>")},
        {"text in a bool", plist("<array><true>no</true></array>")},
        {"stray text in a dict", plist("<dict>junk<key>a</key><true/></dict>")},
        {"unknown element", plist("<array><float>1</float></array>")},
        {"string root", plist("<string>x</string>")},
        {"no root", plist("")},
        {"two roots", plist("<dict/><dict/>")},
        {"bare dict", "<dict><key>a</key><true/></dict>"},
        {"two documents", plist("<dict/>") + plist("<dict/>")},
        {"unclosed tags", plist("<dict><key>a</key><string>x")},
    };
    for (const Hostile& input : cases) {
        SCOPED_TRACE(input.what);
        // A new capture for each input keeps the count of one line from including earlier cases.
        LogCapture log;
        EXPECT_TRUE(PlistReader::parsePlistString(input.text, "hostile.plist").isNull());
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("hostile.plist"), std::string::npos) << log.lines[0];
    }
}

TEST_F(PlistTest, EntitiesAreNotExpanded) {
    std::string doctype =
        "<!DOCTYPE plist [<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">";
    // Each entity from b to j refers ten times to the one before it, so b stands for 10 copies of
    // a, c for 100, and j for 10 to the ninth. Expanding j would take gigabytes of memory.
    for (char level = 'b'; level <= 'j'; ++level) {
        doctype += std::string("<!ENTITY ") + level + " \"";
        for (int i = 0; i < 10; ++i)
            doctype += std::string("&") + static_cast<char>(level - 1) + ";";
        doctype += "\">";
    }
    doctype += "]>";
    const Value root = PlistReader::parsePlistString(
        doctype + "<plist><array><string>&j;</string></array></plist>");
    // The document itself is accepted; the reference simply stays in the string as the three
    // characters written there.
    ASSERT_NE(root.asArray(), nullptr);
    EXPECT_EQ((*root.asArray())[0].asString(), "&j;");
}

TEST_F(PlistTest, RejectsBadFilesNamingThem) {
    const std::string truncated = writable.str() + "broken sheet.plist";
    storage_test::writeFile(truncated, truncatedSheet());
    const std::string tooLarge = writable.str() + "large.plist";
    storage_test::writeFile(tooLarge, "");
    // Resizing gives the file its length without the test having to build that much content, and
    // one byte over the limit is the smallest size that must be refused.
    std::filesystem::resize_file(tooLarge, PlistReader::kMaxFileBytes + 1);
    for (const std::string& path : {truncated, tooLarge, writable.str() + "missing.plist"}) {
        SCOPED_TRACE(path);
        LogCapture log;
        EXPECT_TRUE(PlistReader::parsePlistFile(path).isNull());
        ASSERT_EQ(log.lines.size(), 1u);
        // The log must carry the path as it was passed in, including the space in "broken
        // sheet.plist".
        EXPECT_NE(log.lines[0].find(path), std::string::npos) << log.lines[0];
    }
    LogCapture log;
    EXPECT_TRUE(
        PlistReader::parsePlistString(std::string(PlistReader::kMaxFileBytes + 1, ' ')).isNull());
    EXPECT_EQ(log.lines.size(), 1u);
}

}  // namespace
