/*
 * Saving and loading share this path, so both mean one file.
 */
#include "screens/dressup/PhotoFile.h"

#include "engine/storage/FileUtils.h"

std::string photoPath() { return engine::FileUtils::getInstance().getWritablePath() + "starDiva.png"; }
