// A private copy of the generated asset tree (links to the real files) in
// which single files can be taken away or replaced by garbage.
#pragma once

#include <string>

class BrokenAssets {
public:
    BrokenAssets();
    ~BrokenAssets();
    BrokenAssets(const BrokenAssets&) = delete;
    BrokenAssets& operator=(const BrokenAssets&) = delete;

    const std::string& root() const { return root_; }
    void remove(const std::string& file);
    // Same length, no longer the format its name says.
    void corrupt(const std::string& file);

private:
    std::string root_;
};
