// The whole game twice by touches alone, leg by leg: from a first start that
// asks for consent to the photo and home, then a second pass that the statics
// send straight to the surgery's and the newborn's second visits. Each leg is
// the screen, how a child finishes it, the screen that must follow, the host
// calls it makes (with their placements) and the music playing while it runs.
#pragma once

#include <vector>

#include "Records.h"

class GameDriver;

struct Music {
    const char* file;  // "" none
    float volume;
};

struct Leg {
    const char* screen;
    void (*finish)(GameDriver&);
    const char* next;
    std::vector<ExpectedCall> hostCalls;
    Music music;
    void (*check)(GameDriver&) = nullptr;  // on arrival, before it is played
};

extern const ExpectedCall kBanner;
extern const std::vector<Leg> kFirstPassLegs, kSecondPassLegs;
