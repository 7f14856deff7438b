// A host bridge for tests: every call is kept, with the game time.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/HostBridge.h"

namespace host {

struct HostCall {
    std::string classPath, method, argument;
    double time;
};

class RecordingBridge : public Bridge {
public:
    void callStatic(const char* classPath, const char* method, const std::string& argument) override;
    const std::vector<HostCall>& calls() const { return calls_; }
    int count(const std::string& method, const std::string& argument) const;
    void clear() { calls_.clear(); }
    // Told of each call as it happens (the scenario runner prints them).
    void setListener(std::function<void(const HostCall&)> listener) { listener_ = std::move(listener); }

private:
    std::vector<HostCall> calls_;
    std::function<void(const HostCall&)> listener_;
};

}  // namespace host
