// The star burst of the dress-up and photo screens: a particle system at the
// window's centre, white stars fading to blue, drawn over everything.
#pragma once

namespace engine {
class Node;
class ParticleSystem;
}  // namespace engine

// The photo screen's burst, read ahead by the dress-up screen that leads there.
constexpr const char* kPhotoSparkles = "particles/rainbow magicals.plist";

// Added to layer under name; it bursts at once unless the caller stops it.
// The file is read once a run (KeptParticleFiles.h).
engine::ParticleSystem* addStarBurst(engine::Node* layer, const char* file, const char* name);
