/*
 * Gives a particle file's system a fixed place, scale and colours on a layer.
 */
#include "screens/dressup/StarBurst.h"

#include "engine/particles/KeptParticleFiles.h"
#include "engine/particles/ParticleSystem.h"

using namespace engine;

ParticleSystem* addStarBurst(Node* layer, const char* file, const char* name) {
    keepParticleFile(file);
    ParticleSystem* burst = ParticleSystem::create(file);
    burst->setName(name);
    // Fixed points, the middle of a 640 by 960 window.
    burst->setPosition(320, 480);
    burst->setScale(0.9f);
    burst->setStartColor({1, 1, 1, 1});
    burst->setEndColor({0, 0, 1, 1});
    layer->addChild(burst, 20);
    return burst;
}
