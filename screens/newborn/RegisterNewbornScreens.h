// Registers the stitching, treatment and clothing screens with the
// application shell.
#pragma once

void registerNewbornScreens();
