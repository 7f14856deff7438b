// What the program plays by itself without a display (and with --autoplay):
// the game launched on a first start, then every screen of the build in the
// chain's order, each entered fresh and played a little by touches, as a
// player would, and pictured mid-play; screens the table does not know yet
// are shown for a second at the end. The pictures become a contact sheet,
// and so do the moments of the composition check's table.
#pragma once

#include <string>
#include <vector>

namespace desktop {

struct GalleryPicture {
    std::string file;  // relative to the run's output folder
    std::string caption;
};

struct AutoplayScript {
    std::vector<std::string> lines;  // scenario commands
    std::vector<GalleryPicture> pictures;
};

// Only screens registered in this build (they must be registered first).
AutoplayScript autoplayScript();

// Plays the script headless, then writes gallery.png beside the pictures,
// then moments.png (MomentsSheet.h). Returns the scenario runner's status
// (or 1 when a sheet cannot be written).
int runAutoplay(const std::vector<std::string>& assetPaths, const std::string& dataDir, const std::string& outDir,
                const std::string& momentsTable);

}  // namespace desktop
