// A particle system ticking in the running scene: emission, duration, life,
// stop and reset, where the particles are drawn, and its own randomness.
#include <cmath>
#include <cstdlib>

#include "engine/particles/ParticleTestSupport.h"

namespace {

using namespace particle_test;
using engine::BlendMode;
using engine::ParticleSystem;
using engine::Vec2;

using ParticleSystemTest = ParticleTest;

// Where a recorded quad's centre is, in design points.
Vec2 centreOf(const RecordedQuad& q) {
    // Each corner adds a quarter of itself, which gives the mean. Recorded y runs down from the
    // top of a 960-high picture while design points run up, hence 960 - y: corners at y 755, 755,
    // 765 and 765 count as 205, 205, 195 and 195, a centre of 200.
    float x = 0, y = 0;
    for (const auto& v : q.vertices) {
        x += v.x / 4;
        y += (960 - v.y) / 4;
    }
    return {x, y};
}

// Sixty ticks make one second, so a rate of 120 gives 120 particles after 60 frames and 60 after
// 30. The tolerance of 1 leaves room for rounding in the summed frame times. The last case would
// emit 600 but is capped at 50, which has to be met exactly.
TEST_F(ParticleSystemTest, EmitsAtItsRateUpToItsTotal) {
    struct Case {
        float rate;
        double total;
        int frames;
        size_t expected, tolerance;
    };
    const Case cases[] = {
        {120, 1000, 60, 120, 1}, {120, 1000, 30, 60, 1}, {250, 1000, 60, 250, 1}, {600, 50, 60, 50, 0}};
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(index);
        PlistEntries e = steadyEmitter();
        e.numbers["emissionRate"] = c.rate;
        e.numbers["maxParticles"] = c.total;
        ParticleSystem* system = make("rate" + std::to_string(index++), e);
        run(system);
        tick(c.frames);
        EXPECT_NEAR(static_cast<double>(system->getParticleCount()), static_cast<double>(c.expected),
                    static_cast<double>(c.tolerance));
        // Reaching the total doesn't end the system: it stays active, so it can emit again when
        // particles die.
        EXPECT_TRUE(system->isActive());
    }
}

