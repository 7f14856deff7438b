// A scenario played in a real window. The game draws every frame into the
// window; the scenario's touches, keys and lifecycle go in as SDL events on
// the window's own queue and through its input path (WindowInput), the
// finger as a touch screen's. Frames follow one another as fast as they
// draw, the game's clock still 1/60 s a frame. The real pointer and focus
// are left out, so nothing but the scenario plays; `screenshot` saves the
// window's own picture.
#pragma once

#include <memory>

#include "hosts/scenario/ScenarioSession.h"

namespace desktop {

// Null when no window can be opened (no display).
std::unique_ptr<scenario::Frontend> openWindowFrontend(int width, int height);

}  // namespace desktop
