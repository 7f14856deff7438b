// Render targets saved as PNG files without one frame paying for reading them
// back: each frame reads a strip of rows, and once the whole picture is in
// memory it goes to the PNG writer (PictureWrites.h), which replaces the file
// in one step. Until then the target itself is the picture to show.
//
// Runs whose writes are waited for read the whole picture at once, so that it
// is on disk when the save returns.
#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture.h"

namespace engine {

// Reads target (a render target's texture) and saves it at path; false only
// when a picture read at once could not be read.
bool savePictureInStrips(RefPtr<Texture> target, const std::string& path);
// The target saved last under path while it is still being read, or null.
Texture* pictureBeingRead(const std::string& path);
// How many of its rows are read so far; -1 when none is being read.
int pictureRowsRead(const std::string& path);
// The next strip of the oldest picture: once a frame, before drawing, in the
// frames where the director has no pictures to free and no switch hook to call.
// True when there was one to read.
bool readPictureStrip();
// Every strip left, now: before the renderer goes. False when the last
// picture could not be read.
bool finishPictureReadbacks();

}  // namespace engine
