// Reading particle files: the editors' settings, where the texture comes
// from, and files that are missing, broken or hostile.
#include <cmath>

#include <zlib.h>

#include "engine/particles/ParticleTestSupport.h"
#include "support/HostilePictures.h"

namespace {

using namespace particle_test;
using engine::EmitterMode;
using engine::ParticleSettings;
using engine::ParticleSystem;
using engine::Vec2;

using ParticleFileTest = ParticleTest;

// Keys the loop leaves alone keep steadyEmitter's values, so the checks for 1000 particles, a rate
// of 120, a life of 10 and a start size of 10 depend on that helper. Changing its defaults breaks
// them here and in the tables below.
TEST_F(ParticleFileTest, ReadsTheEditorsGravitySettings) {
    PlistEntries e = steadyEmitter();
    for (const auto& [key, value] : std::map<std::string, double>{
             {"emitterType", 0}, {"duration", 0.3}, {"particleLifespanVariance", 0.6}, {"angle", 90}, {"angleVariance", 30}, {"gravityx", 5}, {"gravityy", -220}, {"sourcePositionx", 160}, {"sourcePositiony", 240}, {"sourcePositionVariancex", 24}, {"sourcePositionVariancey", 12}, {"speed", 320}, {"speedVariance", 140}, {"blendFuncDestination", 1}, {"startColorRed", 0.75}, {"startColorVarianceRed", 0.5}, {"finishColorAlpha", 0}, {"finishParticleSize", 6}, {"finishParticleSizeVariance", 4}, {"radialAcceleration", -60}, {"tangentialAccelVariance", 80}, {"rotationStart", 45}, {"rotationEndVariance", 180}})
        e.numbers[key] = value;
    ParticleSystem* system = make("full", e);
    const ParticleSettings& s = system->getSettings();

    EXPECT_EQ(s.mode, EmitterMode::Gravity);
    EXPECT_EQ(s.totalParticles, 1000);
    EXPECT_FLOAT_EQ(s.duration, 0.3f);
    EXPECT_FLOAT_EQ(s.emissionRate, 120);
    EXPECT_FLOAT_EQ(s.life, 10);
    EXPECT_FLOAT_EQ(s.lifeVar, 0.6f);
    EXPECT_FLOAT_EQ(s.angle, 90);
    EXPECT_FLOAT_EQ(s.angleVar, 30);
    EXPECT_EQ(s.gravity, Vec2(5, -220));
    EXPECT_EQ(s.posVar, Vec2(24, 12));
    EXPECT_FLOAT_EQ(s.speed, 320);
    EXPECT_FLOAT_EQ(s.speedVar, 140);
    EXPECT_FLOAT_EQ(s.startColor.r, 0.75f);
    EXPECT_FLOAT_EQ(s.startColorVar.r, 0.5f);
    EXPECT_FLOAT_EQ(s.endColor.a, 0);
    EXPECT_FLOAT_EQ(s.startSize, 10);
    EXPECT_FLOAT_EQ(s.endSize, 6);
    EXPECT_FLOAT_EQ(s.endSizeVar, 4);
    EXPECT_FLOAT_EQ(s.radialAccel, -60);
    EXPECT_FLOAT_EQ(s.tangentialAccelVar, 80);
    EXPECT_FLOAT_EQ(s.startSpin, 45);
    EXPECT_FLOAT_EQ(s.endSpinVar, 180);
    // The editor's emission point is where the system starts; screens move it.
    EXPECT_EQ(system->getPosition(), Vec2(160, 240));
    EXPECT_TRUE(system->isBlendAdditive());
    // An ASSERT because the next line dereferences the texture. The width 8 is also what the
    // texture table below expects when the picture comes from dotPng.
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->pixelsWide(), 8);
}

