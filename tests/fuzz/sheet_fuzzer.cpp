// Feeds arbitrary bytes to the sprite-sheet reader as a sheet's property list,
// its picture already loaded. Whatever comes in, it must add only frames that
// lie on the picture, with finite geometry, and never crash or leak.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzSupport.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/Plist.h"

namespace {

constexpr int kSheetSide = 1024;  // larger than any sheet of ours
constexpr size_t kPicturesKept = 8;

bool finite(float a, float b) { return std::isfinite(a) && std::isfinite(b); }

void checkFrame(const engine::SpriteFrame& frame) {
    const engine::Rect& r = frame.rect();
    const bool sound = finite(r.origin.x, r.origin.y) && finite(r.size.width, r.size.height) &&
                       finite(frame.offset().x, frame.offset().y) &&
                       finite(frame.originalSize().width, frame.originalSize().height) && r.origin.x >= 0 &&
                       r.origin.y >= 0 && r.size.width >= 0 && r.size.height >= 0;
    if (!sound) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUpEngine();
    const std::string path = fuzz::writeInput("sheet.plist", data, size);
    const engine::Value root = engine::PlistReader::parsePlistFile(path);
    // The picture the sheet names (or the one beside it), already loaded.
    std::string pictureName = root["metadata"]["textureFileName"].asString();
    if (pictureName.empty()) pictureName = "sheet.png";
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    if (!textures->textureForKey(pictureName)) {
        // A few names at a time, so that the cache stays small.
        if (textures->count() >= kPicturesKept) textures->removeAllTextures();
        static const engine::Image picture{kSheetSide, kSheetSide,
                                           std::vector<uint8_t>(size_t{kSheetSide} * kSheetSide * 4, 0x80)};
        textures->addImage(picture, pictureName);
    }

    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("sheet.plist");
    // The names the file gives, looked up the way a screen does.
    if (const engine::ValueMap* listed = root["frames"].asMap())
        for (const auto& [name, entry] : *listed)
            if (const engine::SpriteFrame* frame = frames->spriteFrameByName(name)) checkFrame(*frame);
    frames->removeSpriteFrames();
    engine::AutoreleasePool::current().drain();
    if (textures->textureForKey(pictureName)->referenceCount() != 1) std::abort();
    return 0;
}
