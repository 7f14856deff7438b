/*
 * Works out the next touch of the dress-up from the numbers the screen reports about itself.
 * Nothing is kept between calls: each one reads the state afresh, so it can be asked at any point
 * of play. A table ties a menu's button, icons and flags to its five categories, whose "Used"
 * counters tell what is left to try.
 */
#include "stress/DressUpPlayer.h"

#include <algorithm>

#include "app/ScreenLayer.h"

namespace dressup_player {
namespace {

struct Menu {
    const char* button;
    const char* icons;
    const char* open;
    const char* armed;
    const char* categories[5];  // in the order of the icons
};

constexpr Menu kMenus[] = {
    {"momButton", "momIcons", "isMomMenuOpen", "isMomButtonArmed", {"hair", "dress", "momGlasses", "bracelet", "necklace"}},
    {"childButton", "childIcons", "isChildMenuOpen", "isChildButtonArmed", {"cap", "shirt", "childGlasses", "diaper", "toy"}},
};

// A name the screen does not report reads as 0, so a category counts as unworn and a flag as off.
double field(const StateFields& fields, const std::string& name) {
    const auto it = std::find_if(fields.begin(), fields.end(), [&](const StateField& f) { return f.name == name; });
    return it == fields.end() ? 0 : it->value;
}

StateFields fieldsOf(const ScreenLayer& screen) {
    StateFields fields;
    screen.describeState(fields);
    return fields;
}

// The first category of the menu not yet worn; -1 when all have been.
int firstUnworn(const StateFields& fields, const Menu& menu) {
    for (int k = 0; k < 5; ++k)
        if (field(fields, std::string(menu.categories[k]) + "Used") == 0) return k;
    return -1;
}

}  // namespace

std::string nextTouch(const ScreenLayer& screen) {
    const StateFields fields = fieldsOf(screen);
    const bool motherFolding = field(fields, kMenus[0].armed) == 0;
    for (const Menu& menu : kMenus) {
        // With hairUsed at 1 and dressUsed at 0 this gives 1, and an open menu then yields
        // "momIcons[1]". A finished menu is passed over even if it is still open.
        const int k = firstUnworn(fields, menu);
        if (k < 0) continue;
        if (field(fields, menu.open) != 0) return std::string(menu.icons) + "[" + std::to_string(k) + "]";
        // While the mother's menu folds, neither button reacts.
        return field(fields, menu.armed) != 0 && !motherFolding ? menu.button : "";
    }
    return "nextButton";
}

bool dressed(const ScreenLayer& screen) {
    const StateFields fields = fieldsOf(screen);
    return std::all_of(std::begin(kMenus), std::end(kMenus),
                       [&](const Menu& menu) { return firstUnworn(fields, menu) < 0; });
}

}  // namespace dressup_player
