#include "presets/DocumentsFolder.h"

bool lookUpPersonalFolder(juce::String& documentsPath)
{
    // The framework names "~/Documents" even without a home folder (as "/Documents");
    // a lookup without a home folder has found nothing.
    if (juce::File::getSpecialLocation(juce::File::userHomeDirectory).getFullPathName().isEmpty())
        return false;

    const auto folder = juce::File::getSpecialLocation(juce::File::userDocumentsDirectory).getFullPathName();
    if (folder.isEmpty())
        return false;

    documentsPath = folder;
    return true;
}

juce::File presetRootFor(bool lookupSucceeded, const juce::String& documentsPath)
{
    if (!lookupSucceeded)
        return juce::File(juce::File::getSeparatorString() + presetRootName);
    return juce::File(documentsPath).getChildFile(presetRootName);
}

juce::File userPresetFolder()
{
    juce::String documents;
    const bool found = lookUpPersonalFolder(documents);
    return presetRootFor(found, documents);
}
