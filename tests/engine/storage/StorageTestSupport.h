// Shared by the storage tests: a throwaway folder, a log capture, and a
// fixture that points the file singletons at a fresh folder and puts them
// back afterwards.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/base/Log.h"
#include "engine/storage/FailureMemo.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "support/LogCapture.h"

namespace storage_test {

class TempDir {
public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "storage-test-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // With a trailing '/', ready to have a name appended.
    std::string str() const { return path_.string() + "/"; }

private:
    std::filesystem::path path_;
};

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each test gets an empty writable folder and no search paths; afterwards the
// singletons point at a stable folder in the build tree, never at a deleted one.
class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& files = engine::FileUtils::getInstance();
        savedSearchPaths_ = files.getSearchPaths();
        files.setSearchPaths({});
        files.setWritablePath(writable.str());
        engine::UserDefault::getInstance().reset();
        engine::loadFailures().clear();
        engine::writeFailures().clear();
    }
    void TearDown() override {
        auto& files = engine::FileUtils::getInstance();
        files.setSearchPaths(savedSearchPaths_);
        files.setWritablePath(STORK_TEST_BINARY_DIR "/writable");
        engine::UserDefault::getInstance().reset();
    }

    TempDir writable;

private:
    std::vector<std::string> savedSearchPaths_;
};

}  // namespace storage_test
