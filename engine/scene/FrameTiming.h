// How long the parts of a frame took on the wall clock (and on the CPU), and what happened in
// it, for the hosts' frame-time records. Only measured: nothing in the game
// reads it, so runs on the fixed clock still repeat exactly.
#pragma once

#include <string>

namespace engine {

struct FrameTiming {
    double updateMicros = 0;   // input, the tick, a scene switch (building and tearing down screens)
    double drawMicros = 0;     // walking the scene and handing its quads to the renderer
    double presentMicros = 0;  // showing the picture: in a window, also the wait for the display
    std::string events;        // what happened, "; " between: "scene change", what the game noted
    // The main thread's CPU time in update and draw (0 where the system cannot
    // tell): on a shared machine the wall clock also counts the time the
    // thread waited or was not run at all.
    double cpuMicros = 0;
};

}  // namespace engine
