#pragma once

#include <juce_core/juce_core.h>

// The name hosts see for a program number: the preset's file name without extension,
// the empty text for a negative number, "-" at or beyond the end of the list.
juce::String programNameAt(const juce::Array<juce::File>& presets, int index);
