// The texture cache's uploads of pictures decoded ahead, a strip of rows at a
// time: one big picture whole would take a frame several times over.
#include <algorithm>
#include <chrono>

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// Small enough that a strip never takes much of a frame's share, big enough
// that the renderer's cost per call stays small beside the copying.
constexpr size_t kStripBytes = 64 * 1024;

// The size from which the GPU renderer's storage comes in fresh memory
// (malloc maps blocks this big on their own where the host says so).
constexpr size_t kBigStorageBytes = 256 * 1024;

// What a texture's storage costs to make with llvmpipe, fresh memory at a
// page fault a page: about 0.25 ms for 256 KB.
constexpr double kStorageMicrosPerByte = 1.0 / 1024;

int stripRows(int width) {
    return std::max(1, static_cast<int>(kStripBytes / (static_cast<size_t>(width) * 4)));
}

}  // namespace

void TextureCache::setRenderer(Renderer* renderer) {
    if (renderer != renderer_) restartStrips();
    renderer_ = renderer;
}

void TextureCache::uploadPreloaded(double budgetMicros) {
    if (!ahead_ || !renderer_) return;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    bool first = true;
    do {
        if (!strips_ && !startStrips()) return;
        // Big storage costs more than many strips: left to the host that
        // makes it between frames, or else made as a frame's first step.
        const size_t bytes = strips_->pixels.rgba.size();
        if (!strips_->id && (storageBetweenFrames_ || !first) && bytes >= kBigStorageBytes) return;
        // Smaller storage is made in a frame whose share has room left for it.
        const double spent = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        if (!strips_->id && !first && spent + static_cast<double>(bytes) * kStorageMicrosPerByte > budgetMicros)
            return;
        first = false;
        if (!uploadStrip() || strips_->rowsDone < strips_->pixels.height) continue;
        const std::string name = strips_->name;
        Texture* texture = finishStrips();
        textures_[name] = Entry{texture, {}};
        holdAhead(name, texture);
    } while (std::chrono::duration<double, std::micro>(Clock::now() - start).count() < budgetMicros);
}

void TextureCache::prepareBetweenFrames(double budgetMicros) {
    if (!renderer_) return;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    // Faster than the frames' sweeps free textures, and before more is made:
    // the storage kept adds nothing to the peak.
    while (std::chrono::duration<double, std::micro>(Clock::now() - start).count() < budgetMicros &&
           renderer_->releaseSpareTexture()) {
    }
    if (makeWaitingTarget()) return;
    if (ahead_ && (strips_ || startStrips()) && !strips_->id) {
        strips_->id = renderer_->createUnfilledTexture(strips_->pixels.width, strips_->pixels.height);
        // Not made: tried once more, then told and let go of, as a frame's upload would.
        if (!strips_->id) uploadStrip();
    }
}

bool TextureCache::startStrips() {
    while (std::optional<DecodeAhead::Decoded> ready = ahead_->takeReady()) {
        // A picture shown when it was listed: past the budget at its turn, it is let go of.
        if (ready->pixels.rgba.empty()) {
            if (!ready->fits) letGoOfHeldAhead(ready->name);
            continue;
        }
        if (heldAhead_.count(ready->name)) {
            ahead_->giveBack(std::move(ready->pixels));
            continue;
        }
        // Still cached (shown now, or by the screen left): that one is kept instead.
        if (Texture* cached = textureForKey(ready->name)) {
            holdAhead(ready->name, cached);
            ahead_->giveBack(std::move(ready->pixels));
            continue;
        }
        strips_ = Strips{ready->path, ready->name, std::move(ready->pixels), 0, 0, {}};
        return true;
    }
    return false;
}

void TextureCache::holdAhead(const std::string& name, Texture* texture) {
    texture->retain();
    heldAhead_[name] = texture;
}

bool TextureCache::uploadStrip() {
    Strips& strips = *strips_;
    const Image& pixels = strips.pixels;
    if (!strips.id) strips.id = renderer_->createUnfilledTexture(pixels.width, pixels.height);
    const int rows = std::min(stripRows(pixels.width), pixels.height - strips.rowsDone);
    const uint8_t* first = &pixels.rgba[static_cast<size_t>(strips.rowsDone) * static_cast<size_t>(pixels.width) * 4];
    if (!strips.id || !renderer_->fillRows(strips.id, strips.rowsDone, rows, first)) {
        log("texture: could not upload \"%s\"", strips.name.c_str());
        dropStrips();  // whoever shows it decodes it again
        return false;
    }
    strips.opaque.addRows(pixels, strips.rowsDone, rows);
    strips.rowsDone += rows;
    return true;
}

Texture* TextureCache::finishStrips() {
    while (strips_ && strips_->rowsDone < strips_->pixels.height) uploadStrip();
    if (!strips_) return nullptr;
    auto* texture = new Texture(strips_->id, strips_->pixels.width, strips_->pixels.height, strips_->path);
    texture->setOpaqueBounds(strips_->opaque.bounds(strips_->pixels));
    letGoOfStrips();
    return texture;
}

Texture* TextureCache::takeStrips(const std::string& name, int largestSide) {
    if (!strips_ || strips_->name != name) return nullptr;
    if (std::max(strips_->pixels.width, strips_->pixels.height) > largestSide) {
        dropStrips();  // refused here as it would be from the file
        return nullptr;
    }
    return finishStrips();
}

void TextureCache::restartStrips() {
    if (!strips_) return;
    // Its texture went with the old renderer or context: never destroyed
    // through the new one, it is made again from the pixels still held.
    strips_->id = 0;
    strips_->rowsDone = 0;
    strips_->opaque = {};
}

void TextureCache::dropStrips() {
    if (strips_ && strips_->id && renderer_) renderer_->destroyTexture(strips_->id);
    letGoOfStrips();
}

void TextureCache::letGoOfStrips() {
    if (strips_ && ahead_) ahead_->giveBack(std::move(strips_->pixels));
    strips_.reset();
}

}  // namespace engine
