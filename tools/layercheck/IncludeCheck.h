// Reads every #include of the C++ files under some folders of a source tree
// and reports each one the layer table does not allow: a quoted include of a
// folder the includer's row does not list (its own folder is always allowed),
// an angle include its row never includes, a file no row covers.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "LayerTable.h"

namespace layercheck {

struct Violation {
    std::string file;  // relative to the root
    int line = 0;
    std::string why;
};

std::vector<Violation> checkIncludes(const LayerTable& table, const std::filesystem::path& root,
                                     const std::vector<std::string>& folders);

}  // namespace layercheck
