#pragma once

// How the presets menu groups the preset list, which preset the previous and next buttons
// load, and which file a save writes.

#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

// One run of consecutive list entries: presets lying in the preset root itself become items of
// the menu directly, and every run of entries sharing one other folder becomes a sub-menu
// named after that folder.
struct PresetMenuGroup
{
    bool isSubMenu = false;
    juce::String subMenuName;
    int firstIndex = 0;
    int count = 0;
};

std::vector<PresetMenuGroup> groupPresetsForMenu(const juce::Array<juce::File>& presets,
                                                 const juce::File& root);

// The list position a step in the direction (-1 or +1) loads, starting from the last entry
// named like the current preset; with no such entry next gives the first and previous the
// last. -1 for an empty list.
int stepPresetIndex(const juce::Array<juce::File>& presets, const juce::String& currentName, int direction);

// Loads the entry a step in the direction (-1 or +1) reaches and, when it does not load, the
// next ones in that direction, each tried at most once: the index loaded, or -1 when none did.
int stepToLoadablePreset(const juce::Array<juce::File>& presets, const juce::String& currentName,
                         int direction, const std::function<bool(const juce::File&)>& load);

// The file a save writes for the one the musician chose: only an extension typed as one, "xml" or
// the preset extension in any case, is replaced; any other text after a dot belongs to the name,
// and the preset extension is appended to it.
juce::File presetFileForSave(const juce::File& chosen);

// A preset file's name as the title line shows it for a save: its path below the preset root
// when it lies there, so that a name typed with a folder reads as typed, else its file name;
// without the preset extension.
juce::String presetNameForSave(const juce::File& target, const juce::File& root);
