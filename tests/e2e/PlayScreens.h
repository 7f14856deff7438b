// Each screen played by touches alone, the way a child plays it: a function
// that takes a screen from its first frame to the touch (or the wait) that
// moves on, and the steps the Back key test stops in the middle of. The
// places come from the screens' own scenarios.
#pragma once

class GameDriver;

namespace play {

// The front.
void agreeToConsent(GameDriver& g);
void pressPlay(GameDriver& g);
void chooseFrontMother(GameDriver& g);  // mother 2 stands in front at first
void chooseMotherOne(GameDriver& g);    // one forward turn brings her
void startCarouselTurn(GameDriver& g);  // the finger lifted, the turn under way

// The mother's care.
void feedApple(GameDriver& g);  // dropped at the mouth, chewing
void feedEverything(GameDriver& g);
void putMotherOnScale(GameDriver& g);  // the dial slides in, the needle swings
void weigh(GameDriver& g);

// The check-up.
void listenToHeart(GameDriver& g);      // the stethoscope on its marker, the heart beat looping
void takeEcg(GameDriver& g);            // from either page of the tray; the monitor beep looping
void startOxygenPump(GameDriver& g);    // the mask on the mouth, the switch pressed: the pump looping
void finishAllTenTasks(GameDriver& g);  // up to the next button showing
void doAllTenTasks(GameDriver& g);

// The delivery.
void markTheCut(GameDriver& g);
void startRubbing(GameDriver& g);  // the tongs' cotton on the stain, the rub looping, finger down
void performSection(GameDriver& g);
void openTheDoor(GameDriver& g);
void placeFirstClamp(GameDriver& g);
void cutTheCord(GameDriver& g);
void startStitching(GameDriver& g);  // three stitches, finger down on the machine
void stitchTheCut(GameDriver& g);
void tapGermSpot(GameDriver& g);
void killFirstGerms(GameDriver& g);  // the eight on one point, before they move
void killAllGerms(GameDriver& g);

// The newborn's care.
void startDraggingTape(GameDriver& g);  // finger down, the tape on its way
void tapeTheWound(GameDriver& g);
void startOxygen(GameDriver& g);  // the pump looping
void treatTheBaby(GameDriver& g);
void chooseSwaddle(GameDriver& g);
void clotheTheBaby(GameDriver& g);

// Dress-up and photo.
void openMotherMenu(GameDriver& g);  // folding out
void dressBoth(GameDriver& g);       // the first of every category
void dressBothWithSecondHair(GameDriver& g);
void goHome(GameDriver& g);

}  // namespace play
