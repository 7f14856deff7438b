// The window's events turned into the game's input: the left mouse button
// (or a touch screen's finger, which SDL hands over as that button) is the
// single finger; Escape, Backspace and the Android Back key are Back;
// minimising or losing focus sends the game to the background and coming
// back brings it to the foreground, as do SDL's own background and foreground
// events; a resized window changes the frame.
#pragma once

#include <SDL.h>

namespace engine {
class WindowView;
}

namespace desktop {

class WindowInput {
public:
    enum class Sources {
        All,
        // A scenario plays: only touch-made mouse events and SDL's lifecycle
        // events count, so a stray pointer or focus change cannot play along.
        TouchAndLifecycleOnly,
    };
    WindowInput(engine::WindowView& view, Sources sources) : view_(view), sources_(sources) {}

    // False once the window is closed.
    bool handle(const SDL_Event& e);
    bool inBackground() const { return background_; }

private:
    bool counts(Uint32 mouse) const { return sources_ == Sources::All || mouse == SDL_TOUCH_MOUSEID; }
    void window(Uint8 event);
    void setBackground(bool background);
    void finger(Uint32 type, int x, int y);

    engine::WindowView& view_;
    Sources sources_;
    bool fingerDown_ = false;
    bool background_ = false;
};

// The window coordinates of a view pixel (they differ on high-density screens).
SDL_Point windowPoint(const engine::WindowView& view, float x, float y);

}  // namespace desktop
