// The idle hint's glow: a warm halo that lies under a tool. It is even under
// the middle, where the tool hides it, and fades smoothly to nothing well
// inside its rim, so it reads as light round the tool and never as a button.
#include <algorithm>
#include <cmath>

#include "art.h"

void paintHintGlow(Art& a) {
    const Rgba c = a.colourOr(hex(0xffe45c));
    const Pt mid{a.w / 2, a.h / 2};
    const float rx = a.w / 2, ry = a.h / 2;
    a.c.fill(ellipse(mid, rx, ry), [=](Pt p) {
        const float dx = (p.x - mid.x) / rx, dy = (p.y - mid.y) / ry;
        const float r = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
        const float t = std::clamp((r - 0.45f) / 0.55f, 0.0f, 1.0f);
        return withAlpha(mix(lighter(c, 0.6f), c, r), 0.85f * (1 - t * t * (3 - 2 * t)));
    });
}
