/*
 * Closes a folder tree to writing by changing modes and, for root, clearing one capability bit,
 * then finds out by experiment whether that worked. The constructor runs in that order, so the
 * probe file is tried under the final conditions. The destructor raises the bit again if it was
 * cleared, then gives the owner write permission back.
 */
#include "stress/ReadOnlyFolder.h"

#include <filesystem>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The override bit of this thread's effective set; false when it cannot be changed.
bool setDacOverride(bool on) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (syscall(SYS_capget, &header, data) != 0) return false;
    const unsigned bit = 1u << CAP_DAC_OVERRIDE;
    // Only the effective set changes; the permitted set keeps the bit, which is what lets the
    // destructor raise it again.
    data[0].effective = on ? data[0].effective | bit : data[0].effective & ~bit;
    return syscall(SYS_capset, &header, data) == 0;
}

bool canCreateIn(const std::string& folder) {
    const std::string probe = folder + "/.write-probe";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

// As on a read-only file system, the files in it cannot be written either.
void setModes(const std::string& folder, fs::perms files, fs::perms folders) {
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        fs::permissions(entry.path(), entry.is_directory() ? folders : files);
    fs::permissions(folder, folders);
}

constexpr fs::perms kReadable = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
constexpr fs::perms kSearchable = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;

}  // namespace

ReadOnlyFolder::ReadOnlyFolder(std::string path) : path_(std::move(path)) {
    setModes(path_, kReadable, kReadable | kSearchable);
    if (geteuid() == 0) droppedOverride_ = setDacOverride(false);
    holds_ = !canCreateIn(path_);
}

ReadOnlyFolder::~ReadOnlyFolder() {
    if (droppedOverride_) setDacOverride(true);
    // The modes found at the start are not remembered: files end as 0644 and folders as 0755.
    setModes(path_, kReadable | fs::perms::owner_write, kReadable | kSearchable | fs::perms::owner_write);
}
