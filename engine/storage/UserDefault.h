// The persistent key-value store: a few settings kept in "UserDefault.xml" in
// the writable directory. Every set writes the whole file through at once, by
// replacing it atomically, so a crash leaves the old or the new value. The
// file a save replaces stays as "UserDefault.xml.bak", if it was sound. A
// file that cannot be read is kept aside for a look later, and the backup
// stands in for it; the defaults only when neither can be read.
#pragma once

#include <map>
#include <string>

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

    // Sets already write through; this retries a write that failed.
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
    void keepBackup();
    void writeStore();
    static bool writeFile(const std::string& path, const std::string& text);
    const std::string* find(const std::string& key);

    std::map<std::string, std::string> entries_;
    std::string path_;
    bool loaded_ = false;
    bool unsaved_ = false;
};

}  // namespace engine
