// Numbers as scenarios write them and as dumps and failures show them.
#pragma once

#include <string>

namespace scenario {

// The whole word as a finite number; false when it is not one.
bool parseNumber(const std::string& word, double& value);
// A number, or true/false/yes/no as 1/0; false when the word is neither.
bool parseValue(const std::string& word, double& value);
// The shortest text that reads back as the same float ("?" if none): node state is float.
std::string floatText(float value);

}  // namespace scenario
