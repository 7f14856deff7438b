// The manifest reader: good rows become the right fields, every bad row is reported with its
// line, and paths that would leave the output folder are refused.
#include "manifest.h"

#include <gtest/gtest.h>

#include "hints.h"

namespace {

// Feeds small manifests to parseManifest and checks either the rows it returns or the text of the
// ManifestError it throws, which errorsOf hands back as a string, empty when the manifest is good.
// Faults are kept in tables that pair a row with words its message must contain. The manifest is
// named "m", so messages start with m and the line number. The later tests call the path, quote
// and hint readers directly; the hint tests build their rows by hand, so only size and notes
// matter there.
std::string errorsOf(const std::string& text) {
    try {
        parseManifest(text, "m");
    } catch (const ManifestError& e) {
        return e.what();
    }
    return "";
}

TEST(Manifest, ReadsEveryFieldOfGoodRows) {
    const auto rows = parseManifest(
        "# a comment\n"
        "\n"
        "a/b c.png\t40x30\tbutton\t#FF8000\tround button \"Go\"\r\n"
        "s/apple.plist\t60x52\tsheet\t-\tframes=apple - %d.png:1-6, anim=shrink\n"
        "p/fx.plist\t-\tparticle\t-\tembedded\n"
        "p/star.plist\t-\tparticle\tgold\ttexture=p/my star.png; golden\n"
        "sounds/Eeeeeh !!!.mp3\t0.3s\tsound\t-\ttimbre = cry; a wail\n",
        "m");
    // Seven lines give five rows: the comment and the blank line yield none.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].path, "a/b c.png");
    // Skipped lines still count, so the number matches what an editor shows.
    EXPECT_EQ(rows[0].line, 3);
    EXPECT_EQ(rows[0].width, 40);
    EXPECT_EQ(rows[0].height, 30);
    ASSERT_TRUE(rows[0].colour);
    EXPECT_FLOAT_EQ(rows[0].colour->r, 1.0f);
    // Hex 80 is 128, and channels are stored as shares of 255.
    EXPECT_FLOAT_EQ(rows[0].colour->g, 128 / 255.0f);
    // This row ends in CRLF; the carriage return must not stay in the notes.
    EXPECT_EQ(rows[0].notes, "round button \"Go\"");
    EXPECT_EQ(rows[1].framePattern, "apple - %d.png");
    EXPECT_EQ(rows[1].texture, "s/apple.png");  // beside the plist when the notes name none
    EXPECT_EQ(rows[1].anim, "shrink");
    // %d is replaced by each number of the range, both ends included, so 1-6 gives six names.
    EXPECT_EQ(frameNames(rows[1]).front(), "apple - 1.png");
    EXPECT_EQ(frameNames(rows[1]).back(), "apple - 6.png");
    // An embedded texture has no file, so the path stays empty.
    EXPECT_EQ(rows[2].texture, "");
    // The value runs to the semicolon, so a path may contain spaces.
    EXPECT_EQ(rows[3].texture, "p/my star.png");
    EXPECT_EQ(rows[4].family, Family::Sound);
    EXPECT_FLOAT_EQ(rows[4].seconds, 0.3f);
    // Spaces around the equals sign are allowed.
    EXPECT_EQ(rows[4].timbre, "cry");
}

TEST(Manifest, NamesTheLineAndTheFaultOfEveryBadRow) {
    struct Case {
        const char* row;
        const char* says;
    };
    // Each row has one fault, in turn: field count, kind, size, colour, file type, path, then what
    // sheets, particles and sounds need in their notes. A new message in the parser belongs here
    // with a row that triggers it.
    const Case cases[] = {
        {"a.png\t40x30\tbutton", "expected 5 TAB-separated fields"},
        {"a.png\t40x30\tbutton\t-\tx\ty", "found 6"},
        {"a.png\t40x30\twidget\t-\t", "unknown kind 'widget'"},
        {"a.png\t40 x 30\tbutton\t-\t", "bad size '40 x 30'"},
        {"a.png\t0x30\tbutton\t-\t", "bad size"},
        {"a.wav\t3\tsound\t-\ttimbre=click", "bad size '3' for a sound"},
        {"a.plist\t10x10\tparticle\t-\tembedded", "bad size"},
        {"a.png\t40x30\tbutton\tblurple\t", "unknown colour 'blurple'"},
        {"a.gif\t40x30\tbutton\t-\t", "must be .png or .jpg"},
        {"a.png\t40x30\tsheet\t-\tframes=a%d.png:1-2", "must be .plist"},
        {"/etc/a.png\t40x30\tbutton\t-\t", "leaves the output folder"},
        {"../a.png\t40x30\tbutton\t-\t", "leaves the output folder"},
        {"x/../../a.png\t40x30\tbutton\t-\t", "leaves the output folder"},
        {"x//a.png\t40x30\tbutton\t-\t", "leaves the output folder"},
        {"x\\a.png\t40x30\tbutton\t-\t", "leaves the output folder"},
        {"a/%d.png\t40x30\tbutton\t-\t", "is a pattern"},
        {"a.plist\t10x10\tsheet\t-\tanim=open", "needs frames=PATTERN:FIRST-LAST"},
        {"a.plist\t10x10\tsheet\t-\tframes=a.png:1-2", "needs exactly one %d"},
        {"a.plist\t10x10\tsheet\t-\tframes=a%d.png:5-2", "is empty or too long"},
        {"a.plist\t10x10\tsheet\t-\tframes=a%d.png:1-2 anim=wobble", "unknown anim 'wobble'"},
        {"x/a.plist\t10x10\tsheet\t-\tframes=a%d.png:1-2 texture=y/a.png", "must sit in the folder of"},
        {"a.plist\t10x10\tsheet\t-\tframes=a%d.png:1-2 texture=../a.png", "leaves the output folder"},
        {"a.plist\t-\tparticle\t-\tsparkles", "needs texture=PNG or 'embedded'"},
        {"a.plist\t-\tparticle\t-\ttexture=\"a.jpg\"", "must be a .png"},
        {"a.wav\t0.2s\tsound\t-\ta click", "needs timbre=NAME"},
        {"a.wav\t0.2s\tsound\t-\ttimbre=boing", "needs timbre=NAME"},
    };
    for (const Case& c : cases) {
        const std::string errors = errorsOf(std::string("# header\n") + c.row + "\n");
        EXPECT_NE(errors.find("m:2: "), std::string::npos) << c.row << "\n"
                                                           << errors;
        // Only a part of the message is compared, so the wording around it may change.
        EXPECT_NE(errors.find(c.says), std::string::npos) << c.row << "\n"
                                                          << errors;
    }
}

TEST(Manifest, ReportsAllBadRowsAndFilesWrittenTwice) {
    const std::string errors = errorsOf(
        "a.png\t40x30\tbutton\t-\t\n"
        "b.png\t40x30\twidget\t-\t\n"
        "a.png\t10x10\ticon\t-\t\n"
        "s.plist\t10x10\tsheet\t-\tframes=f%d.png:1-2 texture=a.png\n"
        "c.png\t4\tbutton\t-\t\n");
    EXPECT_NE(errors.find("m:2: unknown kind"), std::string::npos) << errors;
    EXPECT_NE(errors.find("m:3: 'a.png' is already written by line 1"), std::string::npos) << errors;
    EXPECT_NE(errors.find("m:4: 'a.png' is already written by line 1"), std::string::npos) << errors;
    EXPECT_NE(errors.find("m:5: bad size"), std::string::npos) << errors;
}

TEST(Manifest, HotspotsAndPaintAreasAreInThePicturesOwnPixels) {
    const auto rows = parseManifest(
        "t.png\t60x200\ttool\t-\ta pen; hotspot.tip=30,4; felt tip\n"
        "b.png\t100x50\tmisc\t-\thotspot.liquid=20, 10, 60, 25;hotspot.soles=0.5,49.5\n"
        "n.png\t10x10\ticon\t-\tno hotspot here; see hotspot.tip in the pen\n"
        "p.png\t100x50\tpanel\t-\ta tray; paint=10,0,80,50; hotspot.liquid=20,10,60,25\n",
        "m");
    ASSERT_EQ(rows.size(), 4u);
    ASSERT_TRUE(rows[3].paintArea);
    EXPECT_FLOAT_EQ(rows[3].paintArea->x, 10);
    EXPECT_FLOAT_EQ(rows[3].paintArea->w, 80);
    // The paint area is kept apart and doesn't count as a hotspot.
    EXPECT_EQ(rows[3].hotspots.size(), 1u);
    ASSERT_EQ(rows[0].hotspots.size(), 1u);
    const Hotspot tip = *hotspot(rows[0], "tip");
    // Two numbers make a point and four make a rectangle.
    EXPECT_TRUE(tip.isPoint());
    EXPECT_FLOAT_EQ(tip.x, 30);
    EXPECT_FLOAT_EQ(tip.y, 4);
    const Hotspot liquid = *hotspot(rows[1], "liquid");
    EXPECT_FALSE(liquid.isPoint());
    EXPECT_FLOAT_EQ(liquid.w, 60);
    // The centre is the corner plus half the size: 20 + 60 / 2 = 50 across and 10 + 25 / 2 = 22.5
    // down.
    EXPECT_FLOAT_EQ(liquid.centreX(), 50);
    EXPECT_FLOAT_EQ(liquid.centreY(), 22.5f);
    EXPECT_FLOAT_EQ(hotspot(rows[1], "soles")->x, 0.5f);
    // A role the row doesn't give comes back empty, so callers must check before they dereference.
    EXPECT_FALSE(hotspot(rows[1], "tip"));
    // A hotspot mentioned in the middle of a phrase is plain prose. It is read only where it opens
    // a part of the notes, as in the bare "hotspot.tip" below, which is an error.
    EXPECT_TRUE(rows[2].hotspots.empty());
    EXPECT_FALSE(rows[0].paintArea);

    struct Case {
        const char* row;
        const char* says;
    };
    // Limits are tested just past the edge: a point at x 41 and a rectangle from 30 with width 11
    // both reach 41 in a picture 40 wide. A sound has no pixels, so a hotspot there is refused.
    const Case bad[] = {
        {"a.png\t40x30\ttool\t-\thotspot.wick=1,1", "unknown hotspot role 'wick'"},
        {"a.png\t40x30\ttool\t-\thotspot.tip", "needs =X,Y"},
        {"a.png\t40x30\ttool\t-\thotspot.tip=1", "found 1 numbers"},
        {"a.png\t40x30\ttool\t-\thotspot.tip=1,2,3", "found 3 numbers"},
        {"a.png\t40x30\ttool\t-\thotspot.tip=1,x", "needs numbers"},
        {"a.png\t40x30\ttool\t-\thotspot.tip=-1,2", "needs numbers"},
        {"a.png\t40x30\ttool\t-\thotspot.tip=41,2", "outside the 40x30 picture"},
        {"a.png\t40x30\ttool\t-\thotspot.eyes=30,20,11,5", "outside the 40x30 picture"},
        {"a.png\t40x30\ttool\t-\thotspot.eyes=3,2,0,5", "empty rectangle"},
        {"a.png\t40x30\ttool\t-\thotspot.tip=1,2; hotspot.tip=3,4", "given twice"},
        {"a.wav\t0.2s\tsound\t-\ttimbre=click; hotspot.tip=1,2", "no pixels for 'hotspot.tip=1,2'"},
        {"a.png\t40x30\tpanel\t-\tpaint=1,2", "paint needs X,Y,W,H, found 2"},
        {"a.png\t40x30\tpanel\t-\tpaint=0,0,41,30", "paint lies outside"},
        {"a.png\t40x30\tpanel\t-\tpaint=0,0,4,3; paint=1,1,2,2", "paint is given twice"},
    };
    for (const Case& c : bad) {
        // The row is the whole text, with no line break at its end, and must still be read.
        const std::string errors = errorsOf(c.row);
        EXPECT_NE(errors.find(c.says), std::string::npos) << c.row << "\n"
                                                          << errors;
    }
}

TEST(Manifest, SafePaths) {
    // Dots are refused only when they are a whole part of the path, so "a..b.png" and a hidden
    // file pass.
    for (const char* good : {"a.png", "a b/c d.png", "sounds/Eeeeeh !!!.mp3", "x/.hidden", "a..b.png"})
        EXPECT_TRUE(isSafeRelativePath(good)) << good;
    // Empty parts, "." and ".." parts, a drive colon, backslashes and control characters such as a
    // line break are all refused, as is a path that ends in a slash.
    for (const char* bad : {"", "/a", "a/", "./a", "a/./b", "..", "a/..", "a//b", "C:x", "a\\b", "a\nb"})
        EXPECT_FALSE(isSafeRelativePath(bad)) << bad;
}

TEST(Manifest, QuotedText) {
    EXPECT_EQ(quotedText("title \"Stork Bay Clinic\" on a ribbon"), "Stork Bay Clinic");
    // An apostrophe between letters neither closes a quote, as here, nor opens one, as in
    // "mother's" below.
    EXPECT_EQ(quotedText("banner 'That's amazing!' in letters"), "That's amazing!");
    EXPECT_EQ(quotedText("the mother's body, 'Go'"), "Go");
    EXPECT_EQ(quotedText("nothing quoted here"), "");
    // Every quoted text is returned, in the order written.
    EXPECT_EQ(quotedTexts("card \"Hello\" with the words \"It's ours, all of it.\" below"),
              (std::vector<std::string>{"Hello", "It's ours, all of it."}));
}

Row pictureRow(int w, int h, const std::string& notes) {
    Row row;
    row.width = w, row.height = h, row.notes = notes;
    return row;
}

TEST(Hints, ReadEveryFormTheManifestWrites) {
    struct Case {
        int w, h;
        const char* notes;
        const char* part;
        float u, v;
    };
    // Results are shares of the picture with y down, while the notes count y up. A share of 0.91
    // becomes 0.09. An offset from the centre is divided by the size: the neck is at 0.5 + 54 /
    // 320 = 0.66875 and 0.5 - 125 / 780 = 0.33974. A design point uses the box in the notes: the
    // chest is at (381 - 70) / 500 = 0.622. Where no x is given it is 0.5. The pivot takes the
    // pixel pair after the equals sign: 177 / 354 = 0.5.
    const Case cases[] = {
        {150, 210, "face overlay: eyes at (0.48, 0.91), mouth at (0.43, 0.245)", "eyes", 0.48f, 0.09f},
        {150, 210, "face overlay: eyes at (0.48, 0.91), mouth at (0.43, 0.245)", "mouth", 0.43f, 0.755f},
        {320, 780, "head at the upper right (head about (+44, +291) from the centre, neck (+54, +125))", "neck", 0.66875f, 0.33974f},
        {260, 480, "sad eyes (eyes at (-45, +127), mouth at (-46, +100) from the centre)", "eyes", 0.32692f, 0.23542f},
        {500, 820, "at (320, 447.7) x 70..570, y 37.7..857.7; chest about (381, 507)", "chest", 0.622f, 0.42805f},
        {220, 240, "head with hair, open eyes at y 0.62, mouth bare", "eyes", 0.5f, 0.38f},
        {340, 540, "on its back: eyes 180 and mouth 126 above the centre", "mouth", 0.5f, 0.26667f},
        {354, 300, "the needle's pivot at (0.276536 w, 0.106626 h) = (177.0, 102.4) is the hub", "pivot", 0.5f, 0.65867f},
    };
    for (const Case& c : cases) {
        auto p = hintPoint(pictureRow(c.w, c.h, c.notes), c.part);
        // Stops here on an empty result, because the next lines dereference it.
        ASSERT_TRUE(p) << c.notes;
        EXPECT_NEAR(p->x, c.u, 1e-3) << c.notes;
        EXPECT_NEAR(p->y, c.v, 1e-3) << c.notes;
    }
    // Design points without the picture's own box cannot be placed.
    EXPECT_FALSE(hintPoint(pictureRow(100, 100, "wound at (528, 406)"), "wound"));
    // A part that is named without any numbers has no place either.
    EXPECT_FALSE(hintPoint(pictureRow(100, 100, "eyes open"), "eyes"));
}

TEST(Hints, BoxesDirectionsAndHeights) {
    auto box = hintBox(pictureRow(180, 250, "casing with a window (x 52..172, y 52..202) through which"), "window");
    ASSERT_TRUE(box);
    EXPECT_NEAR(box->x0, 52 / 180.0f, 1e-4);
    // The higher y in the notes becomes the upper edge: 1 - 202 / 250 = 0.192, and the lower one
    // gives 0.792.
    EXPECT_NEAR(box->y0, 1 - 202 / 250.0f, 1e-4);  // y up in the notes, down in the picture
    EXPECT_NEAR(box->y1, 1 - 52 / 250.0f, 1e-4);
    // The same window reaches x 172, past a picture 100 wide, so no box is returned.
    EXPECT_FALSE(hintBox(pictureRow(100, 100, "window (x 52..172, y 52..202)"), "window"));  // not inside

    struct Direction {
        const char* notes;
        float x, y;
    };
    // Directions have length 1 and y points down, so the top is -1. A corner follows the picture's
    // shape: from the middle of 30x40 it lies 15 across and 20 up, and dividing by the length 25
    // gives 0.6 and -0.8.
    const Direction directions[] = {
        {"bulb at the left end", -1, 0},
        {"felt tip at the top", 0, -1},
        {"blade at the upper right near the anchor", 0.6f, -0.8f},  // the corner of a 3x4 picture
        {"finger to the right (turned -90 it points up)", 1, 0},
        {"nozzle at the lower-left corner", -0.6f, 0.8f},
    };
    for (const Direction& d : directions) {
        auto v = hintDirection(pictureRow(30, 40, d.notes), {"bulb", "tip", "blade", "finger", "nozzle"});
        ASSERT_TRUE(v) << d.notes;
        EXPECT_NEAR(v->x, d.x, 1e-4) << d.notes;
        EXPECT_NEAR(v->y, d.y, 1e-4) << d.notes;
    }
    // The part is named but no side is, so there is no direction.
    EXPECT_FALSE(hintDirection(pictureRow(30, 40, "a blade, shiny"), {"blade"}));
    // Also a share from the top: 0.5 - 16 / 60 is about 0.233.
    EXPECT_NEAR(*hintAboveMiddle(pictureRow(360, 60, "a seam 16 px above the middle")), 0.5f - 16 / 60.0f, 1e-5);
    // The number is the one that follows the given phrase, not the first in the notes.
    EXPECT_EQ(*hintNumber(pictureRow(360, 150, "a slit opening to about 110 px"), "opening to about"), 110);
}

}  // namespace
