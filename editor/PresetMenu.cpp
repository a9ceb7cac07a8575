#include "editor/TK88Editor.h"

// The preset operations come with the preset library; until then the buttons and the menu
// do nothing.
juce::PopupMenu TK88Editor::createPresetsMenu(const juce::Array<juce::File>&)
{
    return {};
}

void TK88Editor::showPresetsMenu() {}

void TK88Editor::handlePresetsMenuResult(int, const juce::Array<juce::File>&) {}

std::unique_ptr<juce::FileChooser> TK88Editor::createSavePresetChooser(const juce::File&)
{
    return {};
}

void TK88Editor::savePresetToFile(const juce::FileChooser&) {}

void TK88Editor::savePresetAs(const juce::File&) {}

void TK88Editor::loadPresetFile(const juce::File&) {}

void TK88Editor::stepUserPreset(int) {}
