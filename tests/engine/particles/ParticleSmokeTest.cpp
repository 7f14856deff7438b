// The ready-made smoke: its own puff picture, and the puff the germ screen
// makes of it (grey to black, rising, a half-second burst on reset).
#include "engine/particles/ParticleSmoke.h"
#include "engine/particles/ParticleTestSupport.h"

namespace {

using namespace particle_test;
using engine::ParticleSmoke;

using ParticleSmokeTest = ParticleTest;

TEST_F(ParticleSmokeTest, IsASoftGreyPuffWithAPictureMadeInCode) {
    ParticleSmoke* smoke = ParticleSmoke::create();
    EXPECT_STREQ(smoke->kind(), "ParticleSmoke");
    EXPECT_FALSE(smoke->isBlendAdditive());
    ASSERT_NE(smoke->getTexture(), nullptr);
    EXPECT_EQ(smoke->getTexture(), engine::TextureCache::getInstance()->textureForKey(ParticleSmoke::kPuffTextureKey));
    EXPECT_EQ(ParticleSmoke::create()->getTexture(), smoke->getTexture());  // made once

    const engine::Image& puff = renderer.textures.at(smoke->getTexture()->id());
    ASSERT_EQ(puff.width, 32);
    ASSERT_EQ(puff.height, 32);
    auto alphaAt = [&](int x, int y) { return puff.rgba[(static_cast<size_t>(y) * 32 + x) * 4 + 3]; };
    EXPECT_GT(alphaAt(16, 16), 240);
    EXPECT_GT(alphaAt(16, 8), alphaAt(16, 2));  // soft towards the rim
    EXPECT_EQ(alphaAt(0, 0), 0);
    EXPECT_EQ(alphaAt(31, 16), 0);
    EXPECT_EQ(puff.rgba[(16 * 32 + 16) * 4], 255);  // white, so the particle colour tints it
}

TEST_F(ParticleSmokeTest, ThePuffAtAKilledGermRisesAndEndsSoonAfterItsHalfSecond) {
    ParticleSmoke* smoke = ParticleSmoke::create();
    smoke->setLife(0.5f);
    smoke->setDuration(0.5f);
    const float grey = 166.0f / 255;
    smoke->setStartColor({grey, grey, grey, 1});
    smoke->setEndColor({0, 0, 0, 1});
    smoke->setGravity({0, 100});
    smoke->setEmissionRate(250);
    smoke->stopSystem();
    run(smoke);
    tick(10);
    EXPECT_EQ(smoke->getParticleCount(), 0u);

    smoke->setPosition(200, 300);
    smoke->resetSystem();
    tick(30);
    const std::vector<RecordedQuad> quads = drawFrame();
    // 125 emitted in 0.5 s; the smoke's life variance has taken some already.
    EXPECT_GT(quads.size(), 50u);
    EXPECT_LE(quads.size(), 125u);
    float rise = 0;
    for (const RecordedQuad& q : quads) rise += (960 - (q.vertices[0].y + q.vertices[2].y) / 2) - 300;
    EXPECT_GT(rise / static_cast<float>(quads.size()), 5);
    EXPECT_FALSE(smoke->isActive());

    tick(61);  // the longest life: 0.5 s and the smoke's variance of 0.5 s
    EXPECT_EQ(smoke->getParticleCount(), 0u);
}

}  // namespace
