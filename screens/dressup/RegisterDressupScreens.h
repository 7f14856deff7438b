// Registers the dress-up and photo screens with the application shell.
#pragma once

void registerDressupScreens();
