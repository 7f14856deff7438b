// Base64 and gzip/zlib streams, for textures embedded in particle files
// (base64 text of a gzipped picture) and for the tools that write them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Standard alphabet with '=' padding; whitespace anywhere is skipped (property
// lists wrap their data lines). Nothing on any other stray character.
std::optional<std::vector<uint8_t>> base64Decode(std::string_view text);
std::string base64Encode(const std::vector<uint8_t>& bytes);

// A picture inflated from an embedded texture is a few megabytes at most.
constexpr size_t kDefaultInflateLimit = 16 * 1024 * 1024;

// Inflates one gzip or zlib stream (told apart by its header). Nothing when the
// stream is broken or truncated, or when it would inflate past maxOutput bytes.
std::optional<std::vector<uint8_t>> gunzip(const std::vector<uint8_t>& compressed,
                                           size_t maxOutput = kDefaultInflateLimit);
std::vector<uint8_t> gzip(const std::vector<uint8_t>& bytes);

}  // namespace engine
