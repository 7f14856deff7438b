#include "engine/render/PictureReadback.h"

#include <algorithm>
#include <deque>
#include <optional>

#include "engine/base/Log.h"
#include "engine/render/DrawContext.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/PictureWrites.h"

namespace engine {
namespace {

// A fifteenth of the photo, in a quarter of a second: a strip under 256 KB
// comes from the reused heap, where a larger one is a fresh mapping whose
// hundred page faults took the frame half a millisecond and more.
constexpr int kRowsPerStrip = 64;

struct Readback {
    RefPtr<Texture> target;
    std::string path;
    Renderer* renderer;  // the target dies with it
    Image picture;
    int rowsRead = 0;
};

// Touched on the main thread only; read oldest first, as the writes go.
std::deque<Readback>& readbacks() {
    static std::deque<Readback> queue;
    return queue;
}

const Readback* newestFor(const std::string& path) {
    const auto& queue = readbacks();
    auto newest = std::find_if(queue.rbegin(), queue.rend(), [&](const Readback& r) { return r.path == path; });
    return newest == queue.rend() ? nullptr : &*newest;
}

bool readStrip(Readback& r, int rows) {
    rows = std::min(rows, r.picture.height - r.rowsRead);
    Renderer* renderer = TextureCache::getInstance()->renderer();
    if (renderer != r.renderer) {
        log("photo: the picture for \"%s\" was lost with the graphics; the last one saved stays",
            r.path.c_str());
        return false;
    }
    std::optional<Image> strip;
    const Size size(static_cast<float>(r.picture.width), static_cast<float>(r.picture.height));
    if (DrawContext* context = DrawContext::current()) {
        // Through the draw context, whose idea of the target must stay true.
        context->pushTarget(r.target->id(), size, false);
        strip = renderer->readRows(r.rowsRead, rows);
        context->popTarget();
    } else {
        renderer->setTarget(r.target->id());
        strip = renderer->readRows(r.rowsRead, rows);
        renderer->setTarget(0);
    }
    if (!strip || strip->width != r.picture.width) {
        log("render texture: could not read pixels for \"%s\"", r.path.c_str());
        return false;
    }
    r.picture.rgba.insert(r.picture.rgba.end(), strip->rgba.begin(), strip->rgba.end());
    r.rowsRead += rows;
    return true;
}

// Reads up to rows of the oldest picture; false when it failed.
bool readOldest(int rows) {
    Readback& r = readbacks().front();
    const bool read = readStrip(r, rows);
    if (read && r.rowsRead < r.picture.height) return true;
    if (read) savePngInBackground(std::move(r.picture), r.path);
    readbacks().pop_front();
    return read;
}

}  // namespace

bool savePictureInStrips(RefPtr<Texture> target, const std::string& path) {
    Renderer* renderer = TextureCache::getInstance()->renderer();
    if (!target || !renderer) return false;
    const int width = target->pixelsWide(), height = target->pixelsHigh();
    // Reserved, not filled: the strips touch its pages, a few a frame, where
    // zeroing it whole would cost the tap's frame a millisecond and more.
    Image picture{width, height, {}};
    picture.rgba.reserve(static_cast<size_t>(width) * height * 4);
    readbacks().push_back({std::move(target), path, renderer, std::move(picture)});
    return !pictureWritesWaited() || finishPictureReadbacks();
}

Texture* pictureBeingRead(const std::string& path) {
    const Readback* newest = newestFor(path);
    return newest ? newest->target.get() : nullptr;
}

int pictureRowsRead(const std::string& path) {
    const Readback* newest = newestFor(path);
    return newest ? newest->rowsRead : -1;
}

bool readPictureStrip() {
    if (readbacks().empty()) return false;
    readOldest(kRowsPerStrip);
    return true;
}

bool finishPictureReadbacks() {
    bool read = true;
    while (!readbacks().empty()) read = readOldest(readbacks().front().picture.height);
    return read;
}

}  // namespace engine
