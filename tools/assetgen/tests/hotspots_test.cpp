// The real manifest's pictures against their own hotspots and paint areas: a drawn feature
// stands where the row says a rule looks for it, and a picture over a live control leaves
// it clear.
#include <algorithm>
#include <cmath>
#include <map>

#include <SDL.h>
#include <gtest/gtest.h>

#include "art.h"
#include "manifest.h"
#include "text.h"

namespace {

class Font : public ::testing::Environment {
public:
    void SetUp() override { ASSERT_TRUE(openLabelFont(STORK_LABEL_FONT)); }
    void TearDown() override { closeLabelFont(); }
};
const auto* const kFont = ::testing::AddGlobalTestEnvironment(new Font);

const std::vector<Row>& manifest() {
    static const std::vector<Row> rows = readManifest(ASSETGEN_MANIFEST);
    return rows;
}

const Canvas& picture(const Row& row) {
    static std::map<std::string, Canvas> painted;
    auto it = painted.find(row.path);
    if (it == painted.end()) {
        Canvas c(row.width, row.height);
        paintPicture(c, row);
        it = painted.emplace(row.path, std::move(c)).first;
    }
    return it->second;
}

float alphaAt(const Canvas& c, float x, float y) {
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    if (ix < 0 || iy < 0 || ix >= c.width() || iy >= c.height()) return 0;
    return c.pixel(ix, iy).a;
}

// The share of the rectangle's pixels that are opaque (alpha over 32 of 255).
float opaqueShare(const Canvas& c, Box b) {
    int opaque = 0, all = 0;
    for (int y = static_cast<int>(b.y0); y < static_cast<int>(std::ceil(b.y1)); ++y)
        for (int x = static_cast<int>(b.x0); x < static_cast<int>(std::ceil(b.x1)); ++x, ++all)
            opaque += alphaAt(c, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) > 32 / 255.0f;
    return all ? static_cast<float>(opaque) / static_cast<float>(all) : 0;
}

Box boxOf(const PictureRect& r) { return {r.x, r.y, r.x + r.w, r.y + r.h}; }

std::vector<const Row*> rowsWith(const std::function<bool(const Row&)>& keep) {
    std::vector<const Row*> out;
    for (const Row& row : manifest())
        if (row.family == Family::Picture && keep(row)) out.push_back(&row);
    return out;
}

TEST(Hotspots, PaintAreasLeaveTheRestOfThePictureClear) {
    const auto rows = rowsWith([](const Row& r) { return r.paintArea.has_value(); });
    ASSERT_FALSE(rows.empty());
    for (const Row* row : rows) {
        const Canvas& c = picture(*row);
        const Box area = boxOf(*row->paintArea);
        int stray = 0;
        for (int y = 0; y < c.height(); ++y)
            for (int x = 0; x < c.width(); ++x) {
                const float px = static_cast<float>(x), py = static_cast<float>(y);
                const bool outside = px + 1 < area.x0 || px > area.x1 || py + 1 < area.y0 || py > area.y1;
                stray += outside && c.pixel(x, y).a > 32 / 255.0f;
            }
        EXPECT_EQ(stray, 0) << row->path << " draws over the control beside its paint area";
        EXPECT_GT(opaqueShare(c, area), 0.3f) << row->path << " shows little in its paint area";
    }
}

// Where a blink's eyes are, what each kind of picture must show: the open eyes under the
// lids (a body), openings for them (a head), the lids themselves, or nothing at all (hair and
// face overlays drawn over the lids).
TEST(Hotspots, EveryBlinkHasOpenEyesUnderItsLidsAndNothingOverThem) {
    const auto rows = rowsWith([](const Row& r) { return hotspot(r, "eyes").has_value(); });
    ASSERT_GE(rows.size(), 12u);
    for (const Row* row : rows) {
        const Canvas& c = picture(*row);
        const Box box = boxOf(*hotspot(*row, "eyes"));
        const EyePair eyes = eyesIn(box);
        const bool lids = row->kind == "face" && row->notes.find("eyelids") != std::string::npos;
        for (const Pt e : {eyes.left, eyes.right}) {
            const float a = alphaAt(c, e.x, e.y);
            if (row->kind == "body" || lids) {
                EXPECT_GT(a, 0.99f) << row->path << " has no eye at (" << e.x << ", " << e.y << ")";
            } else if (row->kind == "head") {
                EXPECT_LT(a, 0.05f) << row->path << " covers the eye at (" << e.x << ", " << e.y << ")";
            }
        }
        if (row->kind == "body") {
            const Rgba pupil = c.pixel(static_cast<int>(eyes.left.x), static_cast<int>(eyes.left.y));
            EXPECT_LT(luminance(pupil), 0.3f) << row->path << ": the open eye's pupil is not dark";
        }
        if (row->kind == "hair" || (row->kind == "face" && !lids)) {
            EXPECT_LT(opaqueShare(c, box), 0.02f) << row->path << " is drawn over the blink";
        }
    }
}

// A tool's tip, nozzle or needle, a mask, a mouth, the soles and a bowl's liquid stand on
// what the picture draws, and nothing of a standing figure hangs below its soles.
TEST(Hotspots, EveryFeatureStandsOnWhatThePictureDraws) {
    const std::vector<std::string> roles{"tip", "nozzle", "needle", "mask", "mouth", "soles", "liquid"};
    int features = 0;
    for (const Row& row : manifest()) {
        if (row.family != Family::Picture) continue;
        for (const Hotspot& spot : row.hotspots) {
            if (std::find(roles.begin(), roles.end(), spot.role) == roles.end()) continue;
            ++features;
            const Canvas& c = picture(row);
            const Box box = spot.isPoint() ? Box{spot.x - 2, spot.y - 2, spot.x + 2, spot.y + 2} : boxOf(spot);
            EXPECT_GT(opaqueShare(c, box), 0.2f) << row.path << ": hotspot." << spot.role << " stands on nothing drawn";
            if (spot.role != "soles") continue;
            EXPECT_EQ(opaqueShare(c, {0, box.y1 + 1, static_cast<float>(c.width()), static_cast<float>(c.height())}), 0)
                << row.path << " draws below its soles";
        }
    }
    EXPECT_GT(features, 0);
}

}  // namespace
