// Particle files kept once read: the systems built from one later have what
// the file says and its picture, without reading or decoding it again.
#include <filesystem>

#include "engine/particles/ParticleTestSupport.h"
#include "support/LogCapture.h"

namespace {

using namespace particle_test;
using engine::keepParticleFile;
using engine::keptParticleFile;
using engine::ParticleSystem;
using engine::TextureCache;

using KeptParticleFileTest = ParticleTest;

// As the star bursts have it: the picture is inside the file.
PlistEntries embeddedEmitter(const std::vector<uint8_t>& png) {
    PlistEntries e = steadyEmitter();
    e.numbers["angle"] = 90;
    e.numbers["sourcePositionx"] = 160;
    e.numbers["blendFuncDestination"] = 1;
    e.strings["textureFileName"] = "nowhere.png";
    e.strings["textureImageData"] = engine::base64Encode(engine::gzip(png));
    return e;
}

TEST_F(KeptParticleFileTest, SystemsBuiltFromAKeptFileHaveItsSettingsAndPictureWithoutReadingIt) {
    writeFile(assets.str() + "fx/kept.plist", plistText(embeddedEmitter(pngBytes(6, 6, scratch.str() + "6.png"))));
    keepParticleFile("fx/kept.plist");
    std::filesystem::remove(assets.str() + "fx/kept.plist");
    // What a screen switch does to the pictures nobody holds.
    TextureCache::getInstance()->removeUnusedTextures();

    LogCapture log;
    ParticleSystem* system = ParticleSystem::create("fx/kept.plist");
    EXPECT_EQ(log.countContaining("fx/kept.plist"), 0u) << "not read again";
    EXPECT_FLOAT_EQ(system->getSettings().angle, 90);
    EXPECT_FLOAT_EQ(system->getSettings().emissionRate, 120);
    EXPECT_EQ(system->getPosition().x, 160);
    EXPECT_TRUE(system->isBlendAdditive());
    ASSERT_NE(system->getTexture(), nullptr) << "the picture outlives the switch";
    EXPECT_EQ(system->getTexture()->pixelsWide(), 6);
    run(system);
    tick(2);
    EXPECT_FALSE(drawFrame().empty());

    engine::forgetKeptParticleFiles();
    EXPECT_EQ(ParticleSystem::create("fx/kept.plist")->getTexture(), nullptr) << "forgotten, it is read again";
}

// Kept ahead one a call, in the order given, and only once there is a
// renderer for the picture.
TEST_F(KeptParticleFileTest, FilesKeptAheadAreKeptOneACallOnceThereIsARenderer) {
    const std::vector<uint8_t> png = pngBytes(6, 6, scratch.str() + "6.png");
    writeFile(assets.str() + "fx/a.plist", plistText(embeddedEmitter(png)));
    writeFile(assets.str() + "fx/b.plist", plistText(embeddedEmitter(png)));
    engine::keepParticleFilesAhead({"fx/a.plist", "fx/b.plist"});
    engine::Renderer* renderer = TextureCache::getInstance()->renderer();
    TextureCache::getInstance()->setRenderer(nullptr);
    EXPECT_FALSE(engine::keepNextParticleFileAhead()) << "no renderer yet";
    TextureCache::getInstance()->setRenderer(renderer);

    EXPECT_TRUE(engine::keepNextParticleFileAhead());
    EXPECT_NE(keptParticleFile("fx/a.plist"), nullptr);
    EXPECT_EQ(keptParticleFile("fx/b.plist"), nullptr) << "one a call";
    EXPECT_TRUE(engine::keepNextParticleFileAhead());
    EXPECT_NE(keptParticleFile("fx/b.plist"), nullptr);
    EXPECT_FALSE(engine::keepNextParticleFileAhead()) << "none left";
    engine::forgetKeptParticleFiles();
}

// Kept, they would hide the file's problems from the systems built later,
// and a file mended on disk would not be read.
TEST_F(KeptParticleFileTest, AFileOrPictureThatCannotBeHadIsNotKept) {
    struct Case {
        const char* name;
        std::string text;  // empty: no file
    };
    PlistEntries noPicture = steadyEmitter();
    noPicture.strings["textureFileName"] = "missing.png";
    const Case cases[] = {{"missing", ""}, {"not a property list", "not xml"}, {"no picture", plistText(noPicture)}};
    const std::string mended = plistText(embeddedEmitter(pngBytes(6, 6, scratch.str() + "6.png")));
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = "fx/bad" + std::to_string(index++) + ".plist";
        if (!c.text.empty()) writeFile(assets.str() + path, c.text);
        keepParticleFile(path);
        EXPECT_EQ(keptParticleFile(path), nullptr);
        writeFile(assets.str() + path, mended);
        ParticleSystem* system = ParticleSystem::create(path);
        ASSERT_NE(system->getTexture(), nullptr);
        EXPECT_EQ(system->getTexture()->pixelsWide(), 6);
    }
}

}  // namespace
