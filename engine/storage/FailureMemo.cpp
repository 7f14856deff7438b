/*
 * Remembers failures in a map from path and part to a stat snapshot, and counts a failure as
 * already known only while a fresh snapshot equals the stored one. Lookups and notes take the
 * snapshot before locking, so the mutex is not held during disk access.
 */
#include "engine/storage/FailureMemo.h"

#include <sys/stat.h>

namespace engine {

FailureMemo::Stamp FailureMemo::stampOf(const std::string& path) {
    struct stat status {};
    // A path that stat cannot read gives the default stamp, so a missing file equals itself until
    // it appears.
    if (::stat(path.c_str(), &status) != 0) return {};
    return {true, status.st_mode, static_cast<long long>(status.st_size),
            static_cast<long long>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec,
            static_cast<long long>(status.st_ino)};
}

bool FailureMemo::knownToFail(const std::string& path, const std::string& part) const {
    const Stamp now = stampOf(path);
    std::lock_guard lock(mutex_);
    const auto found = failed_.find({path, part});
    return found != failed_.end() && found->second == now;
}

bool FailureMemo::noteFailure(const std::string& path, const std::string& part) {
    const Stamp now = stampOf(path);
    std::lock_guard lock(mutex_);
    const auto [entry, added] = failed_.try_emplace({path, part}, now);
    if (added) return true;
    const bool changed = !(entry->second == now);
    // A file noted at 10 bytes that fails again at 12 is news once, then known.
    entry->second = now;
    return changed;
}

void FailureMemo::forget(const std::string& path, const std::string& part) {
    std::lock_guard lock(mutex_);
    failed_.erase({path, part});
}

void FailureMemo::clear() {
    std::lock_guard lock(mutex_);
    failed_.clear();
}

FailureMemo& loadFailures() {
    static FailureMemo memo;
    return memo;
}

FailureMemo& writeFailures() {
    static FailureMemo memo;
    return memo;
}

}  // namespace engine
