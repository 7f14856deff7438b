// Reads XML property lists (the format sprite packers and particle editors
// write) into the engine's Value model. Anything that is not a sound property
// list, whether truncated, malformed or hostile, is rejected as a whole with
// one log line naming the source, and comes back as a null Value.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/base/Value.h"

namespace engine {

class PlistReader {
public:
    // Our largest sheets and particle files are far below this. A hostile file
    // of this size full of tiny elements parses into about 22 times its size.
    static constexpr size_t kMaxFileBytes = 4 * 1024 * 1024;
    // Nested dicts and arrays, the root counting as one.
    static constexpr int kMaxDepth = 64;

    // Relative names are looked up in the asset search paths.
    static Value parsePlistFile(const std::string& path);
    // name is only used in the log line.
    static Value parsePlistString(std::string_view text, const std::string& name = "(text)");
};

}  // namespace engine
