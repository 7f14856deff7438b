#include "ScenarioScript.h"

#include <cctype>
#include <cstdio>

namespace scenario {
namespace {

std::string trimmed(const std::string& text, size_t end) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos || first >= end) return {};
    const size_t last = text.find_last_not_of(" \t\r", end - 1);
    return text.substr(first, last - first + 1);
}

bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Tabs separate words and a carriage return ends a line written on Windows;
// any other control byte is a damaged or binary file.
bool isControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && c != '\t' && c != '\r') || byte == 0x7f;
}

std::string hex(char c) {
    char text[8];
    std::snprintf(text, sizeof text, "\\x%02x", static_cast<unsigned char>(c));
    return text;
}

// Control bytes spelled out, so that printing the line neither cuts it short
// (a NUL) nor sends them to the terminal.
std::string printable(const std::string& text) {
    std::string out;
    for (char c : text) out += isControl(c) ? hex(c) : std::string(1, c);
    return out;
}

}  // namespace

bool splitLine(const std::string& text, int number, Line& line, std::string& error) {
    line = Line{number, {}, printable(trimmed(text, text.size()))};
    for (size_t at = 0; at < text.size(); ++at) {
        if (isControl(text[at])) {
            error = "a control byte (" + hex(text[at]) + ") in column " + std::to_string(at + 1);
            return false;
        }
    }
    size_t i = 0, end = text.size();
    while (i < end) {
        if (isSpace(text[i])) {
            ++i;
        } else if (text[i] == '#') {
            end = i;
        } else if (text[i] == '"') {
            const size_t close = text.find('"', i + 1);
            if (close == std::string::npos) {
                error = "a quote is not closed";
                return false;
            }
            line.words.push_back(text.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            const size_t start = i;
            while (i < end && !isSpace(text[i]) && text[i] != '#' && text[i] != '"') ++i;
            line.words.push_back(text.substr(start, i - start));
        }
    }
    line.text = trimmed(text, end);
    return true;
}

}  // namespace scenario
