#pragma once

#include <juce_core/juce_core.h>

// The name of the preset root inside the user's Documents folder.
inline constexpr const char* presetRootName = "TALVIK-88 Presets";

// The user's Documents folder, as the shell's personal-folder lookup reports it: the
// folder is named, not created. False, with the path untouched, when it cannot be found
// (on Linux: when there is no home folder to look in).
bool lookUpPersonalFolder(juce::String& documentsPath);

// The preset root for a lookup: "TALVIK-88 Presets" in the Documents folder, or, when the
// lookup failed, the empty path joined with that name: the folder at the root of the drive.
juce::File presetRootFor(bool lookupSucceeded, const juce::String& documentsPath);

// The preset root of this user; it is not created.
juce::File userPresetFolder();
