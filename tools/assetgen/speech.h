// Spoken words: a sound row whose notes name a voice ("voice=f5 pitch=70 speed=150")
// is said by eSpeak NG instead of being synthesised.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "manifest.h"

struct Voice {
    std::string variant;  // an eSpeak NG voice variant of English (f1..f5, m1..m7, ...)
    int pitch = 50;       // 0..99
    int speed = 175;      // words a minute, 80..450
    int formants = 100;   // percent: above 100 the voice sounds younger (a shorter throat)
};

// The row's voice, or nothing when it is synthesised; throws std::runtime_error naming
// the line for a value out of range or a voice without words to say.
std::optional<Voice> voiceOf(const Row& row);

// The words said in the voice, at kSampleRate in -1..1, with the silence around them cut.
// Each line is said by a process of its own (assetgen_say): the synthesiser keeps state
// from one line to the next (the same words would come out different after others) and is
// not safe across threads.
std::vector<float> speak(const Voice& voice, const std::string& words);
