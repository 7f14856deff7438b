// Calls into the host application: three static methods, each taking one
// string and returning nothing. The game relies on no result: a missing method
// or a failing host is ignored. Back ends: JNI (Android and the JVM test),
// the desktop window program, and a recording one for tests.
#pragma once

#include <memory>
#include <string>

namespace host {

constexpr const char* kGameClass = "com/quillon/stork/clinic/StorkBayClinic";
constexpr const char* kActivityClass = "com/quillon/stork/engine/GameActivity";
constexpr const char* kInterstitialMethod = "showChartBoostInterstital";
constexpr const char* kBannerMethod = "setAdmobBannerVisibility";
constexpr const char* kOpenUrlMethod = "openURL";
constexpr const char* kStringSignature = "(Ljava/lang/String;)V";

class Bridge {
public:
    virtual ~Bridge() = default;
    // A static void method of classPath taking one string.
    virtual void callStatic(const char* classPath, const char* method, const std::string& argument) = 0;
};

// The bridge in use; a silent one until a host installs its own.
Bridge& bridge();
std::unique_ptr<Bridge> setBridge(std::unique_ptr<Bridge> bridge);

// The game's three calls.
void showInterstitial(const std::string& placement);
void setBannerVisibility(const std::string& visible);
void openURL(const std::string& address);

}  // namespace host
