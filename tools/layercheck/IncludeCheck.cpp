/*
 * Checks the includes of a source tree against a layer table, working on the text of the files
 * alone. checkIncludes gathers the files and hands each to checkFile, which finds its row and adds
 * to one shared list of violations. A quoted include is resolved to a path in the tree and judged
 * by the folder it lands in; an angle include is only matched against the row's forbidden
 * patterns. Conditional compilation is not evaluated, so an include inside an #if block counts as
 * well.
 */
#include "IncludeCheck.h"

#include <algorithm>
#include <fstream>
#include <regex>

#include <fnmatch.h>

namespace layercheck {
namespace {

namespace fs = std::filesystem;

bool isSource(const fs::path& path) { return path.extension() == ".cpp" || path.extension() == ".h"; }

// "engine/*" allows every folder under engine/; anything else, that folder.
bool allows(const LayerRow& row, const std::string& folder) {
    return std::any_of(row.mayInclude.begin(), row.mayInclude.end(), [&](const std::string& allowed) {
        if (allowed.ends_with("/*")) return folder.starts_with(allowed.substr(0, allowed.size() - 1));
        return folder == allowed;
    });
}

const std::string* forbidding(const LayerRow& row, const std::string& header) {
    // The header arrives with its angle brackets, so patterns must include them. With flags 0 a
    // star also matches slashes: "<SDL*>" covers "<SDL2/SDL.h>". The returned pointer refers into
    // the row and lives only as long as it does.
    for (const std::string& pattern : row.neverIncludes)
        if (fnmatch(pattern.c_str(), header.c_str(), 0) == 0) return &pattern;
    return nullptr;
}

// A quoted include as the compiler finds it: beside the includer, else from the root.
std::string resolve(const fs::path& root, const std::string& includer, const std::string& name) {
    const fs::path beside = fs::path(includer).parent_path() / name;
    // Normalising turns "ui/../core/a.h" into "core/a.h"; without it the table would see a file
    // under "ui".
    if (fs::exists(root / beside)) return beside.lexically_normal().generic_string();
    if (fs::exists(root / name)) return fs::path(name).lexically_normal().generic_string();
    return {};
}

void checkFile(const LayerTable& table, const fs::path& root, const std::string& file, std::vector<Violation>& out) {
    const LayerRow* row = table.rowOf(file);
    if (!row) {
        out.push_back({file, 0, "its folder has no row in the layer table"});
        return;
    }
    const std::string own = table.folderOf(file);
    // Static, so the expression is compiled once and not for each file. Only blanks may come
    // before the #, which leaves out includes behind a // mark. Group 1 tells quoted from angle,
    // group 2 is the name.
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::ifstream in(root / file);
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        std::smatch m;
        if (!std::regex_search(text, m, include)) continue;
        const std::string name = m[2];
        if (m[1] == "<") {
            if (const std::string* pattern = forbidding(*row, "<" + name + ">"))
                out.push_back({file, number, "includes <" + name + ">: " + own + " never includes " + *pattern});
            continue;
        }
        const std::string target = resolve(root, file, name);
        if (target.empty()) {
            out.push_back({file, number, "includes \"" + name + "\", which is not in the tree"});
            continue;
        }
        const std::string folder = table.folderOf(target);
        // A target with no row gives an empty folder, which cannot equal own, because the
        // including file did have a row.
        if (folder == own || allows(*row, folder)) continue;
        out.push_back({file, number,
                       "includes \"" + name + "\" (" + (folder.empty() ? "a folder with no row" : folder) +
                           "), which " + own + " may not include"});
    }
}

}  // namespace

std::vector<Violation> checkIncludes(const LayerTable& table, const fs::path& root,
                                     const std::vector<std::string>& folders) {
    std::vector<std::string> files;
    for (const std::string& folder : folders) {
        // A listed folder that does not exist is passed over without a violation.
        if (!fs::is_directory(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder))
            if (entry.is_regular_file() && isSource(entry.path()))
                files.push_back(entry.path().lexically_relative(root).generic_string());
    }
    // Directory iteration has no fixed order; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    std::vector<Violation> out;
    for (const std::string& file : files) checkFile(table, root, file, out);
    return out;
}

}  // namespace layercheck
