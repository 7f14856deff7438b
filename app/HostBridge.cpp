/*
 * Sends the game's three calls through one replaceable bridge. The slot starts with a silent
 * bridge and never holds null, so bridge() can dereference it unchecked.
 */
#include "app/HostBridge.h"

namespace host {
namespace {

class SilentBridge : public Bridge {
public:
    void callStatic(const char*, const char*, const std::string&) override {}
};

std::unique_ptr<Bridge>& slot() {
    static std::unique_ptr<Bridge> current = std::make_unique<SilentBridge>();
    return current;
}

}  // namespace

Bridge& bridge() { return *slot(); }

// After the swap the parameter holds the previous bridge, which goes to the caller; ignoring the
// result destroys it, and references from bridge() to it die too.
std::unique_ptr<Bridge> setBridge(std::unique_ptr<Bridge> bridge) {
    if (!bridge) bridge = std::make_unique<SilentBridge>();
    std::swap(slot(), bridge);
    return bridge;
}

void showInterstitial(const std::string& placement) { bridge().callStatic(kGameClass, kInterstitialMethod, placement); }

void setBannerVisibility(const std::string& visible) { bridge().callStatic(kGameClass, kBannerMethod, visible); }

void openURL(const std::string& address) { bridge().callStatic(kActivityClass, kOpenUrlMethod, address); }

}  // namespace host
