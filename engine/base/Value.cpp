/*
 * Reads a property list value as the type the caller wants. Each getter switches on the stored
 * type first, so std::get is only asked for what is held, and anything that does not convert gives
 * the caller's fallback, or null from the pointer getters. The type is the variant's index, so the
 * enum and the variant must keep the same order.
 */
#include "engine/base/Value.h"

#include <cstdlib>

namespace engine {
namespace {

bool parseDouble(const std::string& text, double& out) {
    // Without this, strtod would stop at the terminator at once and empty text would pass as 0.
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // The whole text must be used up: "12" is a number, "12px" is not.
    return end && *end == '\0';
}

}  // namespace

bool Value::asBool(bool fallback) const {
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(data_);
        case Type::Integer:
            return std::get<int64_t>(data_) != 0;
        case Type::Real:
            return std::get<double>(data_) != 0;
        case Type::String: {
            const auto& s = std::get<std::string>(data_);
            // Only these exact spellings count; "yes" or "2" gives the fallback.
            if (s == "true" || s == "YES" || s == "1") return true;
            if (s == "false" || s == "NO" || s == "0") return false;
            return fallback;
        }
        default:
            return fallback;
    }
}

int64_t Value::asInt(int64_t fallback) const {
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(data_) ? 1 : 0;
        case Type::Integer:
            return std::get<int64_t>(data_);
        case Type::Real: {
            const double d = std::get<double>(data_);
            // Casting a double beyond the int64_t range is undefined, so the bounds stay just
            // inside it.
            if (!(d > -9.2e18 && d < 9.2e18)) return fallback;  // also rejects NaN
            return static_cast<int64_t>(d);
        }
        case Type::String: {
            // Goes through a double, so "3.9" gives 3 and "1e3" gives 1000, but whole numbers
            // above 2^53 may lose their last digits.
            double d;
            if (!parseDouble(std::get<std::string>(data_), d) || !(d > -9.2e18 && d < 9.2e18))
                return fallback;
            return static_cast<int64_t>(d);
        }
        default:
            return fallback;
    }
}

double Value::asDouble(double fallback) const {
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(data_) ? 1 : 0;
        case Type::Integer:
            return static_cast<double>(std::get<int64_t>(data_));
        case Type::Real:
            return std::get<double>(data_);
        case Type::String: {
            double d;
            return parseDouble(std::get<std::string>(data_), d) ? d : fallback;
        }
        default:
            return fallback;
    }
}

std::string Value::asString(const std::string& fallback) const {
    switch (type()) {
        case Type::String:
            return std::get<std::string>(data_);
        case Type::Integer:
            return std::to_string(std::get<int64_t>(data_));
        case Type::Real:
            // Six decimals: 0.5 becomes "0.500000".
            return std::to_string(std::get<double>(data_));
        case Type::Bool:
            return std::get<bool>(data_) ? "true" : "false";
        default:
            return fallback;
    }
}

const std::vector<uint8_t>* Value::asData() const {
    return type() == Type::Data ? &std::get<std::vector<uint8_t>>(data_) : nullptr;
}

const ValueArray* Value::asArray() const {
    // The pointer is borrowed, and copies of a Value share the same array.
    return type() == Type::Array ? std::get<std::shared_ptr<ValueArray>>(data_).get() : nullptr;
}

const ValueMap* Value::asMap() const {
    return type() == Type::Map ? std::get<std::shared_ptr<ValueMap>>(data_).get() : nullptr;
}

const Value& Value::operator[](const std::string& key) const {
    // Static, so the reference outlives the call and look-ups can be chained through missing keys.
    static const Value null;
    const ValueMap* map = asMap();
    if (!map) return null;
    auto it = map->find(key);
    return it == map->end() ? null : it->second;
}

}  // namespace engine
