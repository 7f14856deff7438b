// The layer table of ARCHITECTURE.md, read from the document itself so that
// the check and the document cannot drift apart. A row names a folder (or
// "P/*": every folder directly under P, each its own, e.g. the screen groups),
// the folders its files may include, and outside headers they never include.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace layercheck {

struct LayerRow {
    std::string folder;                      // "engine/scene", or "screens/*"
    std::vector<std::string> mayInclude;     // folders, "P/*" for every folder under P
    std::vector<std::string> neverIncludes;  // angle includes, '*' a wildcard: "<SDL*>"
};

struct LayerTable {
    std::vector<LayerRow> rows;

    // The folder a path (relative to the root) belongs to, as the table names
    // it: the most specific row; under a "P/*" row, "P/<first folder>". Empty
    // when no row covers it.
    std::string folderOf(std::string_view path) const;
    const LayerRow* rowOf(std::string_view path) const;
};

// The first table whose header has the columns "folder" and "may include";
// null with the reason in why when there is none or a row is malformed.
std::optional<LayerTable> parseLayerTable(std::string_view markdown, std::string& why);

}  // namespace layercheck
