#pragma once

#include <juce_core/juce_core.h>

// The marker in the preset root that says the factory banks have been unpacked there.
inline constexpr const char* factoryMarkerName = ".factory_v5";

// Unpacks the factory archive into the preset root unless its marker exists: the root and
// its missing parents are created, and the entries are unpacked in index order over any file
// of the same name, each one whole or not at all. The first entry that cannot be written ends
// the unpacking; the marker is written only when every entry was, so that a later processor
// tries again.
void installFactoryBanks(juce::ZipFile& archive, const juce::File& root);
