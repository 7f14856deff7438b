// A folder that cannot be written while this lives, for root as well: its
// mode becomes 0555 and its files' 0444 and, since root writes past modes,
// this thread gives up the capability to override them until the end. The
// game runs on this thread.
#pragma once

#include <string>

class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::string path);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // False when a file could still be made in it (the test cannot be run here).
    bool holds() const { return holds_; }

private:
    std::string path_;
    bool droppedOverride_ = false;
    bool holds_ = false;
};
