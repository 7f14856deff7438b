#include "Numbers.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace scenario {

#if defined(__cpp_lib_to_chars)
bool parseNumber(const std::string& word, double& value) {
    const char* end = word.data() + word.size();
    auto [stop, problem] = std::from_chars(word.data(), end, value);
    return problem == std::errc() && stop == end && !word.empty() && std::isfinite(value);
}

std::string floatText(float value) {
    char text[32];
    auto [end, problem] = std::to_chars(text, text + sizeof text, value);
    return problem == std::errc() ? std::string(text, end) : std::string("?");
}
#else
// The web's standard library has no floating-point from_chars or to_chars.
// strtod (the "C" locale there), refusing what from_chars would: a leading
// space or '+', hexadecimal, out of range.
bool parseNumber(const std::string& word, double& value) {
    if (word.empty() || word.front() == '+' || std::isspace(static_cast<unsigned char>(word.front())) ||
        word.find_first_of("xX") != std::string::npos)
        return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtod(word.c_str(), &end);
    return errno == 0 && end == word.c_str() + word.size() && std::isfinite(value);
}

// The fewest significant digits that read back as the same float.
std::string floatText(float value) {
    char text[32];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) return text;
    }
    return std::isfinite(value) ? text : "?";
}
#endif

bool parseValue(const std::string& word, double& value) {
    if (word == "true" || word == "yes")
        value = 1;
    else if (word == "false" || word == "no")
        value = 0;
    else
        return parseNumber(word, value);
    return true;
}

}  // namespace scenario
