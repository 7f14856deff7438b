/*
 * Builds a temporary tree of real directories and symbolic links to the generated assets, so that
 * a test can delete or overwrite single entries while the source stays as it is.
 */
#include "stress/BrokenAssets.h"

#include <filesystem>
#include <fstream>

#include "engine/runtime/EngineRuntime.h"

namespace fs = std::filesystem;

BrokenAssets::BrokenAssets() : root_(engine::makeTemporaryDirectory("storkbay-assets-")) {
    const fs::path source = fs::absolute(STORK_ASSET_DIR);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(source)) {
        const fs::path copy = root_ / fs::relative(entry.path(), source);
        // The iteration gives a directory before its contents, so the parent of a link already
        // exists.
        entry.is_directory() ? (void)fs::create_directories(copy) : fs::create_symlink(entry.path(), copy);
    }
}

BrokenAssets::~BrokenAssets() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

// The name is appended directly, so root_ has to end in a separator.
void BrokenAssets::remove(const std::string& file) { fs::remove(root_ + file); }

void BrokenAssets::corrupt(const std::string& file) {
    // Follows the link to the real file's size, so it must run before the link is removed.
    const uintmax_t size = fs::file_size(root_ + file);
    fs::remove(root_ + file);  // the link, not the generated file
    // Plain text: no decoder finds a header or a frame in it.
    const std::string pattern = "this is not what the name says. ";
    std::ofstream out(root_ + file, std::ios::binary);
    for (uintmax_t written = 0; written < size; written += pattern.size())
        out.write(pattern.data(), static_cast<std::streamsize>(std::min<uintmax_t>(pattern.size(), size - written)));
}
