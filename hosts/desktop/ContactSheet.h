// A contact sheet: pictures shrunk side by side in rows, each captioned, on
// one PNG (the gallery of the autoplay).
#pragma once

#include <string>
#include <vector>

namespace desktop {

struct SheetPicture {
    std::string path;
    std::string caption;
};

// False when a picture cannot be read or the sheet cannot be written.
bool writeContactSheet(const std::vector<SheetPicture>& pictures, const std::string& path);

}  // namespace desktop
