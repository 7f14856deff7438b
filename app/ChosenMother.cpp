/*
 * Keeps the shown mother within 1 to 3: a stored 2 stays 2, while 0 or 7 gives 1.
 */
#include "app/ChosenMother.h"

namespace game {

int chosenMother() { return charSelected >= 1 && charSelected <= 3 ? charSelected : 1; }

}  // namespace game
