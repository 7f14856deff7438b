// Every file of the asset manifest loads through the engine's own loaders:
// pictures at their listed size, sheets with every frame, particle files,
// sounds. A file the game asks for and the pack lacks is a bug.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/SdlMixerAudio.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/headless/HeadlessHost.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

using namespace engine;

namespace {

// One data line of the manifest. The line number is kept so that a failure can point at the row;
// of the tab-separated columns, the fourth is not stored and notes is the fifth.
struct Row {
    int line;
    std::string path, size, kind, notes;
};

// Splits the manifest at tabs. Comment and empty lines are skipped but still counted, so Row::line
// is the line's own number in the file, from 1. A manifest that cannot be opened yields no rows,
// which the count in SetUp catches.
std::vector<Row> readManifest() {
    std::ifstream in(STORK_ASSET_MANIFEST);
    std::vector<Row> rows;
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        if (text.empty() || text[0] == '#') continue;
        std::vector<std::string> fields;
        std::stringstream split(text);
        for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
        // Pads short rows with empty fields, since fields[4] is read below even when a row ends
        // early.
        if (fields.size() < 5) fields.resize(5);
        rows.push_back({line, fields[0], fields[1], fields[2], fields[4]});
    }
    return rows;
}

// "frames=apple - %d.png:1-6" in the notes: the frame names of a sheet.
std::vector<std::string> frameNames(const std::string& notes) {
    // With "frames=apple - %d.png:1-6" the pattern starts 7 characters on, after "frames=", and
    // runs to the first colon behind it, giving "apple - %d.png". The loop then yields "apple -
    // 1.png" to "apple - 6.png".
    const size_t at = notes.find("frames=");
    if (at == std::string::npos) return {};
    const size_t colon = notes.find(':', at);
    const std::string pattern = notes.substr(at + 7, colon - at - 7);
    // These defaults make an empty range: if the numbers do not parse, last stays -1 and no name
    // comes back, which the sheet test reports.
    int first = 0, last = -1;
    std::sscanf(notes.c_str() + colon + 1, "%d-%d", &first, &last);
    std::vector<std::string> names;
    for (int i = first; i <= last; ++i) {
        char name[256];
        std::snprintf(name, sizeof name, pattern.c_str(), i);
        names.emplace_back(name);
    }
    return names;
}

class AssetPack : public ::testing::Test {
protected:
    void SetUp() override {
        HeadlessHost::Options options;
        options.assetPaths = {STORK_ASSET_DIR};
        host = std::make_unique<HeadlessHost>(options);
        rows = readManifest();
        // Without this floor an empty or truncated manifest would let the loops below pass with
        // nothing to check.
        ASSERT_GT(rows.size(), 300u) << "manifest " << STORK_ASSET_MANIFEST;
    }
    // Log lines written while f ran.
    template <class F>
    std::vector<std::string> linesDuring(F&& f) {
        // Remembers how long the log was and copies what was added behind it, so f must not
        // shorten the log.
        const size_t before = host->logLines().size();
        f();
        return {host->logLines().begin() + static_cast<std::ptrdiff_t>(before), host->logLines().end()};
    }
    std::unique_ptr<HeadlessHost> host;
    std::vector<Row> rows;
};

TEST_F(AssetPack, EveryPictureLoadsAtItsListedSize) {
    int pictures = 0;
    for (const Row& row : rows) {
        // The picture test takes every kind except these three, so a new kind of row that is no
        // picture must be added here.
        if (row.kind == "sheet" || row.kind == "particle" || row.kind == "sound") continue;
        ++pictures;
        Texture* texture = TextureCache::getInstance()->addImage(row.path);
        // Asserted rather than expected, because the next line reads the texture.
        ASSERT_NE(texture, nullptr) << "line " << row.line << ": " << row.path;
        const std::string size = std::to_string(texture->pixelsWide()) + "x" + std::to_string(texture->pixelsHigh());
        EXPECT_EQ(size, row.size) << "line " << row.line << ": " << row.path;
        // Takes the picture out of the cache again, so that hundreds of them are not held there at
        // once.
        TextureCache::getInstance()->removeTextureForKey(row.path);
    }
    EXPECT_GT(pictures, 300);
}

TEST_F(AssetPack, EverySheetDefinesEveryFrameItsScreensAnimate) {
    for (const Row& row : rows) {
        if (row.kind != "sheet") continue;
        const std::vector<std::string> names = frameNames(row.notes);
        // A sheet row without a frames note would otherwise pass, as the loop over its names would
        // have nothing to do.
        ASSERT_FALSE(names.empty()) << "line " << row.line << " names no frames";
        // The sheet may define more frames than the notes list, but not fewer; the loop below then
        // looks up each listed name.
        EXPECT_GE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(row.path), static_cast<int>(names.size()))
            << row.path;
        for (const std::string& name : names) {
            SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(name);
            ASSERT_NE(frame, nullptr) << row.path << " lacks " << name;
            EXPECT_GT(frame->originalSize().width, 0) << name;
        }
    }
}

TEST_F(AssetPack, EveryParticleFileLoadsWithItsTexture) {
    for (const Row& row : rows) {
        if (row.kind != "particle") continue;
        // The loader is judged by the log: a single line written while the particle file loads
        // fails the row.
        const auto lines = linesDuring([&] { ParticleSystem::create(row.path); });
        EXPECT_TRUE(lines.empty()) << row.path << ": " << (lines.empty() ? "" : lines.front());
    }
}

TEST_F(AssetPack, EverySoundDecodes) {
    SdlMixerAudio audio;
    for (const Row& row : rows) {
        if (row.kind != "sound") continue;
        const auto lines = linesDuring([&] {
            const int id = audio.playEffect(row.path);
            // An id above zero is demanded only where there is an audio device. Without one, the
            // log lines alone decide.
            if (audio.hasDevice()) {
                EXPECT_GT(id, 0) << row.path;
            }
            audio.stopEffect(id);
        });
        EXPECT_TRUE(lines.empty()) << row.path << ": " << (lines.empty() ? "" : lines.front());
    }
}

}  // namespace
