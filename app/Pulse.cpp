#include "app/Pulse.h"

#include "engine/actions/Composites.h"
#include "engine/actions/Tweens.h"

using namespace engine;

RepeatForever* pulse(float first, float second, float seconds) {
    return RepeatForever::create(Sequence::create({ScaleTo::create(seconds, first), ScaleTo::create(seconds, second)}));
}
