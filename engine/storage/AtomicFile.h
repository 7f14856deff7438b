// Replacing a file in one step: the bytes go to a new temporary file beside
// the target, made durable, then renamed over it, so readers and a crash at
// any moment see the old file or the new one, never a mix.
//
// Nothing in the folder is ever written through: the temporary file is
// created new under a name nobody can have guessed (create-exclusive, no
// link followed), so a link or a directory left at any name, an old
// temporary name included, is never opened for writing. An empty directory
// standing where the target should be is removed; a full one fails the write.
//
// Safe to call from any thread, for different targets or the same one: it
// keeps no state of its own and logs nothing (the caller words the failure).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct FileWrite {
    bool ok = false;
    int error = 0;     // errno of the step that failed
    std::string step;  // what failed, for a log line: "cannot create a temporary file", ...
    explicit operator bool() const { return ok; }
    // "step: strerror(error)".
    std::string describe() const;
};

FileWrite replaceFileAtomically(const std::string& path, std::string_view bytes);
FileWrite replaceFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes);

// The temporary files a killed writer left beside path: "NAME.tmp-XXXXXX".
// Those older than a minute (no write takes that long) are removed with each
// successful replacement; this names them for tests and tools.
bool isTemporaryFor(const std::string& path, const std::string& candidateName);

}  // namespace engine
