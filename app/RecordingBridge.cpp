/*
 * Stores each host call with the director's total time, then tells the listener, if one is set.
 * The listener gets a reference into the list, which a later call may move.
 */
#include "app/RecordingBridge.h"

#include "engine/scene/Director.h"

namespace host {

void RecordingBridge::callStatic(const char* classPath, const char* method, const std::string& argument) {
    calls_.push_back({classPath, method, argument, engine::Director::getInstance()->getTotalTime()});
    if (listener_) listener_(calls_.back());
}

int RecordingBridge::count(const std::string& method, const std::string& argument) const {
    int n = 0;
    for (const HostCall& call : calls_) n += call.method == method && call.argument == argument;
    return n;
}

}  // namespace host
