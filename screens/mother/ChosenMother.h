// The mother picked on the character selection, as the mother's-care screens
// read it: 1, 2 or 3.
#pragma once

// Outside 1..3 (a screen opened directly, before any choice): mother 1.
int chosenMother();
