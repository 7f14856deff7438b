// The engine's ready-made smoke: a slow-rising stream of large, soft grey
// puffs, drawn with a puff picture made in code, so it needs no asset.
#pragma once

#include "engine/particles/ParticleSystem.h"

namespace engine {

class ParticleSmoke : public ParticleSystem {
public:
    // Cache key of the puff picture.
    static constexpr const char* kPuffTextureKey = "engine/smoke-puff";

    static ParticleSmoke* create();
    const char* kind() const override { return "ParticleSmoke"; }

private:
    ParticleSmoke();
};

}  // namespace engine
