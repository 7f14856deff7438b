// The picture of the dressed-up pair: written by the dress-up screen, shown by
// the photo screen.
#pragma once

#include <string>

// The writable folder followed by "starDiva.png".
std::string photoPath();
