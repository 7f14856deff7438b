// The page run by scenario commands (opened as index.html?commands) instead
// of by a player: the headless runner's session, its fixed 1/60 s clock
// stepped by the commands alone, drawn by the engine's GLES 2 view into the
// page's canvas. Sounds and host calls are recorded, as the runner's are, so
// that a scenario's expectations mean the same here; the page leaves the
// real pointer, keys and visibility out (host.js).
#pragma once

#include <string>
#include <vector>

namespace web {

// False when the canvas gives no WebGL.
bool startCommandPage(const std::vector<std::string>& assetPaths, const std::string& dataDir);
// One command line, run to its end: the runner's answer to it on standard
// input ("ok", "fail: LINE: WHY", empty for a comment); its event lines are printed.
std::string runCommand(const std::string& line);

}  // namespace web
