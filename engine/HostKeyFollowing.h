#pragma once

#include <cstdint>

// A key that the played notes suggest: root 0..11, scale 0 (MAJOR) or 1 (MINOR).
struct KeyEstimate
{
    int32_t root = 0;
    int32_t scale = 0;
    bool beatsCurrentKey = false; // clearly better than the key in use: hand it over
};

// Counts one incoming MIDI message: a note-on with a velocity above 0 adds 1 to its pitch class.
void countPitchClass(float histogram[12], const uint8_t* midiBytes, int numBytes);

// Lets the counts fade with an 8-second time constant over a block of n samples.
void decayPitchClassHistogram(float histogram[12], int numSamples, double sampleRate);

// Whether the key is due to be estimated again at the block starting at `clock`: more than half
// a second after the last estimate. The clock starts again at 0 whenever the host prepares the
// instrument, so a last estimate ahead of it was made before that and counts as long past.
bool keyDetectionDue(int64_t clock, int64_t lastDetectTime, double sampleRate);

// Scores the twelve major and twelve minor keys against the counts and compares the best
// with the current key (root and "key_scale" index).
KeyEstimate estimateKey(const float histogram[12], int32_t currentRoot, int32_t currentScale);
