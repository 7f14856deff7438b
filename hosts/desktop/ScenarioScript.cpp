/*
 * Turns one scenario line into its words and its text without the comment.
 */
#include "ScenarioScript.h"

#include <cctype>

namespace scenario {
namespace {

std::string trimmed(const std::string& text, size_t end) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos || first >= end) return {};
    const size_t last = text.find_last_not_of(" \t\r", end - 1);
    return text.substr(first, last - first + 1);
}

bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

bool splitLine(const std::string& text, int number, Line& line, std::string& error) {
    // The text is set before the scan, so a line that fails still carries all of it, comment
    // included.
    line = Line{number, {}, trimmed(text, text.size())};
    size_t i = 0, end = text.size();
    while (i < end) {
        if (isSpace(text[i])) {
            ++i;
        } else if (text[i] == '#') {
            end = i;
        } else if (text[i] == '"') {
            // The jump to the closing quote keeps spaces and # inside quotes: tap "A #1" # go
            // gives the words tap and A #1, and the text tap "A #1". An empty pair of quotes gives
            // an empty word.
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
