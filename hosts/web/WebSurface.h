// The page's canvas as the game's surface: a WebGL 1 context made on it
// through EGL and kept current, as an Android host's GLSurfaceView keeps its
// GLES 2 context, so the engine's GLES 2 view draws into it. The browser
// shows what was drawn when the frame's callback returns.
#pragma once

namespace web {

// False, with a log line, when the browser gives no WebGL 1.
bool makeCanvasContextCurrent();

// The canvas's drawing buffer in pixels (the page sizes it to the window).
void canvasSize(int& width, int& height);

}  // namespace web