TEST_F(ParticleSystemTest, DurationEndsEmissionAndLifeEndsParticles) {
    PlistEntries e = steadyEmitter();
    e.numbers["duration"] = 0.5;
    ParticleSystem* timed = make("timed", e);
    run(timed);
    // A full second, twice the duration. Emission stops after 0.5 s at 120 a second, so 60
    // particles remain.
    tick(60);
    EXPECT_FALSE(timed->isActive());
    EXPECT_NEAR(static_cast<double>(timed->getParticleCount()), 60, 1);
    const size_t afterEmission = timed->getParticleCount();
    // Another second changes nothing, because these particles live for 10 s: the end of emission
    // must not take live particles with it.
    tick(60);
    EXPECT_EQ(timed->getParticleCount(), afterEmission);

    // Starting again from steadyEmitter drops the 0.5 s duration, without which the short-lived
    // system would stop emitting before its steady state is measured.
    e = steadyEmitter();
    e.numbers["particleLifespan"] = 0.25;
    ParticleSystem* shortLived = make("short", e);
    run(shortLived);
    tick(120);
    // Steady state: a quarter of a second's worth of particles.
    EXPECT_NEAR(static_cast<double>(shortLived->getParticleCount()), 30, 2);

    // A life of 0 (the screens set it) lets nothing live past its first tick.
    shortLived->setLife(0);
    tick(1);
    // The new life applies to particles born from now on, while older ones keep theirs. In this
    // tick about two old ones die and the two newborn don't survive it, so 30 becomes 28. Thirty
    // more ticks, 0.5 s, outlast the 0.25 s the old ones had.
    EXPECT_NEAR(static_cast<double>(shortLived->getParticleCount()), 28, 2);
    tick(30);
    EXPECT_EQ(shortLived->getParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, StopLetsTheLiveParticlesFinish) {
    PlistEntries e = steadyEmitter();
    e.numbers["particleLifespan"] = 0.5;
    ParticleSystem* system = make("stop", e);
    run(system);
    // Twenty ticks are a third of a second, less than the life of 0.5 s, so nothing has died yet
    // and the count is simply what was emitted.
    tick(20);
    const size_t live = system->getParticleCount();
    ASSERT_GT(live, 0u);

    system->stopSystem();
    EXPECT_FALSE(system->isActive());
    EXPECT_EQ(system->getParticleCount(), live);
    tick(5);
    EXPECT_EQ(system->getParticleCount(), live);  // nobody dies before 0.5 s, nobody is born
    // The youngest particle was born by tick 20 and is now 31 ticks old, about 0.52 s, just past
    // its life. At the check before, the oldest was 25 ticks old, about 0.42 s.
    tick(26);
    EXPECT_EQ(system->getParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, ResetClearsAndEmitsForItsDurationAgain) {
    // The screens' burst: built, stopped at once, reset when a step succeeds.
    PlistEntries e = steadyEmitter();
    e.numbers["duration"] = 0.25;
    ParticleSystem* system = make("burst", e);
    // Stopped before it enters the scene, so the 30 ticks that follow emit nothing.
    system->stopSystem();
    run(system);
    tick(30);
    EXPECT_EQ(system->getParticleCount(), 0u);

    // The second pass gives the checks their force: about 30 particles of the first burst are
    // still alive then, with a life of 10 s, and the reset has to remove them and start the
    // duration afresh. Each burst emits 120 x 0.25 = 30.
    for (int burst = 0; burst < 2; ++burst) {
        SCOPED_TRACE(burst);
        system->resetSystem();
        EXPECT_TRUE(system->isActive());
        EXPECT_EQ(system->getParticleCount(), 0u);  // earlier particles are gone at once
        tick(60);
        EXPECT_FALSE(system->isActive());
        EXPECT_NEAR(static_cast<double>(system->getParticleCount()), 30, 1);
    }
}

TEST_F(ParticleSystemTest, TicksOnlyWhileInTheRunningScene) {
    ParticleSystem* idle = make("idle", steadyEmitter());
    engine::Scene* notRunning = engine::Scene::create();
    notRunning->addChild(idle);
    // Drives the scheduler directly for one second, so a system that ticked merely because it
    // exists or has a parent would emit about 120 particles here.
    for (int i = 0; i < 60; ++i) engine::Director::getInstance()->getScheduler().update(kFrame);
    EXPECT_EQ(idle->getParticleCount(), 0u);

    ParticleSystem* leaving = make("leaving", steadyEmitter());
    run(leaving);
    tick(10);
    const size_t live = leaving->getParticleCount();
    EXPECT_NEAR(static_cast<double>(live), 20, 1);
    // Leaving the parent gives up the parent's hold on the system. This one keeps it alive for the
    // count read after the ticks, and the release at the end pairs with it.
    leaving->retain();
    leaving->removeFromParent();
    tick(30);
    EXPECT_EQ(leaving->getParticleCount(), live);
    leaving->release();
}

// One motionless particle a tick (at most `count` alive) at (100, 200).
PlistEntries singleFile(double count) {
    // At 60 a second and 60 ticks a second each tick emits one. With a count of 1 the first
    // particle blocks later ones for as long as it lives, so a frame drawn a second later still
    // shows that same particle.
    PlistEntries e = steadyEmitter();
    e.numbers["emissionRate"] = 60;
    e.numbers["maxParticles"] = count;
    return e;
}

TEST_F(ParticleSystemTest, DrawsTintedQuadsWhereTheParticlesWereEmitted) {
    PlistEntries e = singleFile(10);
    e.numbers["blendFuncDestination"] = 1;
    // Start and finish are set alike so that the tint doesn't drift with age. A green of 0.5 is
    // 127.5 of 255 and is expected as 128.
    e.numbers["startColorGreen"] = e.numbers["finishColorGreen"] = 0.5;
    e.numbers["startColorBlue"] = e.numbers["finishColorBlue"] = 0;
    ParticleSystem* system = make("drawn", e);
    system->setPosition(100, 200);
    run(system);
    tick(1);

    const std::vector<RecordedQuad> quads = drawFrame();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].texture, system->getTexture()->id());
    EXPECT_EQ(quads[0].blend, BlendMode::Additive);
    // Top-left, top-right, bottom-right, bottom-left of a 10-point square; pixels from the top.
    const float expected[4][4] = {{95, 755, 0, 0}, {105, 755, 1, 0}, {105, 765, 1, 1}, {95, 765, 0, 1}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const engine::QuadVertex& v = quads[0].vertices[i];
        EXPECT_NEAR(v.x, expected[i][0], 1e-3);
        EXPECT_NEAR(v.y, expected[i][1], 1e-3);
        EXPECT_EQ(v.u, expected[i][2]);
        EXPECT_EQ(v.v, expected[i][3]);
        EXPECT_EQ(v.color, (engine::Color4B{255, 128, 0, 255}));
    }

    // Free particles: moving the system leaves the old one where it was.
    system->setPosition(300, 300);
    // The second particle is born at the new position. Quads come in order of birth here, so
    // moved[0] is the older one.
    tick(1);
    const std::vector<RecordedQuad> moved = drawFrame();
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_NEAR(centreOf(moved[0]).x, 100, 1e-3);
    EXPECT_NEAR(centreOf(moved[0]).y, 200, 1e-3);
    EXPECT_NEAR(centreOf(moved[1]).x, 300, 1e-3);
    EXPECT_NEAR(centreOf(moved[1]).y, 300, 1e-3);
}

