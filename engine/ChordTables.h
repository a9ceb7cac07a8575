#pragma once

#include <cstdint>

// Pitch-class names, sharps only; they also name the "key_root" choices.
inline constexpr const char* noteNames[12] = {"C",  "C#", "D",  "D#", "E",  "F",
                                              "F#", "G",  "G#", "A",  "A#", "B"};

// The nine scales, by "key_scale" index.
inline constexpr const char* scaleNames[9] = {"MAJOR",      "MINOR",   "DORIAN",     "PHRYGIAN", "LYDIAN",
                                              "MIXOLYDIAN", "LOCRIAN", "HARM MINOR", "MEL MINOR"};

// Semitones above the key root of the seven degrees of each scale.
inline constexpr int32_t scaleIntervals[9][7] = {
    {0, 2, 4, 5, 7, 9, 11}, // MAJOR
    {0, 2, 3, 5, 7, 8, 10}, // MINOR
    {0, 2, 3, 5, 7, 9, 10}, // DORIAN
    {0, 1, 3, 5, 7, 8, 10}, // PHRYGIAN
    {0, 2, 4, 6, 7, 9, 11}, // LYDIAN
    {0, 2, 4, 5, 7, 9, 10}, // MIXOLYDIAN
    {0, 1, 3, 5, 6, 8, 10}, // LOCRIAN
    {0, 2, 3, 5, 7, 8, 11}, // HARM MINOR
    {0, 2, 3, 5, 7, 9, 11}, // MEL MINOR
};

// Label text of each modifier bit; bit i is the key i semitones above the modifier zone.
inline constexpr const char* modifierNames[12] = {"BASS", "6",   "7",    "11",   "9", "MAJ",
                                                  "SUS2", "MIN", "M7B5", "SUS4", "5", "DIM"};

// Octave copies of the first three chord tones per "spread" value:
// per tone {offset, offset, offset, count}.
inline constexpr int32_t spreadTable[6][12] = {
    {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1},   {0, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 1},
    {0, 0, 0, 1, -1, 0, 0, 1, 0, 1, 0, 2},  {-1, 0, 0, 1, 0, 0, 0, 1, -1, 1, 0, 2},
    {-1, 0, 2, 3, 1, 0, 0, 1, -1, 0, 0, 2}, {-1, 0, 2, 3, 1, 0, 0, 1, 0, 2, 0, 2},
};
