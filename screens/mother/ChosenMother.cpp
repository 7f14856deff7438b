/*
 * Reads the selection's choice afresh on each call; 4 becomes 1.
 */
#include "screens/mother/ChosenMother.h"

#include "screens/front/Selection.h"

int chosenMother() {
    const int chosen = Selection::charSelected;
    return chosen >= 1 && chosen <= 3 ? chosen : 1;
}
