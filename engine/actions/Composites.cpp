/*
 * Runs several actions as one, passing time through step(): a negative result means still running,
 * any other is the time the action did not use. Parents start, step and stop their children by
 * hand. A call-back may stop the parent in the middle of a step, so done_ is tested after each
 * child returns.
 */
#include "engine/actions/Composites.h"

#include <algorithm>

namespace engine {

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> steps) {
    auto* sequence = new Sequence();
    for (FiniteTimeAction* step : steps) {
        if (!step) continue;
        sequence->steps_.emplace_back(step);
        sequence->duration_ += step->getDuration();
    }
    sequence->autorelease();
    return sequence;
}

void Sequence::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    current_ = 0;
    if (!steps_.empty()) steps_[0]->startWithTarget(target);
}

void Sequence::stop() {
    Action::stop();
    // Past the last step current_ equals the size, so a finished sequence stops nothing.
    if (current_ < steps_.size()) steps_[current_]->stop();
}

double Sequence::step(double dt) {
    double left = dt;
    while (!done_ && current_ < steps_.size()) {
        left = steps_[current_]->step(left);
        if (done_) return 0;  // stopped by a call-back inside
        if (left < 0) return kRunning;
        // A step starts only once reached, so it reads the node as the step before left it. With
        // steps of 0.2 and 0.5, a tick of 0.3 ends the first and gives 0.1 to the second.
        if (++current_ < steps_.size()) steps_[current_]->startWithTarget(target_);
    }
    done_ = true;
    return left;
}

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> parts) {
    auto* spawn = new Spawn();
    for (FiniteTimeAction* part : parts) {
        if (!part) continue;
        spawn->parts_.emplace_back(part);
        spawn->duration_ = std::max(spawn->duration_, part->getDuration());
    }
    spawn->autorelease();
    return spawn;
}

void Spawn::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    for (const RefPtr<FiniteTimeAction>& part : parts_) part->startWithTarget(target);
}

void Spawn::stop() {
    Action::stop();
    for (const RefPtr<FiniteTimeAction>& part : parts_)
        if (!part->isDone()) part->stop();
}

double Spawn::step(double dt) {
    if (done_) return 0;
    elapsed_ += dt;
    bool allDone = true;
    for (const RefPtr<FiniteTimeAction>& part : parts_) {
        if (!part->isDone()) part->step(dt);
        if (done_) return 0;
        allDone = allDone && part->isDone();
    }
    if (!allDone) return kRunning;
    done_ = true;
    // Measured against the longest part: lengths 0.2 and 0.5 after two ticks of 0.3 leave about
    // 0.1. Clamped at 0, as a negative result would read as still running.
    return std::max(0.0, elapsed_ - duration_);
}

RepeatForever* RepeatForever::create(FiniteTimeAction* body) {
    auto* repeat = new RepeatForever();
    repeat->body_ = body;
    repeat->autorelease();
    return repeat;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    if (body_) body_->startWithTarget(target);
}

void RepeatForever::stop() {
    Action::stop();
    if (body_) body_->stop();
}

double RepeatForever::step(double dt) {
    if (!body_) return kRunning;
    double left = dt;
    // Bounded so that a body far shorter than a tick cannot stall the frame.
    for (int round = 0; round < 10000 && !done_; ++round) {
        left = body_->step(left);
        if (done_ || left < 0) return kRunning;
        body_->startWithTarget(target_);
        // A body of no length uses up no time, so it waits, already restarted, for the next tick.
        // A body of 0.2 in a tick of 0.5 runs twice and goes 0.1 into a third round.
        if (body_->getDuration() <= 0) return kRunning;
    }
    return kRunning;
}

}  // namespace engine
