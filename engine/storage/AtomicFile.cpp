#include "engine/storage/AtomicFile.h"

#include <cerrno>
#include <chrono>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr size_t kSuffixLength = 6;
constexpr int kCreateAttempts = 64;
constexpr auto kStaleAfter = std::chrono::minutes(1);

struct Location {
    std::string folder;  // "." for a bare name
    std::string name;
};

Location locate(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

std::string joined(const Location& at, const std::string& name) {
    return at.folder == "/" ? "/" + name : at.folder + "/" + name;
}

std::string randomSuffix() {
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char noise[kSuffixLength];
    // getentropy rather than getrandom: the web's C library has only the former.
    const size_t got = getentropy(noise, sizeof noise) == 0 ? sizeof noise : 0;
    // Without the kernel's randomness the clock still makes clashes rare, and
    // a clash only costs another attempt: creation is exclusive.
    auto tick = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::string suffix(kSuffixLength, 'x');
    for (size_t i = 0; i < kSuffixLength; ++i) {
        const unsigned value = i < got ? noise[i] : static_cast<unsigned>((tick >>= 5) ^ i);
        suffix[i] = kLetters[value % (sizeof kLetters - 1)];
    }
    return suffix;
}

// A new file, never an existing one, and never through a link.
int createTemporary(const Location& at, std::string& temporary) {
    for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
        temporary = joined(at, at.name + std::string(kTemporaryMark) + randomSuffix());
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool writeAll(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote < 0) return false;
        if (wrote == 0) {
            errno = ENOSPC;
            return false;
        }
        done += static_cast<size_t>(wrote);
    }
    return true;
}

// rename cannot replace a directory with a file; rmdir takes only an empty one,
// so a full one stays and the rename reports it.
void removeEmptyDirectoryAt(const std::string& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) ::rmdir(path.c_str());
}

void syncFolder(const std::string& folder) {
    // Makes the rename itself durable; not every file system allows it.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// What killed writers left: files and links only, and only old ones, so a
// write under way in another thread or process keeps its temporary file.
void removeStaleTemporaries(const Location& at) {
    DIR* folder = ::opendir(at.folder.c_str());
    if (!folder) return;
    const auto now = std::chrono::system_clock::now();
    while (const dirent* entry = ::readdir(folder)) {
        if (!isTemporaryFor(at.name, entry->d_name)) continue;
        struct stat status {};
        if (::fstatat(::dirfd(folder), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode)) continue;
        const auto modified = std::chrono::system_clock::from_time_t(status.st_mtim.tv_sec);
        if (now - modified > kStaleAfter) ::unlinkat(::dirfd(folder), entry->d_name, 0);
    }
    ::closedir(folder);
}

FileWrite failure(const char* step, int error) { return {false, error, step}; }

}  // namespace

std::string FileWrite::describe() const {
    return ok ? std::string("written") : step + ": " + std::generic_category().message(error);
}

bool isTemporaryFor(const std::string& path, const std::string& candidateName) {
    const std::string prefix = locate(path).name + std::string(kTemporaryMark);
    return candidateName.size() == prefix.size() + kSuffixLength && candidateName.compare(0, prefix.size(), prefix) == 0;
}

FileWrite replaceFileAtomically(const std::string& path, std::string_view bytes) {
    const Location at = locate(path);
    if (at.name.empty() || path.find('\0') != std::string::npos) return failure("not a file name", EINVAL);
    std::string temporary;
    const int fd = createTemporary(at, temporary);
    if (fd < 0) return failure("cannot create a temporary file", errno);

    const char* step = nullptr;
    if (!writeAll(fd, bytes))
        step = "cannot write";
    else if (::fsync(fd) != 0)
        step = "cannot flush to disk";
    int error = step ? errno : 0;
    if (::close(fd) != 0 && !step) {
        step = "cannot close";
        error = errno;
    }
    if (!step) {
        removeEmptyDirectoryAt(path);
        if (::rename(temporary.c_str(), path.c_str()) != 0) {
            step = "cannot replace the file";
            error = errno;
        }
    }
    if (step) {
        ::unlink(temporary.c_str());
        return failure(step, error);
    }
    syncFolder(at.folder);
    removeStaleTemporaries(at);
    return {true, 0, {}};
}

FileWrite replaceFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes) {
    return replaceFileAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace engine
