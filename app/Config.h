// The web addresses the game hands to the host: our store page, our
// developer page and the privacy pages, one per brand, chosen by a button's
// tag 1 to 5.
#pragma once

#include <string>

namespace config {

constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=com.quillon.stork.clinic";
constexpr const char* kDeveloperPage = "https://play.google.com/store/apps/dev?id=storkbay.games";
constexpr const char* kPrivacyPages[5] = {
    "https://storkbay.games/privacy/stork-bay-clinic.html",
    "https://storkbay.games/privacy/stork-bay-kids.html",
    "https://storkbay.games/privacy/stork-bay-baby-care.html",
    "https://storkbay.games/privacy/stork-bay-dress-up.html",
    "https://storkbay.games/privacy/stork-bay-doctor.html",
};

// The privacy page for a button's tag; empty for tags outside 1..5.
inline std::string privacyPage(int tag) { return tag >= 1 && tag <= 5 ? kPrivacyPages[tag - 1] : std::string(); }

}  // namespace config
