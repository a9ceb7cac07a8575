#include "presets/FactoryInstall.h"

#include "engine/TK88Processor.h"
#include "presets/DocumentsFolder.h"

#include <BinaryData.h>

namespace
{
// The framework's unpacker writes no entry whose folder is reached through a symbolic link
// below the root; the install keeps to that.
bool folderReachedWithoutLinks(const juce::File& root, const juce::File& folder)
{
    for (auto f = folder; f.isAChildOf(root); f = f.getParentDirectory())
        if (f.isSymbolicLink())
            return false;
    return true;
}

// Unpacks one entry whole or not at all: its bytes go to a temporary file beside their place,
// which replaces any file of that name only once every byte is written. A full disk would
// otherwise leave a cut-short preset where the factory file belongs.
bool unpackEntryWhole(juce::ZipFile& archive, int index, const juce::File& root)
{
    const auto* entry = archive.getEntry(index);
#if JUCE_WINDOWS
    const auto target = root.getChildFile(entry->filename);
#else
    const auto target = root.getChildFile(entry->filename.replaceCharacter('\\', '/'));
#endif
    if (!target.isAChildOf(root) || !folderReachedWithoutLinks(root, target.getParentDirectory()))
        return false;
    // An empty folder in the entry's place gives way to it, as with the framework's unpacker.
    if (target.isDirectory() && !target.deleteFile())
        return false;
    if (!target.getParentDirectory().createDirectory())
        return false;

    std::unique_ptr<juce::InputStream> in(archive.createStreamForEntry(index));
    if (in == nullptr)
        return false;
    juce::TemporaryFile temporary(target);
    bool written = false;
    {
        // Unbuffered, so that every write reports a full disk as it happens; a flush to the
        // device for each of the 299 files would hold up the first start by seconds.
        juce::FileOutputStream out(temporary.getFile(), 0);
        written = out.openedOk() && out.writeFromInputStream(*in, -1) == entry->uncompressedSize &&
                  out.getStatus().wasOk();
    }
    if (!written || temporary.getFile().getSize() != entry->uncompressedSize ||
        !temporary.overwriteTargetFileWithTemporary())
        return false;

    target.setCreationTime(entry->fileTime);
    target.setLastModificationTime(entry->fileTime);
    target.setLastAccessTime(entry->fileTime);
    return true;
}
} // namespace

void installFactoryBanks(juce::ZipFile& archive, const juce::File& root)
{
    const auto marker = root.getChildFile(factoryMarkerName);
    if (marker.exists())
        return;

    // A missing Documents folder is normal on Linux, so the parents are created too.
    root.createDirectory();

    for (int i = 0; i < archive.getNumEntries(); ++i)
        if (!unpackEntryWhole(archive, i, root))
            return; // no marker: a later processor tries again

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
