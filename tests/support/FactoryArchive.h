#pragma once

#include "BinaryData.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

// The factory archive that every build carries: two banks of presets in the
// factory file form, unpacked into the user's preset folder on first run.
namespace factory
{
struct Entry
{
    juce::String path; // "<bank folder>/<title>.tk88preset"
    juce::MemoryBlock bytes;
};

// The embedded archive, opened for reading.
inline std::unique_ptr<juce::ZipFile> openArchive()
{
    return std::make_unique<juce::ZipFile>(
        new juce::MemoryInputStream(BinaryData::presets_zip, (size_t)BinaryData::presets_zipSize, false),
        true);
}

// Every entry of the embedded archive, in archive order, with its unpacked bytes.
inline std::vector<Entry> readArchive()
{
    const auto zip = openArchive();
    std::vector<Entry> entries;
    for (int i = 0; i < zip->getNumEntries(); ++i)
    {
        Entry entry;
        entry.path = zip->getEntry(i)->filename;
        if (std::unique_ptr<juce::InputStream> in{zip->createStreamForEntry(i)})
            in->readIntoMemoryBlock(entry.bytes);
        entries.push_back(std::move(entry));
    }
    return entries;
}

// The preset title an entry's path names: the file name without its bank folder and extension.
inline juce::String titleOf(const juce::String& path)
{
    return path.fromFirstOccurrenceOf("/", false, false).upToLastOccurrenceOf(".tk88preset", false, false);
}
} // namespace factory
