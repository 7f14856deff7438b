// The headless engine for one benchmark run. All runs share one writable
// folder, removed at exit, so repeated runs leave nothing behind.
#pragma once

#include <filesystem>
#include <string>

#include "engine/platform/headless/HeadlessHost.h"
#include "engine/runtime/EngineRuntime.h"

inline engine::HeadlessHost::Options benchHostOptions() {
    static const struct Folder {
        std::string path = engine::makeTemporaryDirectory("storkbay-bench-");
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    } folder;
    engine::HeadlessHost::Options options;
    options.writablePath = folder.path;
    options.decodeWhenDrawn = false;  // what is timed is what a window does
    return options;
}