// Each case is steadyEmitter with a few keys set and others removed, and the four expected columns
// are checked every time. A column the case doesn't touch therefore shows the plain file's value:
// rate 120, total 1000, duration -1, not additive.
TEST_F(ParticleFileTest, FillsInAndClampsWhatTheFileLeavesOpen) {
    struct Case {
        const char* name;
        std::map<std::string, double> set;
        std::vector<std::string> drop;
        float rate;
        int total;
        float duration;
        bool additive;
    };
    // A missing rate is worked out as count over life, 300 / 0.5 = 600, and is 0 when the life is
    // 0, where the division has no answer. Counts are held between 0 and kMaxParticles: -5 becomes
    // 0, and 1e30, far beyond an int, becomes the maximum.
    const Case cases[] = {
        {"rate from count and life",
         {{"maxParticles", 300}, {"particleLifespan", 0.5}},
         {"emissionRate"},
         600,
         300,
         -1,
         false},
        {"no life, no rate", {{"particleLifespan", 0}}, {"emissionRate"}, 0, 1000, -1, false},
        {"no duration is forever", {}, {"duration"}, 120, 1000, -1, false},
        {"absurd count", {{"maxParticles", 1e30}}, {}, 120, ParticleSettings::kMaxParticles, -1, false},
        {"negative count", {{"maxParticles", -5}}, {}, 120, 0, -1, false},
        {"additive blend", {{"blendFuncDestination", 1}}, {}, 120, 1000, -1, true},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlistEntries e = steadyEmitter();
        for (const auto& [key, value] : c.set) e.numbers[key] = value;
        for (const std::string& key : c.drop) e.numbers.erase(key);
        // The index gives each case a file name of its own, so no case can meet a file, or
        // anything remembered by path, from the case before.
        ParticleSystem* system = make("open" + std::to_string(index++), e);
        const ParticleSettings& s = system->getSettings();
        EXPECT_FLOAT_EQ(s.emissionRate, c.rate);
        EXPECT_EQ(s.totalParticles, c.total);
        EXPECT_FLOAT_EQ(s.duration, c.duration);
        EXPECT_EQ(system->isBlendAdditive(), c.additive);
    }
}

// Reals a property list holds as doubles that no float can: each setting keeps
// its fallback, and a life of a few denormals gives a finite rate.
TEST_F(ParticleFileTest, NumbersBeyondAFloatReadAsTheirFallback) {
    // The largest float is about 3.4e38, so 1e300 and -1e39 don't fit, one on each side of zero. A
    // life of 1e-44 does fit, as a denormal, but 1000 particles over it would be 1e47 a second,
    // infinity as a float. The last two checks want a rate that is finite and still huge, so
    // falling back to 0 would fail too.
    PlistEntries e = steadyEmitter();
    e.numbers["gravityx"] = 1e300;
    e.numbers["speed"] = -1e39;
    e.numbers["duration"] = 1e300;
    e.numbers["particleLifespan"] = 1e-44;
    e.numbers.erase("emissionRate");
    const ParticleSettings& s = make("beyond", e)->getSettings();
    EXPECT_EQ(s.gravity.x, 0);
    EXPECT_EQ(s.speed, 0);
    EXPECT_EQ(s.duration, -1);
    EXPECT_TRUE(std::isfinite(s.emissionRate)) << s.emissionRate;
    EXPECT_GT(s.emissionRate, 1e30f);
}

