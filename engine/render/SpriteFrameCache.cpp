/*
 * Loads sprite sheets into a map from name to frame. addSpriteFramesWithFile resolves the path,
 * takes the property list from parsedSheet, asks the texture cache for the picture and lets
 * addFrames build the frames. frames_ owns one reference for each name, taken in add and given
 * back by the remove methods. sheetOf_ and sheets_ survive removeUnusedSpriteFrames, which lets
 * spriteFrameByName rebuild a dropped sheet without parsing it again.
 */
#include "engine/render/SpriteFrameCache.h"

#include <cmath>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FailureMemo.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Plist.h"

namespace engine {
namespace {

// Packers write geometry as strings: "{x,y}" and "{{x,y},{w,h}}".
bool parseNumbers(const std::string& text, float* out, int count) {
    // Characters that cannot start a number are skipped as separators, so "{{2,3},{10,20}}" read
    // with count 4 gives 2, 3, 10 and 20. Too few numbers is a failure, with out perhaps partly
    // written; text after the last one wanted is ignored.
    int found = 0;
    const char* p = text.c_str();
    while (*p && found < count) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            out[found++] = std::strtof(p, &end);
            // A lone sign or point makes strtof consume nothing; without this check the loop would
            // stay on it and fill out with zeros.
            if (end == p) return false;
            p = end;
        } else {
            ++p;
        }
    }
    return found == count;
}

// A malformed point falls back to zero, as a malformed size does; only a malformed rectangle makes
// its frame fail.
Vec2 parsePoint(const Value& v) {
    float n[2] = {0, 0};
    return parseNumbers(v.asString(), n, 2) ? Vec2(n[0], n[1]) : Vec2();
}

Size parseSize(const Value& v) {
    float n[2] = {0, 0};
    return parseNumbers(v.asString(), n, 2) ? Size(n[0], n[1]) : Size();
}

bool parseRect(const Value& v, Rect& out) {
    float n[4];
    if (!parseNumbers(v.asString(), n, 4)) return false;
    out = Rect(n[0], n[1], n[2], n[3]);
    return true;
}

