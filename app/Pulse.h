// The endless breathing of a tool or a popup that waits to be used.
#pragma once

#include "engine/base/Geometry.h"

namespace engine {
class RepeatForever;
}

// Scale to first, then to second, each in seconds, over and over.
engine::RepeatForever* pulse(float first, float second, float seconds);
// The same with x and y factors of their own.
engine::RepeatForever* pulse(engine::Vec2 first, engine::Vec2 second, float seconds);
