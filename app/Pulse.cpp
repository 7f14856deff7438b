/*
 * Builds an endless two-step scaling; seconds is the length of one step, so 0.6 makes a full cycle
 * of 1.2.
 */
#include "app/Pulse.h"

#include "engine/actions/Composites.h"
#include "engine/actions/Tweens.h"

using namespace engine;

RepeatForever* pulse(float first, float second, float seconds) { return pulse({first, first}, {second, second}, seconds); }

RepeatForever* pulse(Vec2 first, Vec2 second, float seconds) {
    return RepeatForever::create(Sequence::create(
        {ScaleTo::create(seconds, first.x, first.y), ScaleTo::create(seconds, second.x, second.y)}));
}
