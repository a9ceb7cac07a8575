/*
 * Builds and handles the editor's presets menu and preset files. showPresetsMenu lists the user
 * preset folder, builds the menu from groupPresetsForMenu's runs and launches it. Its result
 * either opens an asynchronous save dialog or loads the chosen file. Saves go through
 * presetFileForSave and report success or failure in the title line. Loads and the previous and
 * next buttons read through readPresetFile and apply the document with
 * applyPresetKeepingPerformance.
 */
#include "editor/PanelPainter.h"
#include "editor/PresetMenuLogic.h"
#include "editor/TK88Editor.h"
#include "engine/TK88Processor.h"
#include "presets/DocumentText.h"
#include "presets/DocumentsFolder.h"
#include "presets/PresetLibrary.h"

namespace
{
constexpr int savePresetItemId = 1;
constexpr int firstPresetItemId = 100;
constexpr int versionItemId = 9000;

void addPresetItem(juce::PopupMenu& menu, const juce::Array<juce::File>& presets, int index,
                   const juce::String& currentPresetName)
{
    const auto name = presets[index].getFileNameWithoutExtension();
    // Ticked when the file name equals the current preset name, so same-named files in different
    // folders are all ticked.
    menu.addItem(firstPresetItemId + index, name, true, name == currentPresetName);
}
} // namespace

juce::PopupMenu TK88Editor::createPresetsMenu(const juce::Array<juce::File>& presets)
{
    juce::PopupMenu menu;
    menu.setLookAndFeel(&pixelLnF);
    menu.addItem(savePresetItemId, "Save preset...", true, false);
    if (!presets.isEmpty())
        menu.addSeparator();
    // Groups index into the same presets array, so an item's id stays its list position whichever
    // sub-menu holds it.
    for (const auto& group : groupPresetsForMenu(presets, userPresetFolder()))
    {
        if (!group.isSubMenu)
        {
            addPresetItem(menu, presets, group.firstIndex, currentPresetName);
            continue;
        }
        juce::PopupMenu folderMenu;
        for (int i = group.firstIndex; i < group.firstIndex + group.count; ++i)
            addPresetItem(folderMenu, presets, i, currentPresetName);
        menu.addSubMenu(group.subMenuName, folderMenu);
    }
    menu.addSeparator();
    // Disabled: the version line is only shown, never chosen.
    menu.addItem(versionItemId, versionLine, false, false);
    return menu;
}

void TK88Editor::showPresetsMenu()
{
    const auto presets = listPresets(userPresetFolder());
    // Directly below the presets button.
    const auto options = juce::PopupMenu::Options().withTargetComponent(this).withTargetScreenArea(
        localAreaToGlobal(juce::Rectangle<int>(727, 54, 58, 1)));
    // The editor may close before the menu answers; the safe pointer is then null and the callback
    // does nothing. presets is captured by value, so ids map to the list the menu was built from.
    juce::Component::SafePointer<TK88Editor> editor(this);
    launchMenu(MenuKind::presets, createPresetsMenu(presets), options,
               [editor, presets](int result)
               {
                   if (editor != nullptr)
                       editor->handlePresetsMenuResult(result, presets);
               });
}

void TK88Editor::handlePresetsMenuResult(int result, const juce::Array<juce::File>& presets)
{
    if (result == savePresetItemId)
    {
        // Kept in a member so the chooser outlives this call while the dialog is open; assigning a
        // new one drops the previous chooser.
        presetChooser = createSavePresetChooser(userPresetFolder().getChildFile("MyPatch.tk88preset"));
        juce::Component::SafePointer<TK88Editor> editor(this);
        presetChooser->launchAsync(juce::FileBrowserComponent::saveMode |
                                       juce::FileBrowserComponent::canSelectFiles,
                                   [editor](const juce::FileChooser& chooser)
                                   {
                                       if (editor != nullptr)
                                           editor->savePresetToFile(chooser);
                                   });
        return;
    }
    // Example: result 103 loads entry 3. A dismissed menu's 0 fails the first check.
    const int index = result - firstPresetItemId;
    if (result >= firstPresetItemId && index < presets.size())
        loadPresetFile(presets[index]);
}

std::unique_ptr<juce::FileChooser> TK88Editor::createSavePresetChooser(const juce::File& initialFile)
{
    return std::make_unique<juce::FileChooser>("Save preset", initialFile, "*.tk88preset", true, false,
                                               nullptr);
}

void TK88Editor::savePresetToFile(const juce::FileChooser& chooser)
{
    savePresetAs(chooser.getResult());
}

void TK88Editor::savePresetAs(const juce::File& chosenFile)
{
    // A cancelled dialog gives an empty File.
    if (chosenFile == juce::File())
        return;
    const auto document = processorRef.createStateXml();
    // Without a state document nothing is written and no message is shown.
    if (document == nullptr)
        return;
    const auto target = presetFileForSave(chosenFile);
    if (!writePresetFile(*document, target))
    {
        // The musician must not go on believing the sound is kept.
        showMessage("NOT SAVED  " + presetNameForSave(target, userPresetFolder()).toUpperCase());
        return;
    }
    // The name changes only after a successful write.
    currentPresetName = target.getFileNameWithoutExtension();
    showMessage("SAVED  " + currentPresetName.toUpperCase());
}

bool TK88Editor::loadPresetFile(const juce::File& file)
{
    // The same careful reader as a program change: a hostile file is refused, not parsed.
    const auto document = readPresetFile(file);
    // false lets stepToLoadablePreset try the next file; the current name stays as it was.
    if (document == nullptr)
        return false;
    processorRef.applyPresetKeepingPerformance(*document);
    currentPresetName = file.getFileNameWithoutExtension();
    showMessage("LOADED  " + currentPresetName.toUpperCase());
    repaint();
    return true;
}

void TK88Editor::stepUserPreset(int direction)
{
    const auto presets = listPresets(userPresetFolder());
    if (presets.isEmpty())
    {
        showMessage("NO PRESETS SAVED");
        return;
    }
    // A file that does not read is passed over, or it would hold the buttons where they are.
    stepToLoadablePreset(presets, currentPresetName, direction,
                         [this](const juce::File& file) { return loadPresetFile(file); });
}
