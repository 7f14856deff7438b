// Registers the check-up screen with the application shell.
#pragma once

void registerCheckupScreens();
