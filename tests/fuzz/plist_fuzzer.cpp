// Feeds arbitrary bytes to the property-list reader. Whatever comes in, the
// reader must return (a value or a null) without a crash, a sanitizer report,
// or a runaway allocation.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/storage/Plist.h"

namespace {

// Walks what was read the way the sheet and particle readers will.
size_t visit(const engine::Value& value) {
    size_t count = 1;
    if (const auto* map = value.asMap())
        for (const auto& [key, item] : *map) count += key.size() + visit(item);
    if (const auto* array = value.asArray())
        for (const auto& item : *array) count += visit(item);
    count += value.asString().size() + static_cast<size_t>(value.asInt() & 1);
    return count;
}

void quiet(const char*) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::setLogOutput(quiet);
    const engine::Value value = engine::PlistReader::parsePlistString(
        std::string_view(reinterpret_cast<const char*>(data), size), "fuzz input");
    volatile size_t sink = visit(value);
    (void)sink;
    return 0;
}
