// The value model of property lists: booleans, numbers, strings, data,
// arrays and dictionaries. Readers of sprite sheets and particle files look
// values up with the typed getters, which fall back to a default when a key is
// missing or has another type, so a hostile file can only yield defaults.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Value;
using ValueArray = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;

class Value {
public:
    enum class Type { Null,
                      Bool,
                      Integer,
                      Real,
                      String,
                      Data,
                      Array,
                      Map };

    Value() = default;
    explicit Value(bool v) : data_(v) {}
    explicit Value(int64_t v) : data_(v) {}
    explicit Value(double v) : data_(v) {}
    explicit Value(std::string v) : data_(std::move(v)) {}
    explicit Value(std::vector<uint8_t> bytes) : data_(std::move(bytes)) {}
    explicit Value(ValueArray v) : data_(std::make_shared<ValueArray>(std::move(v))) {}
    explicit Value(ValueMap v) : data_(std::make_shared<ValueMap>(std::move(v))) {}

    Type type() const { return static_cast<Type>(data_.index()); }
    bool isNull() const { return type() == Type::Null; }

    // Numbers convert between each other; strings that spell a number convert too
    // (property lists from some tools store numbers as strings).
    bool asBool(bool fallback = false) const;
    int64_t asInt(int64_t fallback = 0) const;
    double asDouble(double fallback = 0) const;
    float asFloat(float fallback = 0) const { return static_cast<float>(asDouble(fallback)); }
    std::string asString(const std::string& fallback = {}) const;
    const std::vector<uint8_t>* asData() const;
    const ValueArray* asArray() const;
    const ValueMap* asMap() const;

    // Dictionary look-up; a null Value when this is not a map or the key is missing.
    const Value& operator[](const std::string& key) const;

private:
    std::variant<std::monostate, bool, int64_t, double, std::string, std::vector<uint8_t>,
                 std::shared_ptr<ValueArray>, std::shared_ptr<ValueMap>>
        data_;
};

}  // namespace engine
