// Registers every screen and every game-wide static with the application
// shell, and hands it the two scenes of the launch. Hosts call it once.
#pragma once

void registerScreens();
