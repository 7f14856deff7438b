#include "WebBridge.h"

#include <cstring>

#include <emscripten.h>

#include "engine/base/Log.h"

namespace web {
namespace {

// The page's functions get the text as a string, never as script.
void showGate(const std::string& address) {
    EM_ASM({ Module.parentalGate(UTF8ToString($0)); }, address.c_str());
}

void showBadge(const std::string& text) {
    EM_ASM({ Module.badge(UTF8ToString($0)); }, text.c_str());
}

}  // namespace

void WebBridge::callStatic(const char* classPath, const char* method, const std::string& argument) {
    if (std::strcmp(method, host::kOpenUrlMethod) == 0) {
        showGate(argument);
    } else if (std::strcmp(method, host::kInterstitialMethod) == 0) {
        engine::log("web host: interstitial \"%s\" asked; no advertisements on the web", argument.c_str());
        showBadge("Ad: interstitial \"" + argument + "\"");
    } else if (std::strcmp(method, host::kBannerMethod) == 0) {
        engine::log("web host: banner \"%s\" asked; no advertisements on the web", argument.c_str());
        showBadge("Ad: banner \"" + argument + "\"");
    } else {
        engine::log("web host: no method %s.%s", classPath, method);
    }
}

}  // namespace web
