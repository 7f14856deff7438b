// Scenario text: one command a line, words split on blanks, a "quoted word"
// kept whole (file names have spaces), '#' outside quotes starts a comment.
#pragma once

#include <string>
#include <vector>

namespace scenario {

struct Line {
    int number = 0;
    std::vector<std::string> words;  // empty: a blank or comment-only line
    std::string text;                // the command as written, comment left off, control bytes as \xNN
};

// False, with the reason, for an unterminated quote or a control byte.
bool splitLine(const std::string& text, int number, Line& line, std::string& error);

}  // namespace scenario
