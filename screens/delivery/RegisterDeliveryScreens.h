// Registers the delivery's screens and the three statics that route its two
// passes through the surgery and the newborn.
#pragma once

void registerDeliveryScreens();
