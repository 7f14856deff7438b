// The game in an SDL window: any window size shows the whole 640 x 960 design
// space stretched; the mouse is the single finger; Escape, Backspace and the
// Android Back key are Back; minimising or losing focus sends the game to the
// background and coming back brings it to the foreground; closing the window
// or the main menu's "yes" ends it.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {
class WindowView;
}

namespace desktop {

struct WindowOptions {
    std::vector<std::string> assetPaths;
    std::string dataDir;  // empty: the user's own data folder for the game
    int width = 640, height = 960;
    double seconds = 0;      // close by itself after this long (0: never)
    std::string screenshot;  // where to save the window's last picture (empty: nowhere)
    std::string frameTimes;  // a row a frame (FrameTimeLog.h); empty: none
};

// Returned when no window can be opened (no display).
constexpr int kNoDisplay = 3;

// Null without a display, also when SDL would fall back to a video driver
// that shows nothing (offscreen, dummy). With a GPU renderer the frames leave
// big textures' storage to workBetweenFrames.
std::unique_ptr<engine::WindowView> openVisibleWindow(int width, int height);
// What the window's loop does while it would wait for the next frame: makes
// and frees textures' storage (TextureCache::prepareBetweenFrames), then the
// next frame's share of freeing, reading and uploading (Director::shareBetweenFrames).
void workBetweenFrames();

int runWindow(const WindowOptions& options);

}  // namespace desktop
