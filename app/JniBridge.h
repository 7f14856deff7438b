// The host bridge over JNI: each call looks its static method up afresh and
// calls it with one Java string. A missing class or method, or an exception
// the host throws, is cleared and ignored with one log line: the game goes on.
#pragma once

#include "app/HostBridge.h"

namespace host {

class JniBridge : public Bridge {
public:
    void callStatic(const char* classPath, const char* method, const std::string& argument) override;
};

}  // namespace host
