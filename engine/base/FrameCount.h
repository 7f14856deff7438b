// The number of the frame running now, counted by the director at the start
// of each frame. Layers that must tell "this frame" from "earlier" (the audio
// engine's stop-all) read it without knowing the director.
#pragma once

#include <cstdint>

namespace engine {

uint64_t currentFrame();
// Called once at the start of every frame.
void beginFrame();

}  // namespace engine
