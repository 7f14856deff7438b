// Render targets' storage made between frames: with llvmpipe a 640 x 960
// target is fresh memory cleared page by page, about 2 ms that a frame would
// otherwise pay at the moment its owner asks for it.
#include <algorithm>

#include "engine/render/TextureCache.h"

namespace engine {

void TextureCache::makeTargetBetweenFrames(Texture* target) { waitingTargets_.push_back(target); }

void TextureCache::forgetTarget(Texture* target) {
    waitingTargets_.erase(std::remove(waitingTargets_.begin(), waitingTargets_.end(), target), waitingTargets_.end());
}

bool TextureCache::makeWaitingTarget() {
    if (waitingTargets_.empty()) return false;
    Texture* target = waitingTargets_.front();
    waitingTargets_.erase(waitingTargets_.begin());
    // Not made: its owner tries again when it draws, and logs then.
    if (!target->id()) target->replaceId(renderer_->createTargetTexture(target->pixelsWide(), target->pixelsHigh()));
    return true;
}

}  // namespace engine
