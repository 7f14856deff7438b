// Sprite frames by name, filled from the property lists that texture packers
// write (formats 0 to 3). A missing or broken sheet adds nothing and logs one
// line naming the file. A sheet that nothing else holds can be let go with
// its picture; a frame of it asked for later brings the sheet back, from the
// property list parsed at its first use (sheets are assets: they do not
// change in a run).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // Returns the number of frames added.
    int addSpriteFramesWithFile(const std::string& plistName);
    // Sheets to parse where a host has time to spare between frames, so that
    // no screen's first visit parses one (0.1 to 0.2 ms of its frame):
    // parseNextSheetAhead parses the next of them; false when none was left.
    void parseSheetsAhead(std::vector<std::string> plistNames) { sheetsAhead_ = std::move(plistNames); }
    bool parseNextSheetAhead();
    SpriteFrame* spriteFrameByName(const std::string& name);
    // Also forgets the sheets parsed.
    void removeSpriteFrames();
    // Drops the sheets none of whose frames is held outside the cache (those
    // of screens left behind), so that their pictures can go too.
    void removeUnusedSpriteFrames();
    size_t count() const { return frames_.size(); }
    size_t sheetsParsed() const { return sheets_.size(); }

private:
    const Value* parsedSheet(const std::string& plistName, const std::string& path);
    int addFrames(const Value& root, Texture* texture, const std::string& plistName);
    void add(const std::string& name, SpriteFrame* frame);

    std::map<std::string, SpriteFrame*> frames_;
    std::map<std::string, std::string> sheetOf_;  // frame name to its property list, kept when dropped
    std::map<std::string, Value> sheets_;         // by path, those with frames
    std::vector<std::string> sheetsAhead_;
};

}  // namespace engine
