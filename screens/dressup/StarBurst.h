// The star burst of the dress-up and photo screens: a particle system at the
// window's centre, white stars fading to blue, drawn over everything.
#pragma once

namespace engine {
class Node;
class ParticleSystem;
}  // namespace engine

// Added to layer under name; it bursts at once unless the caller stops it.
engine::ParticleSystem* addStarBurst(engine::Node* layer, const char* file, const char* name);
