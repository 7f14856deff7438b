// Where files live: the asset search paths that relative asset names are
// looked up in, and the writable directory for the key-value store and the
// screenshot. Asset names are plain relative file names (spaces, capitals and
// punctuation included); a name that tries to leave the search path is refused.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils& getInstance();

    // Each path is a folder, kept absolute (relative ones are taken from the
    // working folder now) and with a trailing '/'.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // The first search path under which the relative name is an existing file,
    // joined with the name (so an absolute path); "" when there is none.
    // Absolute names and names with ".." components are refused with a log line.
    std::string fullPathForFilename(const std::string& filename) const;
    // For loaders that take an asset name or an absolute path (the photo in
    // the writable folder): absolute paths as they are, relative names through
    // fullPathForFilename.
    std::string resolvePath(const std::string& path) const;
    // resolvePath under the given search paths (a copy of them, for another
    // thread), without the log line: "" for a refused name too.
    static std::string resolveQuietly(const std::vector<std::string>& searchPaths, const std::string& path);

    // Created if missing; kept absolute, with a trailing '/'. Until the
    // platform sets one, a fresh folder under the system's temporary directory.
    void setWritablePath(const std::string& directory);
    std::string getWritablePath();

    // The queries below resolve their argument with resolvePath and do not
    // log a missing file: the caller knows what the file was for.
    bool isFileExist(const std::string& path) const;
    bool removeFile(const std::string& path) const;
    // Empty on failure.
    std::vector<uint8_t> getDataFromFile(const std::string& path) const;
    std::string getStringFromFile(const std::string& path) const;

private:
    FileUtils() = default;

    std::vector<std::string> searchPaths_;
    std::string writablePath_;
};

}  // namespace engine
