/*
 * Keeps a list of unused textures and hands one back on an exact match of width, height and
 * access. An entry belongs to this class until take gives it away or destroySdlTexture ends it.
 * Each addition or removal moves the byte total too, since give measures the room left by it.
 */
#include "engine/platform/sdl/SpareTextures.h"

#include <algorithm>

#include "engine/platform/sdl/TargetRelease.h"

namespace engine {

void SpareTextures::give(SDL_Texture* texture) {
    int width = 0, height = 0, access = 0;
    if (SDL_QueryTexture(texture, nullptr, &access, &width, &height) != 0) {
        destroySdlTexture(renderer_, texture);
        return;
    }
    // Four bytes a pixel whatever the format: 256 x 256 counts as 262,144.
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    if (bytes_ + bytes > budget_) {
        destroySdlTexture(renderer_, texture);
        return;
    }
    kept_.push_back({texture, width, height, access, bytes});
    bytes_ += bytes;
}

SDL_Texture* SpareTextures::take(int width, int height, SDL_TextureAccess access) {
    // The one freed last: the likeliest still in the CPU's caches.
    auto found = std::find_if(kept_.rbegin(), kept_.rend(), [&](const Kept& kept) {
        return kept.width == width && kept.height == height && kept.access == access;
    });
    if (found == kept_.rend()) return nullptr;
    SDL_Texture* texture = found->texture;
    bytes_ -= found->bytes;
    // A reverse iterator's base is the element after its own, so the next one's base is the
    // element found.
    kept_.erase(std::next(found).base());
    return texture;
}

bool SpareTextures::releaseOne() {
    if (kept_.empty()) return false;
    // The memory kept shrinks fastest.
    auto biggest = std::max_element(kept_.begin(), kept_.end(),
                                    [](const Kept& a, const Kept& b) { return a.bytes < b.bytes; });
    destroySdlTexture(renderer_, biggest->texture);
    bytes_ -= biggest->bytes;
    kept_.erase(biggest);
    return true;
}

void SpareTextures::clear() {
    while (releaseOne()) {
    }
}

}  // namespace engine
