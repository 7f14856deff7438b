// Textures by asset name: each file is decoded and uploaded once. A missing
// or undecodable file gives null and one log line naming it, once a run
// until the file changes (FailureMemo.h).
//
// Runs that never draw (headless tests and scenarios) can have pictures
// decoded when first drawn: a PNG whose header and end are sound then costs
// only a read at load, and one whose pixels later fail to decode draws
// nothing, with its one log line at that draw.
//
// A host that draws every frame can have pictures decoded ahead on a worker
// (DecodeAhead.h): told which pictures come next, the cache uploads them a
// strip of rows at a time within a frame's share, and a load finds them
// cached, or finishes the one half uploaded, or takes their pixels ready, or
// waits only for the one being decoded. A texture is cached only when whole.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/ImageRegion.h"
#include "engine/render/Texture.h"
#include "engine/storage/DecodeAhead.h"
#include "engine/storage/ImageHeader.h"

namespace engine {

class TextureCache {
public:
    static TextureCache* getInstance();

    // The renderer that new textures go to; null makes every load fail quietly
    // (used before a view exists).
    void setRenderer(Renderer* renderer);
    Renderer* renderer() const { return renderer_; }
    void setDecodeWhenDrawn(bool enabled) { decodeWhenDrawn_ = enabled; }
    // Pictures decoded ahead, holding at most budgetBytes of pixels; 0 (the
    // default) turns it off and drops what was held.
    void setPreloadBudget(size_t budgetBytes);
    // The pictures wanted next (asset names), most wanted first; replaces
    // the last list and lets go of pictures held ahead that are not on it.
    void preload(const std::vector<std::string>& names);
    // Uploads pictures decoded ahead, a strip of rows at a time, until about
    // budgetMicros have gone (at least one strip, if one is ready): a frame's
    // share of the work.
    void uploadPreloaded(double budgetMicros);
    // Work a host with time to spare between frames may have done there:
    // lets go of storage the renderer kept (Renderer::releaseSpareTexture)
    // until about budgetMicros have gone, then makes the storage of the next
    // picture to upload. With a GPU driver without a GPU (llvmpipe) each
    // big texture's storage is fresh memory, a page fault a page: 1.7 ms to
    // make for a screen-sized picture, about half that to free.
    void prepareBetweenFrames(double budgetMicros);
    // True: the host calls prepareBetweenFrames every frame, and the frames'
    // uploads leave big pictures' storage to it.
    void setStorageMadeBetweenFrames(bool enabled) { storageBetweenFrames_ = enabled; }
    bool storageMadeBetweenFrames() const { return storageBetweenFrames_; }
    // A render target (a texture made with id 0) whose storage that host makes
    // between frames, one a gap, before any picture's: told to forgetTarget
    // if it goes first. Its owner makes it itself if it needs it sooner.
    void makeTargetBetweenFrames(Texture* target);
    void forgetTarget(Texture* target);
    // Waits until the worker has decoded all it may.
    void finishPreloading() {
        if (ahead_) ahead_->waitIdle();
    }
    // Pictures uploaded ahead and held for the screens to come.
    size_t preloadedCount() const { return heldAhead_.size(); }

    // Asset name, resolved through FileUtils, or an absolute path; a picture
    // over largestSide pixels a side is refused before it is decoded.
    Texture* addImage(const std::string& name, int largestSide = kLargestPictureSide);
    // Told every name addImage is asked for, cached or not: a record of what
    // the screens load, for the table of pictures decoded ahead.
    void setAskedListener(std::function<void(const std::string&)> listener) { asked_ = std::move(listener); }
    // A texture from pixels, cached under key (replacing an older one).
    Texture* addImage(const Image& image, const std::string& key);
    // The same, keeping the pixels shared with their owner rather than copied.
    Texture* addImage(std::shared_ptr<const Image> image, const std::string& key);
    // A texture made elsewhere (a render target's), shared under key.
    void addTexture(Texture* texture, const std::string& key);
    Texture* textureForKey(const std::string& name) const;

    // Drops the textures nobody else holds (those of screens left behind).
    void removeUnusedTextures();
    // The same spread over frames: marks the textures nobody else holds now,
    // and each sweep lets go of marked ones still unused until about
    // budgetMicros have gone (at least one). One taken again meanwhile is kept.
    void markUnusedTextures();
    void sweepUnusedTextures(double budgetMicros);
    bool unusedMarked() const { return !unused_.empty(); }
    void removeTextureForKey(const std::string& name);
    void removeAllTextures();

    // After the graphics context was lost: upload every cached texture again
    // from its file (pixel-made textures come back blank-safe: re-uploaded from
    // the pixels kept with them).
    void reloadAllTextures();
    size_t count() const { return textures_.size(); }
    // The keys of every cached texture, in order.
    std::vector<std::string> names() const;

    // The file's pixels uploaded, if they decode to width x height; 0 and one
    // log line if not. opaqueBounds, when given, learns where they draw.
    TextureId uploadFile(const std::string& path, int width, int height, Rect* opaqueBounds = nullptr);

private:
    Texture* load(const std::string& path, const std::string& name, int largestSide);
    Texture* fromPixels(const Image& image, const std::string& path, const std::string& name);
    void releaseHeldAhead(const std::vector<std::string>& keep);
    void letGoOfHeldAhead(const std::string& name);
    TextureId upload(int width, int height, const uint8_t* rgba, const std::string& name);
    bool startStrips();
    bool uploadStrip();
    Texture* finishStrips();
    Texture* takeStrips(const std::string& name, int largestSide);
    void restartStrips();
    void dropStrips();
    void letGoOfStrips();  // its pixels freed on the decoding worker
    void holdAhead(const std::string& name, Texture* texture);
    bool makeWaitingTarget();

    // The picture decoded ahead that is being uploaded, rows 0 to rowsDone - 1 so far.
    struct Strips {
        std::string path, name;
        Image pixels;
        TextureId id = 0;  // 0: not made yet, or made again after the renderer changed
        int rowsDone = 0;
        OpaqueExtent opaque;
    };

    static uint64_t nextSerial();
    struct Entry {
        Texture* texture = nullptr;
        std::shared_ptr<const Image> pixels;  // kept only for textures made from pixels
        uint64_t serial = nextSerial();       // tells one marked unused from one cached under its name since
    };
    std::map<std::string, Entry> textures_;
    Renderer* renderer_ = nullptr;
    bool decodeWhenDrawn_ = false;
    std::function<void(const std::string&)> asked_;
    std::unique_ptr<DecodeAhead> ahead_;
    std::map<std::string, Texture*> heldAhead_;  // uploaded ahead, one reference each
    std::optional<Strips> strips_;
    bool storageBetweenFrames_ = false;
    std::deque<std::pair<std::string, uint64_t>> unused_;  // marked: name and serial
    std::vector<Texture*> waitingTargets_;                 // not held: their owners tell when they go
};

}  // namespace engine
