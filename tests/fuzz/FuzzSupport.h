// What the file-reader fuzzers share: a quiet log, a renderer that only hands
// out texture ids (the readers need a texture cache, never pixels on screen),
// and a scratch folder the input is written into, since the readers read files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Once per process: log lines dropped, the null renderer in the texture cache,
// and a fresh scratch folder as the only asset search path. Returns the folder
// (with a trailing '/').
const std::string& setUpEngine();

// The bytes as the file name in the scratch folder; returns its full path.
std::string writeInput(const std::string& name, const uint8_t* data, size_t size);

}  // namespace fuzz
