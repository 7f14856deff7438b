// The picture a view shows: the running scene drawn once more through the
// view's own renderer and read back before it is shown, at the view's pixel
// size (a desktop window read through SDL, a web page's canvas through WebGL).
#pragma once

#include <string>

namespace engine {
class GLView;
}

namespace scenario {

bool saveViewPicture(engine::GLView& view, const std::string& path);

}  // namespace scenario
