// The moments of the table (Moments.h) pictured: each reached on a fresh
// game and saved as moments/NAME.png, then all on one contact sheet.
#pragma once

#include <string>
#include <vector>

namespace desktop {

// Writes the pictures and moments.png in outDir. Returns the scenario
// runner's status: 2 for a table that cannot be read, 1 for a moment that
// cannot be reached or a picture that cannot be written; why is printed.
int writeMomentsSheet(const std::vector<std::string>& assetPaths, const std::string& table, const std::string& outDir);

}  // namespace desktop
