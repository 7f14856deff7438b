// The window's own picture: the running scene drawn once more into the
// window's renderer and read back through SDL before it is shown, exactly as
// the window shows it, at its pixel size.
#pragma once

#include <string>

namespace engine {
class WindowView;
}

namespace desktop {

bool saveWindowPicture(engine::WindowView& view, const std::string& path);

}  // namespace desktop
