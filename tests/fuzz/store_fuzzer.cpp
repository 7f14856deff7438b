// Feeds arbitrary bytes to the key-value store's reader as its file. A file
// it cannot use must be kept aside; a file it accepts must survive a write
// and a read unchanged: what the store writes back after reading it, it reads
// back to the same file, a key holding the input's own bytes included.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"

namespace {

constexpr size_t kMarkerBytes = 32;

std::string marker(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), std::min(size, kMarkerBytes));
    std::replace(text.begin(), text.end(), '\0', 'x');  // the store refuses NULs
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string store = fuzz::writeInput(engine::UserDefault::kFileName, data, size);
    const std::string aside = store + ".corrupt";
    // Each input stands alone: no good copy of an earlier one to fall back on.
    std::filesystem::remove(store + engine::UserDefault::kBackupSuffix);
    engine::UserDefault& defaults = engine::UserDefault::getInstance();
    engine::FileUtils& files = engine::FileUtils::getInstance();

    defaults.reset();
    const std::string consent = defaults.getStringForKey("UserConsent");
    if (files.isFileExist(aside)) {
        if (!consent.empty()) std::abort();  // a refused file gives the defaults
        std::filesystem::remove(aside);
        return 0;
    }
    const std::string mark = marker(data, size);
    defaults.setStringForKey("fuzz marker", mark);
    const std::string written = files.getStringFromFile(store);
    defaults.reset();
    if (defaults.getStringForKey("UserConsent") != consent || defaults.getStringForKey("fuzz marker") != mark)
        std::abort();
    defaults.setStringForKey("fuzz marker", mark);
    if (files.isFileExist(aside) || files.getStringFromFile(store) != written) std::abort();
    return 0;
}
