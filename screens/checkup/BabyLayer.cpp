#include "screens/checkup/BabyLayer.h"

using namespace engine;

Sprite* BabyLayer::baby = nullptr;

BabyLayer::~BabyLayer() {
    // The picture dies with this layer; a newer layer's stays.
    if (baby && baby->getParent() == this) baby = nullptr;
}

bool BabyLayer::init() {
    if (!ScreenLayer::init()) return false;
    baby = build({.member = nullptr, .name = "baby", .file = "baby-pic.png", .at = {0.771874f, 0.711459f}, .scaleX = 2.5f, .scaleY = 2.0f});
    // The monitor's screen, in window design points: (354, 603) to (654, 793).
    const Vec2 centre = w(0.771874f, 0.711459f);
    setScissorRect(Rect(centre.x - 140, centre.y - 80, 300, 190));
    setTouchEnabled(true);
    return true;
}
