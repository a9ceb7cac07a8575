#include "presets/FactoryInstall.h"

#include "engine/TK88Processor.h"
#include "presets/DocumentsFolder.h"

#include <BinaryData.h>

void installFactoryBanks(juce::ZipFile& archive, const juce::File& root)
{
    const auto marker = root.getChildFile(factoryMarkerName);
    if (marker.exists())
        return;

    // A missing Documents folder is normal on Linux, so the parents are created too.
    root.createDirectory();

    for (int i = 0; i < archive.getNumEntries(); ++i)
        if (archive.uncompressEntry(i, root, true).failed())
            break;

    marker.create();
}

void TK88Processor::installFactoryPresets()
{
    // The archive is read in place from the constant data; the reader deletes the stream.
    juce::ZipFile archive(
        new juce::MemoryInputStream(BinaryData::presets_zip, (size_t)BinaryData::presets_zipSize, false),
        true);
    installFactoryBanks(archive, userPresetFolder());
}
