#pragma once

#include <juce_core/juce_core.h>

// The marker in the preset root that says the factory banks have been unpacked there.
inline constexpr const char* factoryMarkerName = ".factory_v5";

// Unpacks the factory archive into the preset root unless its marker exists: the root and
// its missing parents are created, the entries are unpacked in index order over any file of
// the same name, and the first entry that fails ends the unpacking. The marker is written
// either way, so that a failed install is not tried again by later processors.
void installFactoryBanks(juce::ZipFile& archive, const juce::File& root);
