// The pictures each screen asks for, so that those of the screens a screen
// can lead to, and its own yet to come, are decoded while it runs. The table
// is a record of what the screens load, on every visit and while they run;
// the e2e tests build every screen for every mother and play the game through
// twice, and check it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace flow {

struct ScreenPictures {
    const char* screen;
    int mother;                      // 0: whichever mother was chosen
    bool later;                      // asked for while it runs (a choice, a step), not as it comes in
    std::vector<const char*> files;  // in the order first asked for
};
const std::vector<ScreenPictures>& screenPictureTable();

// What screen loads with the mother chosen now: what it comes in with, then
// what it asks for later; each file once.
std::vector<std::string> picturesOf(const std::string& screen);
// What the screen asks for later, then what the screens it leads to come in
// with: its chain targets, in the chain's order (cameFrom, the screen left,
// last of them), then what they ask for later, then the chain targets of its
// chain targets (past the menu, built at launch, one step further), then what
// its Back target comes in with; each file once. On the screen where the
// mother is chosen, every mother's.
std::vector<std::string> picturesAhead(const std::string& screen, const std::string& cameFrom = {});

// Enough for the largest screen (the surgery, both visits: 11.3 MB of
// pixels) and some of the next; what does not fit is decoded when built. A
// megabyte more holds the window run's peak over 150 MB.
constexpr size_t kScreensAheadBudget = 15'000'000;

// The sprite sheets the screens build frames from, in the order the game
// first shows them; the e2e tests check them against what the screens parse.
const std::vector<const char*>& spriteSheets();

// From now on, whenever a screen comes in, the pictures of the screens it
// leads to are decoded ahead within budgetBytes (TextureCache::preload); 0
// turns it off. The sprite sheets and the screens' sparkle files are then
// read between frames (SpriteFrameCache::parseNextSheetAhead,
// keepNextParticleFileAhead). For hosts that draw every frame: headless runs decode when
// they draw, so that they repeat exactly.
void decodeScreensAhead(size_t budgetBytes);

}  // namespace flow
