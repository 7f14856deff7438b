/*
 * Translates SDL events into touches, Back keys and lifecycle changes queued on the director, and
 * scales points between window coordinates and view pixels. Whoever runs the loop passes each
 * event to handle, which filters by source and hands on to finger, window or setBackground. The
 * finger and background flags carry over between events, so a move or release without a press, or
 * a second loss of focus, queues nothing.
 */
#include "WindowInput.h"

#include <cmath>

#include "engine/platform/sdl/WindowView.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace desktop {
namespace {

// Window coordinates to renderer pixels.
Vec2 viewPixels(const WindowView& view, int x, int y) {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(view.window(), &ww, &wh);
    const Size frame = view.getFrameSize();
    return Vec2(static_cast<float>(x) * frame.width / static_cast<float>(ww),
                static_cast<float>(y) * frame.height / static_cast<float>(wh));
}

}  // namespace

// The inverse of viewPixels, rounded because SDL's mouse events hold whole numbers. With a 640
// wide window and a 1280 wide frame, pixel 101 gives 50.5, so 51, which viewPixels turns back into
// 102.
SDL_Point windowPoint(const WindowView& view, float x, float y) {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(view.window(), &ww, &wh);
    const Size frame = view.getFrameSize();
    return SDL_Point{static_cast<int>(std::lround(x * static_cast<float>(ww) / frame.width)),
                     static_cast<int>(std::lround(y * static_cast<float>(wh) / frame.height))};
}

bool WindowInput::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            return false;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && counts(e.button.which)) finger(e.type, e.button.x, e.button.y);
            break;
        case SDL_MOUSEMOTION:
            if (counts(e.motion.which)) finger(e.type, e.motion.x, e.motion.y);
            break;
        case SDL_KEYDOWN: {
            const SDL_Keycode key = e.key.keysym.sym;
            // A held key sends repeats; skipping them makes one press one Back.
            if (!e.key.repeat && (key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK))
                Director::getInstance()->queueBackKey();
            break;
        }
        case SDL_APP_DIDENTERBACKGROUND:
            setBackground(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            setBackground(false);
            break;
        case SDL_WINDOWEVENT:
            window(e.window.event);
            break;
        default:
            break;
    }
    return true;
}

void WindowInput::finger(Uint32 type, int x, int y) {
    Director* director = Director::getInstance();
    const Vec2 p = viewPixels(view_, x, y);
    if (type == SDL_MOUSEBUTTONDOWN) {
        fingerDown_ = true;
        director->queueTouchBegan(0, p);
    } else if (!fingerDown_) {
        return;  // a pointer moving or let go with no finger down
    } else if (type == SDL_MOUSEMOTION) {
        director->queueTouchMoved(0, p);
    } else {
        fingerDown_ = false;
        director->queueTouchEnded(0, p);
    }
}

void WindowInput::window(Uint8 event) {
    if (event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        // Done ahead of the sources check, so the frame follows the window's size while a scenario
        // plays too.
        view_.updateFrameSize();
        return;
    }
    if (sources_ != Sources::All) return;
    switch (event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            setBackground(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            setBackground(false);
            break;
        default:
            break;
    }
}

// Minimising also loses focus: the game hears of each change once.
void WindowInput::setBackground(bool background) {
    if (background == background_) return;
    background_ = background;
    Director* director = Director::getInstance();
    // The touch is cancelled before the lifecycle change is queued. With the flag cleared, the
    // button's later release is dropped by finger, so the touch does not end twice.
    if (background && fingerDown_) {
        fingerDown_ = false;
        director->queueTouchCancelled(0, {});
    }
    director->queueLifecycle(background ? Director::Lifecycle::Background : Director::Lifecycle::Foreground);
}

}  // namespace desktop