// Keeps the slash, so "ui/menu.plist" gives "ui/" and a bare name gives an empty string: a file
// name can simply be appended.
std::string directoryOf(const std::string& name) {
    const size_t slash = name.rfind('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

bool finite(float a, float b) { return std::isfinite(a) && std::isfinite(b); }

// Packers write "nan" and "inf" as readily as digits; such a frame would draw
// nowhere and be touched nowhere.
bool sane(const Rect& r, Vec2 offset, Size original, const Texture* t) {
    // The origin needs no finite check: NaN fails each comparison and infinity exceeds the
    // texture's size.
    return finite(r.size.width, r.size.height) && finite(offset.x, offset.y) &&
           finite(original.width, original.height) && r.size.width >= 0 && r.size.height >= 0 &&
           r.origin.x >= 0 && r.origin.y >= 0 && r.origin.x <= static_cast<float>(t->pixelsWide()) &&
           r.origin.y <= static_cast<float>(t->pixelsHigh());
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache cache;
    return &cache;
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) {
    if (auto it = frames_.find(name); it != frames_.end()) return it->second;
    const auto sheet = sheetOf_.find(name);
    // The sheet's name is copied because addFrames assigns to sheetOf_ while still using it.
    if (sheet == sheetOf_.end() || addSpriteFramesWithFile(std::string(sheet->second)) == 0) return nullptr;
    if (auto it = frames_.find(name); it != frames_.end()) return it->second;
    sheetOf_.erase(name);  // the sheet no longer has it: not read again for it
    return nullptr;
}

void SpriteFrameCache::add(const std::string& name, SpriteFrame* frame) {
    // Retained before the old frame is released, so adding the same frame again under its name
    // cannot free it.
    frame->retain();
    auto [it, inserted] = frames_.emplace(name, frame);
    if (!inserted) {
        it->second->release();
        it->second = frame;
    }
}

void SpriteFrameCache::removeSpriteFrames() {
    for (auto& [name, frame] : frames_) frame->release();
    frames_.clear();
    sheetOf_.clear();
    sheets_.clear();
    sheetsAhead_.clear();
}

// A sheet stays or goes as a whole: one frame held outside keeps all those that share its texture.
void SpriteFrameCache::removeUnusedSpriteFrames() {
    // An alias is a second name, and a second reference, for the same frame.
    std::map<const SpriteFrame*, unsigned> ownReferences;
    // A frame with one alias counts 2 here; a reference count of 3 then means something else holds
    // it, and 2 that nothing does.
    for (const auto& [name, frame] : frames_) ++ownReferences[frame];
    std::map<const Texture*, bool> held;  // one picture a sheet
    for (const auto& [frame, references] : ownReferences)
        held[frame->texture()] |= frame->referenceCount() > references;
    for (auto it = frames_.begin(); it != frames_.end();) {
        if (held[it->second->texture()]) {
            ++it;
            continue;
        }
        it->second->release();
        it = frames_.erase(it);
    }
}

int SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistName) {
    const std::string path = FileUtils::getInstance().fullPathForFilename(plistName);
    if (path.empty()) {
        if (loadFailures().noteFailure(plistName)) log("sprite sheet: missing \"%s\"", plistName.c_str());
        return 0;
    }
    const Value* sheet = parsedSheet(plistName, path);
    if (!sheet) return 0;
    const Value& root = *sheet;
    std::string textureName = root["metadata"]["textureFileName"].asString();
    if (textureName.empty()) {
        // Without a texture name in the list, "ui/menu.plist" looks for "ui/menu.png"; a name
        // given there is taken relative to the list's directory.
        textureName = plistName.substr(0, plistName.rfind('.')) + ".png";
    } else {
        textureName = directoryOf(plistName) + textureName;
    }
    Texture* texture = TextureCache::getInstance()->addImage(textureName);
    if (!texture) return 0;  // the texture cache has logged the picture
    return addFrames(root, texture, plistName);
}

// The pointer returned leads into sheets_, where adding other sheets does not move it; it is valid
// until removeSpriteFrames. Lists that fail are not kept, so asking again parses them again.
const Value* SpriteFrameCache::parsedSheet(const std::string& plistName, const std::string& path) {
    if (auto sheet = sheets_.find(path); sheet != sheets_.end()) return &sheet->second;
    Value parsed = PlistReader::parsePlistFile(path);
    if (parsed.isNull()) return nullptr;  // the reader has logged the file
    if (!parsed["frames"].asMap()) {
        log("sprite sheet: \"%s\" has no frames", plistName.c_str());
        return nullptr;
    }
    return &sheets_.emplace(path, std::move(parsed)).first->second;
}

// True means that an entry was taken off the list, even if its sheet was missing or broken, so a
// caller can loop until false.
bool SpriteFrameCache::parseNextSheetAhead() {
    if (sheetsAhead_.empty()) return false;
    // Copied out, since the erase destroys the entry.
    const std::string plistName = sheetsAhead_.front();
    sheetsAhead_.erase(sheetsAhead_.begin());
    // A broken one is told now, once a run as ever; a missing one when its screen asks.
    if (const std::string path = FileUtils::getInstance().fullPathForFilename(plistName); !path.empty())
        parsedSheet(plistName, path);
    return true;
}

int SpriteFrameCache::addFrames(const Value& root, Texture* texture, const std::string& plistName) {
    const int format = static_cast<int>(root["metadata"]["format"].asInt(0));
    int added = 0;
    for (const auto& [name, d] : *root["frames"].asMap()) {
        Rect rect;
        bool rotated = false;
        Vec2 offset;
        Size original;
        bool ok = true;
        switch (format) {
            case 0:
                rect = Rect(d["x"].asFloat(), d["y"].asFloat(), d["width"].asFloat(), d["height"].asFloat());
                offset = Vec2(d["offsetX"].asFloat(), d["offsetY"].asFloat());
                original = Size(std::abs(d["originalWidth"].asFloat()), std::abs(d["originalHeight"].asFloat()));
                break;
            case 1:
            case 2:
                ok = parseRect(d["frame"], rect);
                // Formats 1 and 2 share their keys, but a rotation is heeded only in format 2.
                rotated = format == 2 && d["rotated"].asBool();
                offset = parsePoint(d["offset"]);
                original = parseSize(d["sourceSize"]);
                break;
            case 3:
                ok = parseRect(d["textureRect"], rect);
                rotated = d["textureRotated"].asBool();
                offset = parsePoint(d["spriteOffset"]);
                original = parseSize(d["spriteSourceSize"]);
                // A positive spriteSize replaces the size from textureRect, whose origin stays:
                // {{5,6},{40,20}} with {20,40} becomes 20 by 40 at 5,6.
                if (Size s = parseSize(d["spriteSize"]); s.width > 0) rect.size = s;
                break;
            default:
                log("sprite sheet: \"%s\" has unknown format %d", plistName.c_str(), format);
                // The format is the same for the whole sheet, so this is reached at the first
                // frame, with added still 0.
                return added;
        }
        if (!ok || !sane(rect, offset, original, texture)) {
            log("sprite sheet: \"%s\" frame \"%s\" is malformed", plistName.c_str(), name.c_str());
            // A malformed frame costs only itself; the rest of the sheet still loads.
            continue;
        }
        // Without a usable original size the picture counts as untrimmed.
        if (original.width <= 0 || original.height <= 0) original = rect.size;
        add(name, SpriteFrame::create(texture, rect, rotated, offset, original));
        sheetOf_[name] = plistName;
        ++added;
        if (format == 3)
            if (const ValueArray* aliases = d["aliases"].asArray())
                for (const Value& alias : *aliases)
                    if (!alias.asString().empty()) {
                        // The alias shares the frame object and adds a reference of its own, which
                        // removeUnusedSpriteFrames allows for. Aliases are not counted in added.
                        add(alias.asString(), frames_[name]);
                        sheetOf_[alias.asString()] = plistName;
                    }
    }
    return added;
}

}  // namespace engine
