// The germ hunt: eighteen germs drift about on endless random legs; a tap
// inside the play area fires the laser at that point and kills every germ
// under the beam's tip. When none is left the next lift of the finger sends
// the laser away and the stitching screen follows.
#pragma once

#include <vector>

#include "app/Screen.h"
#include "engine/base/RefArray.h"
#include "engine/base/RefPtr.h"

namespace engine {
class CallFuncN;
class ParticleSystem;
}  // namespace engine

class GermsLayer : public Screen<GermsLayer> {
public:
    static constexpr int kGermCount = 18;

    const char* screenName() const override { return "GermsLayer"; }
    void describeState(StateFields& out) const override;

    bool init() override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;
    void onKeyBackClicked() override;

private:
    void buildGerms();
    void buildLaser();
    engine::Vec2 GetrandomGermPosition();
    void MoveGerms(engine::Node* germ);
    // The call-back at the end of a leg.
    engine::CallFuncN* nextLeg();
    void Killgerms();
    void playRandomSound();
    void Lazergoingoutofscreen();
    void lazerstartfadein();

    engine::Sprite* background = nullptr;
    engine::Sprite* germs[kGermCount] = {};
    engine::RefPtr<engine::RefArray<engine::Sprite>> germList;
    engine::Sprite* laser = nullptr;
    engine::Sprite* laserBeam = nullptr;
    engine::Sprite* laserTip = nullptr;
    engine::ParticleSystem* smoke = nullptr;
    engine::Sprite* touchArea = nullptr;
    engine::ParticleSystem* sparkles = nullptr;
    bool isLaserActive = false;
};
