// PNG files encoded and written on a worker thread, so that saving a picture
// costs the frame nothing but handing over its pixels. The picture saved last
// under a path stays in memory until it is written, and after that for as
// long as something holds it (the photo's texture): whoever shows it takes it
// from here instead of waiting for the file. Writes happen one after another
// in the order they were asked for, each replacing its file in one step
// (savePng); their outcome is reported, and a failure logged, on the main
// thread by finishPictureWrites.
//
// Runs that must repeat exactly (headless) have each write waited for and
// reported at once, as a plain savePng would, and keep nothing in memory.
#pragma once

#include <memory>
#include <string>

#include "engine/storage/ImageFile.h"

namespace engine {

void savePngInBackground(Image image, const std::string& path);
void setPictureWritesWaited(bool waited);
bool pictureWritesWaited();
// The picture saved last under path by savePngInBackground, or null (also
// once it is written and nothing holds it: then the file has it).
std::shared_ptr<const Image> savedPicture(const std::string& path);
// Reports the writes that have finished; with wait, first waits for all.
void finishPictureWrites(bool wait);
// Waits for every write, then forgets the pictures kept in memory.
void forgetSavedPictures();

}  // namespace engine
