/*
 * Lists a preset library in a fixed order. The root's immediate folders are sorted by path
 * ignoring case, and the factory folder is moved to the front. Each folder then contributes its
 * own sorted presets, followed by the root's own presets. One comparator does all sorting, and its
 * case-sensitive tiebreak gives paths that differ only in case the same order on every call.
 */
#include "presets/PresetLibrary.h"

namespace
{
struct PathOrderIgnoringCase
{
    static int compareElements(const juce::File& a, const juce::File& b)
    {
        const auto& pathA = a.getFullPathName();
        const auto& pathB = b.getFullPathName();
        const int ignoringCase = pathA.compareIgnoreCase(pathB);
        // For "x/Pad" and "x/pad" the case-blind result is 0, so the plain compare decides and
        // "x/Pad" comes first.
        return ignoringCase != 0 ? ignoringCase : pathA.compare(pathB);
    }
};
} // namespace

void sortByPathIgnoringCase(juce::Array<juce::File>& files)
{
    PathOrderIgnoringCase order;
    files.sort(order);
}

void moveLeadingFactoryFolderFirst(juce::Array<juce::File>& folders)
{
    for (int i = 0; i < folders.size(); ++i)
    {
        if (folders.getReference(i).getFileName() == leadingFactoryFolder)
        {
            folders.move(i, 0);
            return;
        }
    }
}

juce::Array<juce::File> presetFilesIn(const juce::File& folder)
{
    // Listing everything and testing the extension matches names without regard to case
    // on every platform; the framework's own pattern match is case-sensitive here.
    juce::Array<juce::File> presets;
    for (const auto& file : folder.findChildFiles(juce::File::findFiles, false, "*"))
        if (file.hasFileExtension(".tk88preset"))
            presets.add(file);

    sortByPathIgnoringCase(presets);
    return presets;
}

juce::Array<juce::File> listPresets(const juce::File& root)
{
    auto folders = root.findChildFiles(juce::File::findDirectories, false, "*");
    sortByPathIgnoringCase(folders);
    moveLeadingFactoryFolderFirst(folders);

    juce::Array<juce::File> presets;
    for (const auto& folder : folders)
        presets.addArray(presetFilesIn(folder));
    presets.addArray(presetFilesIn(root));
    return presets;
}
