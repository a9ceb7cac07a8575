#pragma once

#include <juce_core/juce_core.h>

// The factory bank that leads the library.
inline constexpr const char* leadingFactoryFolder = "Talvik Factory";

// Sorts files by full path as the target platform compares paths: without regard to case,
// character by character after conversion to upper case. Paths that differ only in case
// (possible on Linux alone) keep a fixed order: case-sensitive, upper case first.
void sortByPathIgnoringCase(juce::Array<juce::File>& files);

// Moves the first folder named exactly "Talvik Factory" (case-sensitive) to the front; the
// folders before it shift up by one. Without one the order stays.
void moveLeadingFactoryFolderFirst(juce::Array<juce::File>& folders);

// The preset files directly inside a folder: names ending in ".tk88preset" in any case,
// hidden files included, sorted by path.
juce::Array<juce::File> presetFilesIn(const juce::File& folder);

// Every preset of the library in its fixed order: the folders directly inside the root
// ("Talvik Factory" first, the rest by path), each with its own presets, then the root's
// own presets. Presets further down are not part of it. Reads the disk on every call.
juce::Array<juce::File> listPresets(const juce::File& root);
