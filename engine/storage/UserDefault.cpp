/*
 * Keeps settings as strings in a map, read from an XML file at the first get or set and written
 * back whole after each accepted set. Getters interpret the text when asked and give the default
 * when it is absent or does not fit the type. Writing is split in two: save does the file work
 * without touching the object, so it can run on the worker, and tell takes its outcome into the
 * failure memo and the unsaved flag on the caller's thread. When the file is unusable its backup
 * is loaded and written back as the store.
 */
#include "engine/storage/UserDefault.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string_view>
#include <system_error>

#include <pugixml.hpp>

#include "engine/base/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/FailureMemo.h"
#include "engine/storage/FileUtils.h"

// The file:
//   <userDefault>
//     <entry key="UserConsent" value="true"/>
//   </userDefault>
// Keys and values sit in attributes because the XML writer escapes every
// control character there, so any text without a NUL reads back exactly.

namespace engine {
namespace fs = std::filesystem;
namespace {

constexpr const char* kRoot = "userDefault";
constexpr const char* kEntry = "entry";

// The map is ordered by key, so equal entries give equal text.
std::string serialize(const std::map<std::string, std::string>& entries) {
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node root = document.append_child(kRoot);
    for (const auto& [key, value] : entries) {
        pugi::xml_node entry = root.append_child(kEntry);
        entry.append_attribute("key") = key.c_str();
        entry.append_attribute("value") = value.c_str();
    }
    std::ostringstream out;
    document.save(out, "  ");
    return out.str();
}

// An empty reason means the text was a sound store.
std::string parse(const std::string& text, std::map<std::string, std::string>& entries) {
    // Entries met before an unsound one stay in the map, so callers pass a scratch map and look at
    // the reason first. A root without entries is a sound store, and the later of two equal keys
    // wins.
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
    if (!parsed) return std::string("not well-formed XML: ") + parsed.description();
    const pugi::xml_node root = document.document_element();
    if (std::string_view(root.name()) != kRoot) return "no <userDefault> root";
    for (pugi::xml_node entry : root.children()) {
        const pugi::xml_attribute key = entry.attribute("key");
        const pugi::xml_attribute value = entry.attribute("value");
        if (std::string_view(entry.name()) != kEntry || !key || !value)
            return "an entry without a key or a value";
        entries[key.value()] = value.value();
    }
    return {};
}

// The XML calls take C strings, which would cut the text at a NUL without any error.
bool hasNul(const std::string& text) { return text.find('\0') != std::string::npos; }

}  // namespace

UserDefault& UserDefault::getInstance() {
    static UserDefault instance;
    return instance;
}

void UserDefault::reset() {
    // Waiting comes first: a report still to come would set unsaved_ again after it was cleared.
    // The queue itself stays, so the writing mode outlives a reset.
    if (background_) background_->report(true);
    entries_.clear();
    path_.clear();
    loaded_ = false;
    unsaved_ = false;
}

void UserDefault::loadIfNeeded() {
    if (loaded_) return;
    // Set before the outcome is known, so that a store that could not be read is not tried again
    // on each access.
    loaded_ = true;
    // The two are joined as they are, so the separator has to come from the writable path.
    path_ = FileUtils::getInstance().getWritablePath() + kFileName;
    std::error_code error;
    // Only a definite absence counts as missing. When the check itself fails, the read further
    // down decides.
    if (!fs::exists(path_, error) && !error) {
        if (!fs::exists(backupPath(), error)) return;  // first start: nothing stored yet
        fallBack("it is missing");
        return;
    }
    // Not ours to move: the write that meets it removes it when empty, else reports it.
    if (fs::is_directory(path_, error)) return;

    const std::string reason = readSound(path_, entries_);
    if (reason.empty()) return;
    // keepAside runs while the argument is being built, so the bad file is moved away before
    // fallBack writes a new one under its name.
    fallBack(reason + ", " + keepAside());
}

std::string UserDefault::backupPath() const { return path_ + kBackupSuffix; }

// An empty reason means the file is a sound store, read into entries.
std::string UserDefault::readSound(const std::string& path, std::map<std::string, std::string>& entries) {
    const std::string text = FileUtils::getInstance().getStringFromFile(path);
    std::map<std::string, std::string> read;
    const std::string reason = text.empty() ? "empty or unreadable" : parse(text, read);
    if (reason.empty()) entries = std::move(read);
    return reason;
}

// The store file is unusable: the last good copy stands in, and becomes the
// store again, so that the next start finds it too.
void UserDefault::fallBack(const std::string& why) {
    entries_.clear();
    std::error_code error;
    const std::string backupReason =
        fs::exists(backupPath(), error) ? readSound(backupPath(), entries_) : "there is none";
    // entries_ is empty here, so the getters answer with their defaults, and nothing is written
    // until the next set.
    if (!backupReason.empty()) {
        log("UserDefault: %s cannot be used (%s); using defaults, the backup %s cannot be used either (%s)",
            path_.c_str(), why.c_str(), backupPath().c_str(), backupReason.c_str());
        return;
    }
    log("UserDefault: %s cannot be used (%s); using the backup %s", path_.c_str(), why.c_str(),
        backupPath().c_str());
    // This save leaves the good backup alone: the store it finds is either gone or unsound, and
    // only a sound one is copied over the backup.
    write();
}

std::string UserDefault::keepAside() {
    std::string aside = path_ + ".corrupt";
    std::error_code error;
    // Tries UserDefault.xml.corrupt, then .corrupt.1, .corrupt.2 and so on, so a file kept earlier
    // is not overwritten. If the check fails, exists returns false and the loop ends.
    for (int n = 1; fs::exists(aside, error); ++n) aside = path_ + ".corrupt." + std::to_string(n);
    if (std::rename(path_.c_str(), aside.c_str()) == 0) return "the file is kept as " + aside;
    return std::string("it could not be moved aside: ") + std::strerror(errno);
}

// Null when the key has no entry. The pointer leads into entries_, so reset invalidates it.
const std::string* UserDefault::find(const std::string& key) {
    loadIfNeeded();
    const auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

void UserDefault::set(const std::string& key, std::string text) {
    loadIfNeeded();
    if (hasNul(key) || hasNul(text)) {
        log("UserDefault: \"%s\" not stored: keys and values cannot hold a NUL byte", key.c_str());
        return;
    }
    // Memory keeps the new value even when the write fails; unsaved_ then lets flush try again.
    entries_[key] = std::move(text);
    write();
}

void UserDefault::write() {
    if (!background_) {
        tell(save(path_, entries_));
        return;
    }
    // The worker gets copies of the path and the map, because the members may change while it
    // writes. this is used only by the report, on the caller's thread. A waiting save may be
    // replaced without loss, since the newer copy holds all entries.
    background_->add([this, path = path_, entries = entries_] { return [this, saved = save(path, entries)] { tell(saved); }; });
}

// The backup is written before the store. With A stored and B being saved, the backup becomes A
// and then the store becomes B, so a crash in between still leaves A in both.
UserDefault::Saved UserDefault::save(const std::string& path, const std::map<std::string, std::string>& entries) {
    Saved saved;
    const std::string backup = path + kBackupSuffix;
    // The file about to be replaced becomes the backup, if it is sound; an
    // unusable one never takes the good copy's place.
    std::error_code error;
    if (fs::is_regular_file(path, error)) {
        const std::string previous = FileUtils::getInstance().getStringFromFile(path);
        std::map<std::string, std::string> unused;
        if (!previous.empty() && parse(previous, unused).empty())
            saved.writes.push_back({backup, replaceFileAtomically(backup, previous)});
    }
    const std::string text = serialize(entries);
    saved.writes.push_back({path, replaceFileAtomically(path, text)});
    // Has to be read while the store's own write is the last in the list, before the backup may be
    // added below.
    saved.stored = saved.writes.back().outcome.ok;
    // The first save has no older copy to keep: its own stands in.
    if (saved.stored && !fs::exists(backup, error)) saved.writes.push_back({backup, replaceFileAtomically(backup, text)});
    return saved;
}

void UserDefault::tell(const Saved& saved) {
    for (const Written& written : saved.writes) {
        if (written.outcome)
            writeFailures().forget(written.path);
        else if (writeFailures().noteFailure(written.path))
            log("UserDefault: cannot write %s: %s", written.path.c_str(), written.outcome.describe().c_str());
    }
    // Only the store's own write counts; a backup that failed is logged but not retried by flush.
    // The flag has no lock, so this must run on the caller's thread.
    unsaved_ = !saved.stored;
}

void UserDefault::setWritesInBackground(bool background) {
    if (background == static_cast<bool>(background_)) return;
    if (background) {
        background_ = std::make_unique<SaveQueue>();
        return;
    }
    // The queue's destructor drops reports, so without this call a failed last save would never
    // reach unsaved_.
    background_->report(true);
    background_.reset();
}

void UserDefault::reportWrites() {
    if (background_) background_->report(false);
}

void UserDefault::flush() {
    // Brings unsaved_ up to date and leaves the worker idle, so the retry below does not write the
    // same files at the same time as it does.
    if (background_) background_->report(true);
    // Nothing is under way now: the retry is written here and now.
    if (loaded_ && unsaved_) tell(save(path_, entries_));
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    const std::string* text = find(key);
    // Only the exact words count: a stored "1" or "TRUE" gives the default.
    if (!text || (*text != "true" && *text != "false")) return defaultValue;
    return *text == "true";
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    set(key, value ? "true" : "false");
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    const std::string* text = find(key);
    if (!text) return defaultValue;
    int value = 0;
    const char* end = text->data() + text->size();
    const auto [stop, error] = std::from_chars(text->data(), end, value);
    // Text must be a number to its end and fit an int: "12" gives 12, while "12a", " 12", "+12"
    // and an overflowing number give the default.
    return error == std::errc() && stop == end ? value : defaultValue;
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    set(key, std::to_string(value));
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    const std::string* text = find(key);
    // A stored empty string is returned as such; the default is only for a key without an entry.
    return text ? *text : defaultValue;
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    set(key, value);
}

}  // namespace engine
