#pragma once

#include "engine/ChordStorage.h"

#include <cstdint>

// The inputs of one chord build, read from the parameters and the modifier keys.
struct ChordSettings
{
    int32_t keyRoot = 2;
    int32_t scaleIndex = 1;
    bool keyMode = true;
    int32_t noteOffset = 0;
    int32_t spread = 2;
    int32_t invert = 1;
    bool smooth = false;
    uint32_t modifiers = 0;
};

// One built chord: its notes in playing order, root, scale degree, name and label. Everything
// lives inside the record, so it copies without the heap.
struct Chord
{
    ChordNotes notes;
    int32_t rootNote = 60;
    int32_t degree = 0;
    ChordName name;
    ChordLabel label;
};
