/*
 * Helpers on the preset list and chosen file names. They group the list into menu runs, step
 * through it with wrap-around while skipping files the caller's load function rejects, and map a
 * save choice to a preset file and a display name.
 */
#include "editor/PresetMenuLogic.h"

namespace
{
constexpr const char* presetExtension = "tk88preset";

bool sameFolder(const juce::File& a, const juce::File& b)
{
    // Paths are compared without regard to case.
    return a.getFullPathName().equalsIgnoreCase(b.getFullPathName());
}
} // namespace

std::vector<PresetMenuGroup> groupPresetsForMenu(const juce::Array<juce::File>& presets,
                                                 const juce::File& root)
{
    std::vector<PresetMenuGroup> groups;
    // i advances inside the body, by one for a root entry or past a whole folder run.
    for (int i = 0; i < presets.size();)
    {
        const auto folder = presets[i].getParentDirectory();
        PresetMenuGroup group;
        group.firstIndex = i;
        group.isSubMenu = !sameFolder(folder, root);
        if (group.isSubMenu)
        {
            group.subMenuName = folder.getFileName();
            // Only consecutive entries merge, so a folder that appears again later makes a second
            // sub-menu of the same name.
            while (i < presets.size() && sameFolder(presets[i].getParentDirectory(), folder))
                ++i;
        }
        else
            ++i;
        group.count = i - group.firstIndex;
        groups.push_back(group);
    }
    return groups;
}

int stepPresetIndex(const juce::Array<juce::File>& presets, const juce::String& currentName, int direction)
{
    const int n = presets.size();
    if (n == 0)
        return -1;
    int found = -1;
    for (int i = 0; i < n; ++i)
        if (presets[i].getFileNameWithoutExtension() == currentName)
            found = i;
    // With no match, found is -1: next gives (1 + n - 1) % n = 0, and previous adds c = 1 to give
    // n - 1. With a match at 2 of 5, previous gives (-1 + 5 + 2) % 5 = 1.
    const int c = (found == -1 && direction < 0) ? 1 : 0;
    return (direction + n + found + c) % n;
}

int stepToLoadablePreset(const juce::Array<juce::File>& presets, const juce::String& currentName,
                         int direction, const std::function<bool(const juce::File&)>& load)
{
    const int n = presets.size();
    int index = stepPresetIndex(presets, currentName, direction);
    // Each failed load moves one more step, so with n files each is tried at most once; an empty
    // list skips the loop.
    for (int tried = 0; tried < n; ++tried, index = (index + direction + n) % n)
        if (load(presets[index]))
            return index;
    return -1;
}

juce::File presetFileForSave(const juce::File& chosen)
{
    // substring(1) drops the dot: "bass.XML" gives "XML", which matches and is replaced.
    const auto typed = chosen.getFileExtension().substring(1);
    if (typed.equalsIgnoreCase("xml") || typed.equalsIgnoreCase(presetExtension))
        return chosen.withFileExtension(presetExtension);
    // For example "pad.v2" becomes "pad.v2.tk88preset".
    return chosen.getSiblingFile(chosen.getFileName() + "." + presetExtension);
}

juce::String presetNameForSave(const juce::File& target, const juce::File& root)
{
    // For example root/Bass/deep.tk88preset gives "Bass/deep" where the separator is a slash.
    const auto path = target.isAChildOf(root) ? target.getRelativePathFrom(root) : target.getFileName();
    const auto extension = juce::String(".") + presetExtension;
    return path.endsWithIgnoreCase(extension) ? path.dropLastCharacters(extension.length()) : path;
}
