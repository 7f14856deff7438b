/*
 * Turns asset names into absolute paths, picks the folder for written files, and reads whole files
 * into memory. Folders are made absolute and slash-ended when they are set, so a lookup only has
 * to join folder and name. The queries at the end pass their argument through resolvePath first:
 * an absolute path goes through untouched, while a relative name is checked and then searched for
 * in the folders in order. The search paths and the writable path are plain members without a
 * lock, which is why resolveQuietly is static and works on a list handed to it.
 */
#include "engine/storage/FileUtils.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

#include "engine/base/Log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

std::string withTrailingSlash(std::string path) {
    // An empty path stays empty: adding the slash would turn "no folder" into the root folder.
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

// Folders are kept absolute so that a resolved path resolves to itself when a
// loader hands it on, and a later change of the working folder moves nothing.
std::string absoluteFolder(const std::string& folder) {
    std::error_code error;
    // An empty folder means the working folder. On an error the folder is kept as given, only
    // slash-ended.
    const fs::path absolute = fs::absolute(folder.empty() ? "." : folder, error);
    return withTrailingSlash(error ? folder : absolute.string());
}

bool isAbsolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

// A name stays inside its search path unless it is absolute, climbs with a
// ".." component, or hides a NUL that would cut it short in the C library.
bool staysInside(const std::string& name) {
    if (isAbsolute(name) || name.find('\0') != std::string::npos) return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        // Whole components are compared, so "a/../b" and "a/.." are refused while "a..b" passes.
        if (name.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

bool isRegularFile(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// The order of the folders decides: a file in an earlier one hides a file of the same name in a
// later one.
std::string firstFoundUnder(const std::vector<std::string>& folders, const std::string& name) {
    for (const auto& folder : folders) {
        std::string candidate = folder + name;
        if (isRegularFile(candidate)) return candidate;
    }
    return {};
}

std::string makeTemporaryFolder() {
    std::error_code error;
    std::string pattern = (fs::temp_directory_path(error) / "stork-bay-clinic-XXXXXX").string();
    if (error) pattern = "/tmp/stork-bay-clinic-XXXXXX";
    // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
    if (!mkdtemp(pattern.data())) {
        log("FileUtils: cannot create a writable folder at %s", pattern.c_str());
        return {};
    }
    return pattern;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_.clear();
    for (const auto& path : paths) addSearchPath(path);
}

void FileUtils::addSearchPath(const std::string& path) {
    searchPaths_.push_back(absoluteFolder(path));
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return {};
    if (!staysInside(filename)) {
        log("FileUtils: refused asset name \"%s\" (absolute or leaves the search path)",
            filename.c_str());
        return {};
    }
    return firstFoundUnder(searchPaths_, filename);
}

std::string FileUtils::resolvePath(const std::string& path) const {
    return isAbsolute(path) ? path : fullPathForFilename(path);
}

std::string FileUtils::resolveQuietly(const std::vector<std::string>& searchPaths, const std::string& path) {
    if (isAbsolute(path)) return path;
    return path.empty() || !staysInside(path) ? std::string() : firstFoundUnder(searchPaths, path);
}

void FileUtils::setWritablePath(const std::string& directory) {
    // The path is kept even when the folder cannot be created; the failure then shows up at the
    // writes.
    writablePath_ = absoluteFolder(directory);
    std::error_code error;
    fs::create_directories(writablePath_, error);
    if (error)
        log("FileUtils: cannot create writable folder %s: %s", writablePath_.c_str(),
            error.message().c_str());
}

std::string FileUtils::getWritablePath() {
    // If no temporary folder could be made the path stays empty, and the next call tries again.
    if (writablePath_.empty()) writablePath_ = withTrailingSlash(makeTemporaryFolder());
    return writablePath_;
}

bool FileUtils::isFileExist(const std::string& path) const {
    const std::string resolved = resolvePath(path);
    return !resolved.empty() && isRegularFile(resolved);
}

bool FileUtils::removeFile(const std::string& path) const {
    const std::string resolved = resolvePath(path);
    return !resolved.empty() && std::remove(resolved.c_str()) == 0;
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& path) const {
    const std::string resolved = resolvePath(path);
    // Checked before opening because fopen can succeed on a directory.
    if (resolved.empty() || !isRegularFile(resolved)) return {};
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(resolved.c_str(), "rb"));
    if (!file) return {};
    std::vector<uint8_t> bytes;
    uint8_t chunk[64 * 1024];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    // A read error drops the chunks already gathered, so callers never get part of a file. An
    // empty file and a failed read look the same to them.
    if (std::ferror(file.get())) return {};
    return bytes;
}

std::string FileUtils::getStringFromFile(const std::string& path) const {
    const std::vector<uint8_t> bytes = getDataFromFile(path);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace engine
