/*
 * Counts frames up from zero in one process-wide number, unlocked.
 */
#include "engine/base/FrameCount.h"

namespace engine {
namespace {

uint64_t frameNumber = 0;

}  // namespace

uint64_t currentFrame() { return frameNumber; }

void beginFrame() { ++frameNumber; }

}  // namespace engine
