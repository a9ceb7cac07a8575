#pragma once

// The texts of the chord readout strip above the keyboard.

#include "engine/ChordStorage.h"

#include <juce_core/juce_core.h>

#include <cstdint>

// A note's name and octave, note 60 being "C3" and note 0 "C-2".
juce::String noteNameWithOctave(int32_t note);

// The chord's notes by name and octave, one blank between them and none at either end.
juce::String chordNotesText(const ChordNotes& notes);

// The degree numeral (the degree kept to 0..6), " IN ", the key root and scale names, two
// blanks and the chord's label, e.g. "I IN D MINOR  ". The key values are the parameters'
// plain values, of which the whole part counts.
juce::String chordInfoText(int32_t degree, float keyRoot, float keyScale, const char* label);
