// The endless breathing of a tool or a popup that waits to be used.
#pragma once

namespace engine {
class RepeatForever;
}

// Scale to first, then to second, each in seconds, over and over.
engine::RepeatForever* pulse(float first, float second, float seconds);
