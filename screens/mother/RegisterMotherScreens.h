// Registers the feeding and weighing screens with the application shell.
#pragma once

void registerMotherScreens();