std::string zlibOf(const std::vector<uint8_t>& bytes) {
    // compressBound gives the worst case, so the buffer has room even for bytes that don't shrink.
    // compress then overwrites size with the length it really used, and the resize cuts the unused
    // zero bytes off the end.
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string out(size, '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &size, bytes.data(), static_cast<uLong>(bytes.size()));
    out.resize(size);
    return out;
}

// The braces copy the characters into the byte vector that base64Encode takes, so zlibOf's string
// and gzip's vector can both be passed in the table below.
std::string base64Of(const std::string& bytes) { return engine::base64Encode({bytes.begin(), bytes.end()}); }
std::string base64Of(const std::vector<uint8_t>& bytes) { return engine::base64Encode(bytes); }

// The two sources have different widths so that the result tells which one was used: 8 is the file
// beside the plist, 6 the embedded picture, and 0 stands for no texture at all.
TEST_F(ParticleFileTest, TakesTheTextureFileWhenItLoadsElseTheEmbeddedPicture) {
    const std::vector<uint8_t> picture = pngBytes(6, 6, scratch.str() + "embedded.png");
    const std::string gzipped = base64Of(engine::gzip(picture));
    enum class File { None,
                      Good,
                      Broken };
    struct Case {
        const char* name;
        File file;
        std::string embedded;  // empty: no textureImageData key
        int width;             // 0: no texture
        std::string textureName = {};
    };
    // The embedded data goes through base64, then decompression, then picture decoding, and the
    // three "embedded is not" cases each break one of those stages while the earlier ones still
    // succeed. The broken file case shows that a file which exists but can't be decoded counts
    // like a missing one.
    const Case cases[] = {
        {"file only", File::Good, "", 8},
        {"gzip embedded, no file", File::None, gzipped, 6},
        {"zlib embedded, no file", File::None, base64Of(zlibOf(picture)), 6},
        {"file wins over embedded", File::Good, gzipped, 8},
        {"broken file, embedded", File::Broken, gzipped, 6},
        {"neither", File::None, "", 0},
        {"embedded is not base64", File::None, "@@not base64@@", 0},
        {"embedded is not compressed", File::None, base64Of(picture), 0},
        {"embedded is not a picture", File::None, base64Of(engine::gzip({'n', 'o', 'p', 'e'})), 0},
        {"absolute name is not read", File::None, "", 0, assets.str() + "fx/dot.png"},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string stem = "tex" + std::to_string(index++);
        PlistEntries e = steadyEmitter();
        // The name is relative to the plist's folder: the third case names tex2.png, which would
        // be looked for as fx/tex2.png. That is why the good and broken pictures are written under
        // fx/.
        e.strings["textureFileName"] = c.textureName.empty() ? stem + ".png" : c.textureName;
        if (!c.embedded.empty()) e.strings["textureImageData"] = c.embedded;
        if (c.file == File::Good) writeFile(assets.str() + "fx/" + stem + ".png", dotPng());
        if (c.file == File::Broken) writeFile(assets.str() + "fx/" + stem + ".png", "not a picture");

        // Started after the files are written and just before the system is built, so what it
        // counts comes from loading this case.
        LogCapture log;
        ParticleSystem* system = make(stem, e);
        if (c.width == 0) {
            EXPECT_EQ(system->getTexture(), nullptr);
            // A system without a picture has to say so, naming its plist, or the cause of an
            // invisible effect could not be found.
            EXPECT_GE(log.countContaining("fx/" + stem + ".plist"), 1u);
        } else {
            ASSERT_NE(system->getTexture(), nullptr);
            EXPECT_EQ(system->getTexture()->pixelsWide(), c.width);
        }
    }
}

// The picture inside a particle file keeps the budget of every picture, and
// a broken one is told once however many screens build the system.
TEST_F(ParticleFileTest, AnEmbeddedTextureOverTheBudgetIsRefusedOnceARun) {
    // The header claims about 4.3 billion pixels, some 17 GB at four bytes each. The named texture
    // file doesn't exist, so the loader has to turn to this embedded picture.
    PlistEntries e = steadyEmitter();
    e.strings["textureFileName"] = "nowhere.png";
    e.strings["textureImageData"] = base64Of(engine::gzip(hostile::pngClaiming(65535, 65535)));
    LogCapture log;
    // Has to exist before the first build, since it watches SDL's allocations. Staying under 1 MiB
    // shows that the size is refused from the header, before a pixel buffer is asked for.
    hostile::LargestSdlAllocation allocations;
    EXPECT_EQ(make("huge", e)->getTexture(), nullptr);
    // With the build above this makes five from one file. Each comes back without a texture, yet
    // the log may name the file just once, and that message has to give the size as the reason.
    for (int build = 0; build < 4; ++build) EXPECT_EQ(ParticleSystem::create("fx/huge.plist")->getTexture(), nullptr);
    EXPECT_LT(allocations.bytes(), 1u << 20);
    ASSERT_EQ(log.countContaining("fx/huge.plist"), 1u);
    EXPECT_EQ(log.countContaining("65535 x 65535 pixels, more than the 4096"), 1u);
}

TEST_F(ParticleFileTest, AMissingBrokenOrHostileFileGivesASystemThatDrawsNothing) {
    struct Case {
        const char* name;
        std::string text;  // empty: no file at all
    };
    PlistEntries hostile = steadyEmitter();
    // Unlike 1e300, the value 1e30 fits a float, so these numbers don't turn into fallbacks on
    // reading and the system has to cope with them as they are.
    for (const char* key : {"maxParticles", "emissionRate", "particleLifespan", "startParticleSize", "speed"})
        hostile.numbers[key] = 1e30;
    // One step up from fx/ is the assets folder and the second step leaves it, so this name points
    // outside the assets.
    hostile.strings["textureFileName"] = "../../outside.png";
    hostile.strings["duration"] = "nan";
    const Case cases[] = {
        {"missing", ""},
        {"not xml", "this is not a property list"},
        {"truncated", plistText(steadyEmitter()).substr(0, 120)},
        {"array root", "<plist version=\"1.0\"><array><real>1</real></array></plist>"},
        {"hostile numbers and names", plistText(hostile)},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = "fx/bad" + std::to_string(index++) + ".plist";
        if (!c.text.empty()) writeFile(assets.str() + path, c.text);
        LogCapture log;
        // A bad file still gives a usable object and not null, so callers can add it to a scene
        // and tick it without a check of their own.
        ParticleSystem* system = ParticleSystem::create(path);
        ASSERT_NE(system, nullptr);
        EXPECT_STREQ(system->kind(), "ParticleSystem");
        EXPECT_GE(log.countContaining(path), 1u);

        run(system);
        tick(10);
        // The bound matters for the hostile numbers, where a rate of 1e30 runs for ten ticks.
        // Particles may be alive in a system here, but the frame must still hold no quads.
        EXPECT_LE(system->getParticleCount(), static_cast<size_t>(ParticleSettings::kMaxParticles));
        EXPECT_TRUE(drawFrame().empty());
    }
}

}  // namespace
