// The ultrasound picture on the check-up's wall monitor: a large baby picture
// drawn through a fixed clip window, panned by the check-up screen through
// BabyLayer::baby while the probe moves. It takes touches but ignores them,
// and has no Back key.
#pragma once

#include "app/Screen.h"

class BabyLayer : public Screen<BabyLayer> {
public:
    // The picture of the newest BabyLayer; null once that layer is gone.
    static engine::Sprite* baby;

    ~BabyLayer() override;
    const char* screenName() const override { return "BabyLayer"; }
    bool init() override;
};
