/*
 * Reads the layer rules from a Markdown table and tells which row and folder a path belongs to.
 * parseLayerTable splits lines into cells and takes the names from their code spans. rowOf then
 * picks the row that covers a path most closely, and folderOf turns that row into a concrete
 * folder. Paths are compared as plain text with forward slashes and the disk is not consulted, so
 * callers should pass them normalised and relative to the root.
 */
#include "LayerTable.h"

#include <algorithm>
#include <sstream>

namespace layercheck {
namespace {

std::string trim(std::string_view s) {
    const size_t first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const size_t last = s.find_last_not_of(" \t");
    return std::string(s.substr(first, last - first + 1));
}

// "| a | b |" into {"a", "b"}; empty for a line that is no table row.
std::vector<std::string> cells(std::string_view line) {
    const std::string row = trim(line);
    if (row.size() < 2 || row.front() != '|') return {};
    std::vector<std::string> out;
    std::string cell;
    for (size_t i = 1; i < row.size(); ++i) {
        if (row[i] == '|') {
            // A cell is stored only when its closing bar is reached, so text after the last bar is
            // dropped: "| a | b" gives just "a".
            out.push_back(trim(cell));
            cell.clear();
        } else {
            cell += row[i];
        }
    }
    return out;
}

// Every `code` span of a cell.
std::vector<std::string> codeSpans(std::string_view cell) {
    std::vector<std::string> out;
    size_t at = 0;
    while ((at = cell.find('`', at)) != std::string_view::npos) {
        const size_t end = cell.find('`', at + 1);
        // A backtick without a partner ends the search, and text outside the spans is ignored, so
        // commas or remarks between names do no harm.
        if (end == std::string_view::npos) break;
        out.emplace_back(cell.substr(at + 1, end - at - 1));
        at = end + 1;
    }
    return out;
}

bool isWildcard(std::string_view folder) { return folder.ends_with("/*"); }

// The folder a directory belongs to under one row, or empty when the row does not cover it.
std::string underRow(std::string_view row, std::string_view dir) {
    if (isWildcard(row)) {
        const std::string_view parent = row.substr(0, row.size() - 2);
        if (!dir.starts_with(parent) || dir.size() <= parent.size() + 1 || dir[parent.size()] != '/') return {};
        const std::string_view rest = dir.substr(parent.size() + 1);
        return std::string(parent) + "/" + std::string(rest.substr(0, rest.find('/')));
    }
    // A plain row covers its folder and everything below it. The slash test keeps "core" from
    // covering "corelib".
    if (dir == row || (dir.starts_with(row) && dir.size() > row.size() && dir[row.size()] == '/'))
        return std::string(row);
    return {};
}

// How closely a row covers a directory: the longer the folder it gives, the
// closer; for the same folder, a row naming it outright before a wildcard.
size_t closeness(std::string_view row, std::string_view dir) {
    const std::string folder = underRow(row, dir);
    if (folder.empty()) return 0;
    return 2 * folder.size() + (isWildcard(row) ? 0 : 1);
}

std::string_view dirOf(std::string_view path) { return path.substr(0, path.rfind('/')); }

}  // namespace

const LayerRow* LayerTable::rowOf(std::string_view path) const {
    const LayerRow* best = nullptr;
    size_t bestCloseness = 0;
    // The strict comparison leaves the earlier row in place on a tie, and a row that scores 0 is
    // not chosen. The result points into rows, so it must not be used after they change or the
    // table is gone.
    for (const LayerRow& row : rows)
        if (const size_t c = closeness(row.folder, dirOf(path)); c > bestCloseness) {
            best = &row;
            bestCloseness = c;
        }
    return best;
}

std::string LayerTable::folderOf(std::string_view path) const {
    const LayerRow* row = rowOf(path);
    // Under a wildcard row this is the actual subfolder, so "engine/audio" and "engine/video"
    // count as different folders though they share a row.
    return row ? underRow(row->folder, dirOf(path)) : std::string();
}

std::optional<LayerTable> parseLayerTable(std::string_view markdown, std::string& why) {
    std::istringstream lines{std::string(markdown)};
    std::string line;
    int folderColumn = -1, includeColumn = -1, neverColumn = -1;
    LayerTable table;
    bool inTable = false;
    while (std::getline(lines, line)) {
        const std::vector<std::string> row = cells(line);
        if (!inTable) {
            for (size_t i = 0; i < row.size(); ++i) {
                if (row[i] == "folder") folderColumn = static_cast<int>(i);
                if (row[i] == "may include") includeColumn = static_cast<int>(i);
                if (row[i] == "never includes") neverColumn = static_cast<int>(i);
            }
            // The columns are found by their titles and may stand in any order. "never includes"
            // is optional; the other two are required.
            inTable = folderColumn >= 0 && includeColumn >= 0;
            continue;
        }
        // The first line that is not a table row ends the reading, so later tables in the document
        // are ignored.
        if (row.empty()) break;  // the table ends
        if (row[0].starts_with("---") || row[0].starts_with(":-")) continue;
        // A missing column or a row that is too short reads as an empty cell, which yields no
        // names, not an error.
        const auto cell = [&](int column) { return column >= 0 && column < static_cast<int>(row.size()) ? row[static_cast<size_t>(column)] : std::string(); };
        const std::vector<std::string> folder = codeSpans(cell(folderColumn));
        // Exactly one name is required, because each row stores a single folder to match paths
        // against. One bad row rejects the whole table.
        if (folder.size() != 1) {
            why = "a row of the layer table names no single `folder`: " + line;
            return std::nullopt;
        }
        table.rows.push_back({folder[0], codeSpans(cell(includeColumn)), codeSpans(cell(neverColumn))});
    }
    if (table.rows.empty()) {
        why = "no table with the columns \"folder\" and \"may include\"";
        return std::nullopt;
    }
    return table;
}

}  // namespace layercheck
