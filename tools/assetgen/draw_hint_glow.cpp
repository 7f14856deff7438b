// The idle hint's glow: a warm halo that lies under a tool. It is even under
// the middle, where the tool hides it, and fades smoothly to nothing well
// inside its rim, so it reads as light round the tool and never as a button.
// The band that shows round the tool is a saturated amber, which stands out
// on pale trays as on dark drapes; only its fading edge turns lighter.
#include <algorithm>
#include <cmath>

#include "art.h"

void paintHintGlow(Art& a) {
    const Rgba c = a.colourOr(hex(0xffa01e));
    const Pt mid{a.w / 2, a.h / 2};
    const float rx = a.w / 2, ry = a.h / 2;
    a.c.fill(ellipse(mid, rx, ry), [=](Pt p) {
        const float dx = (p.x - mid.x) / rx, dy = (p.y - mid.y) / ry;
        const float r = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
        const float t = std::clamp((r - 0.4f) / 0.6f, 0.0f, 1.0f);
        const float fade = t * t * (3 - 2 * t);
        return withAlpha(mix(c, lighter(c, 0.5f), fade), 0.8f * (1 - fade));
    });
}