TEST_F(ParticleSystemTest, TheSystemsScaleAndTheParticlesSpinShapeTheQuads) {
    PlistEntries e = singleFile(1);
    e.numbers["rotationStart"] = e.numbers["rotationEnd"] = 90;
    ParticleSystem* system = make("spun", e);
    system->setPosition(100, 200);
    system->setScale(2);
    run(system);
    tick(1);
    const std::vector<RecordedQuad> quads = drawFrame();
    ASSERT_EQ(quads.size(), 1u);
    // 20 points wide; a quarter turn clockwise puts the picture's top-left at the top right.
    const float expected[4][2] = {{110, 750}, {110, 770}, {90, 770}, {90, 750}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(quads[0].vertices[i].x, expected[i][0], 1e-3);
        EXPECT_NEAR(quads[0].vertices[i].y, expected[i][1], 1e-3);
    }
}

TEST_F(ParticleSystemTest, ParticlesMoveBySpeedGravityAndRadius) {
    struct Case {
        const char* name;
        std::map<std::string, double> set;
        Vec2 after1s;  // offset of the first particle from the emission point
        float tolerance;
    };
    // Gravity gives 61 and not the 60 of the exact formula, because each tick adds to the speed
    // before it moves the particle: the speed grows by 2 a tick, and the sum of 2k / 60 for k from
    // 1 to 60 is 61. In the radius case, 1 s of the 2 s life halves 100 to 50, and the quarter
    // turn puts the particle straight above the emission point.
    const Case cases[] = {
        {"speed up", {{"angle", 90}, {"speed", 60}}, {0, 60}, 0.01f},
        {"speed right", {{"angle", 0}, {"speed", 60}}, {60, 0}, 0.01f},
        {"gravity", {{"gravityy", 120}}, {0, 61}, 0.05f},
        // Radius 100 shrinking to 0 over 2 s while turning 90 degrees a second.
        {"radius", {{"emitterType", 1}, {"maxRadius", 100}, {"minRadius", 0}, {"rotatePerSecond", 90}, {"particleLifespan", 2}}, {0, 50}, 0.05f},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlistEntries e = singleFile(1);
        for (const auto& [key, value] : c.set) e.numbers[key] = value;
        ParticleSystem* system = make("moving" + std::to_string(index++), e);
        system->setPosition(100, 200);
        run(system);
        tick(60);
        const std::vector<RecordedQuad> quads = drawFrame();
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_NEAR(centreOf(quads[0]).x, 100 + c.after1s.x, c.tolerance);
        EXPECT_NEAR(centreOf(quads[0]).y, 200 + c.after1s.y, c.tolerance);
    }
}

TEST_F(ParticleSystemTest, RepeatsExactlyAndLeavesTheGamesRandomSequenceAlone) {
    PlistEntries e = steadyEmitter();
    for (const char* key : {"angleVariance", "speedVariance", "particleLifespanVariance", "startParticleSizeVariance",
                            "sourcePositionVariancex", "rotationStartVariance"})
        e.numbers[key] = 40;
    e.numbers["speed"] = 50;
    e.numbers["particleLifespan"] = 1;

    // Notes the first two numbers that follow seed 7, then seeds again so the sequence starts
    // over. If a particle system drew from lrand48 during the two runs, the checks at the end
    // would meet later numbers.
    srand48(7);
    const long first = lrand48(), second = lrand48();
    srand48(7);

    auto quadsOfARun = [&](const std::string& name) {
        ParticleSystem* system = make(name, e);
        system->setPosition(320, 480);
        run(system);
        tick(30);
        return drawFrame();
    };
    const std::vector<RecordedQuad> a = quadsOfARun("same");
    const std::vector<RecordedQuad> b = quadsOfARun("same");
    // Thirty ticks emit about 60 particles, but a life of 1 varied by 40 can come out at or below
    // zero, so far fewer may be left to draw. The size check below has to be an ASSERT too, as the
    // loop indexes b by a's length.
    ASSERT_GT(a.size(), 20u);
    ASSERT_EQ(a.size(), b.size());
    bool allSame = true, spread = false;
    for (size_t i = 0; i < a.size(); ++i)
        for (int k = 0; k < 4; ++k) {
            // Compared with ==, not within a tolerance, since both runs have to make the same
            // draws and the same arithmetic. The second flag keeps this from passing emptily: with
            // the variances ignored, the runs would match but the particles would not be spread
            // out.
            allSame = allSame && a[i].vertices[k].x == b[i].vertices[k].x && a[i].vertices[k].y == b[i].vertices[k].y;
            spread = spread || a[i].vertices[k].x != a[0].vertices[k].x;
        }
    EXPECT_TRUE(allSame);
    EXPECT_TRUE(spread);

    EXPECT_EQ(lrand48(), first);
    EXPECT_EQ(lrand48(), second);
}

}  // namespace
