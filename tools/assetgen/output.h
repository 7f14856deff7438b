// Writing the tree: encoders into memory, and files written only when their bytes change,
// so a re-run leaves untouched files (and whatever depends on their times) alone.
#pragma once

#include <filesystem>
#include <string>

#include "painter.h"

std::string encodePng(const Canvas& c);
// JPEG has no alpha: the picture is laid on white first.
std::string encodeJpg(const Canvas& c, int quality = 90);

// Creates the folders; returns false (with errno-style detail in `error`) on failure.
bool writeIfChanged(const std::filesystem::path& file, const std::string& bytes, std::string& error);
