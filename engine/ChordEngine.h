#pragma once

#include "engine/Chord.h"

#include <cstdint>

// Modifier-key bits, counted in semitones from the bottom of the modifier zone.
enum ModifierBit : int
{
    bassBit = 0,
    sixthBit = 1,
    seventhBit = 2,
    eleventhBit = 3,
    ninthBit = 4,
    majBit = 5,
    sus2Bit = 6,
    minBit = 7,
    m7b5Bit = 8,
    sus4Bit = 9,
    fifthBit = 10,
    dimBit = 11,
};

// Turns one played note into a chord fitting the key, scale, voicing and modifier mask.
// Pure: the result depends on the arguments alone.
Chord buildChord(int32_t note, const ChordSettings& settings);

// Lays the twelve strum-plate zones out over the chord's pitch classes (or the scale's,
// in scale mode), walking upward from the chord's root.
void layoutStrumplate(const Chord& chord, const ChordSettings& settings, bool scaleMode, int32_t out[12]);
