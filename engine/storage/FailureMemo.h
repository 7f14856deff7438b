// Files that failed in this run, so that each failure is reported once and a
// broken file is not decoded again and again. A file is known by its path and
// by how it stands on disk (kind, size, modification time): once it changes,
// the next load tries it again and a new failure is reported again.
// One file may fail in several roles (a particle file's embedded picture
// beside the file itself): part tells them apart. Thread-safe.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace engine {

class FailureMemo {
public:
    // True when path failed before and has not changed since.
    bool knownToFail(const std::string& path, const std::string& part = {}) const;
    // Notes a failure of path as it stands now; true when it is news (the
    // caller logs then), false when the same failure was noted before.
    bool noteFailure(const std::string& path, const std::string& part = {});
    // After a success.
    void forget(const std::string& path, const std::string& part = {});
    void clear();

private:
    struct Stamp {
        bool exists = false;
        unsigned mode = 0;
        long long size = 0, modifiedNs = 0, inode = 0;
        bool operator==(const Stamp&) const = default;
    };
    static Stamp stampOf(const std::string& path);

    mutable std::mutex mutex_;
    std::map<std::pair<std::string, std::string>, Stamp> failed_;
};

// Pictures, sheets, particle files and sounds that would not load.
FailureMemo& loadFailures();
// Files that could not be written.
FailureMemo& writeFailures();

}  // namespace engine
