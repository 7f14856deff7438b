// The persistent key-value store: a few settings kept in "UserDefault.xml" in
// the writable directory. Every set writes the whole file, by replacing it
// atomically, so a crash leaves the old or the new value. Reads come from
// memory, so they see every set at once. By default a set writes before it
// returns; with writes in the background (a host that times its frames) the
// worker writes in order, the latest set winning, and a failure is told by
// reportWrites, on the main thread, each frame. The
// file a save replaces stays as "UserDefault.xml.bak", if it was sound. A
// file that cannot be read is kept aside for a look later, and the backup
// stands in for it; the defaults only when neither can be read.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/SaveQueue.h"

namespace engine {

class UserDefault {
public:
    static constexpr const char* kFileName = "UserDefault.xml";
    static constexpr const char* kBackupSuffix = ".bak";

    static UserDefault& getInstance();

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    void setBoolForKey(const std::string& key, bool value);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    void setIntegerForKey(const std::string& key, int value);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = {});
    void setStringForKey(const std::string& key, const std::string& value);

    // Turning it off waits for the writes under way first.
    void setWritesInBackground(bool background);
    // Tells what the writes done since the last call did.
    void reportWrites();
    // Waits for every write, then retries one that failed: before the host
    // may end the process (tear-down, going to the background).
    void flush();
    // Forgets what was read, so the next call reads the file in the writable
    // directory of that moment (for tests, or after the platform moves it).
    void reset();

private:
    UserDefault() = default;

    void loadIfNeeded();
    std::string backupPath() const;
    static std::string readSound(const std::string& path, std::map<std::string, std::string>& entries);
    void fallBack(const std::string& why);
    std::string keepAside();
    void set(const std::string& key, std::string text);
    void write();
    struct Written {
        std::string path;
        FileWrite outcome;
    };
    struct Saved {
        std::vector<Written> writes;
        bool stored = false;
    };
    // The whole save, on whichever thread writes; it logs nothing.
    static Saved save(const std::string& path, const std::map<std::string, std::string>& entries);
    void tell(const Saved& saved);
    const std::string* find(const std::string& key);

    std::map<std::string, std::string> entries_;
    std::string path_;
    bool loaded_ = false;
    bool unsaved_ = false;
    std::unique_ptr<SaveQueue> background_;
};

}  // namespace engine
