/*
 * Builds and handles the panel's popup menus: the UI size menu and the two key menus for root and
 * scale. The root and scale menus share one code path, driven by a row of settings chosen by menu
 * id. Each menu is launched with a callback that holds a SafePointer, so a result arriving after
 * the editor has closed is ignored. A key menu's result is turned back into a parameter index and
 * shown as a message, and the time and id of the menu are recorded even when it is dismissed.
 */
#include "editor/PanelLayout.h"
#include "editor/TK88Editor.h"
#include "engine/TK88Processor.h"

using namespace panel;

namespace
{
// The scale percentages offered, in menu order.
constexpr int uiSizePercents[] = {50, 100, 150, 200};

// The two key menus differ only in these settings.
struct KeyMenuRow
{
    int menuId;
    const char* paramId;
    const char* label;
    const char* const* names;
    int numItems;
    PanelRect display;
};

// Menu id 1 is the root and 2 the scale; the names tables hold numItems entries.
constexpr KeyMenuRow keyMenuRows[] = {
    {1, "key_root", "ROOT", noteNames, 12, rootDisplayArea},
    {2, "key_scale", "SCALE", scaleNames, 9, scaleDisplayArea},
};

const KeyMenuRow& keyMenuRow(int menuId)
{
    // Any id other than 2 falls back to the root row.
    return keyMenuRows[menuId == 2 ? 1 : 0];
}
} // namespace

juce::PopupMenu TK88Editor::createUiSizeMenu()
{
    juce::PopupMenu menu;
    menu.setLookAndFeel(&pixelLnF);
    menu.addSectionHeader("UI SIZE");
    for (const int percent : uiSizePercents)
    {
        // A SafePointer per item, so choosing an item after the editor has gone does nothing.
        juce::Component::SafePointer<TK88Editor> editor(this);
        // The item whose percent matches the processor's stored scale is ticked.
        menu.addItem(juce::String(percent) + "%", true, processorRef.uiScalePercent.load() == percent,
                     [editor, percent]
                     {
                         if (editor != nullptr)
                             editor->applyUiScale(percent);
                     });
    }
    return menu;
}

void TK88Editor::showUiSizeMenu(const juce::MouseEvent& event)
{
    // A 1 by 1 target at the mouse's screen position opens the menu at the pointer.
    const auto options = juce::PopupMenu::Options().withTargetScreenArea(
        juce::Rectangle<int>(1, 1).withPosition(event.getScreenPosition()));
    launchMenu(MenuKind::uiSize, createUiSizeMenu(), options, nullptr);
}

void TK88Editor::applyUiScale(int percent)
{
    processorRef.uiScalePercent.store(percent);
    // Storing the percent in the processor lets the next menu tick the current size.
    setScaleFactor((float)percent / 100.0f);
}

juce::PopupMenu TK88Editor::createKeyMenu(int menuId)
{
    const auto& row = keyMenuRow(menuId);
    juce::PopupMenu menu;
    menu.setLookAndFeel(&pixelLnF);
    for (int i = 0; i < row.numItems; ++i)
        menu.addItem(i + 1, row.names[i], true, (int)getParameterValue(row.paramId) == i);
    return menu;
}

void TK88Editor::showKeyMenu(int menuId)
{
    const auto& row = keyMenuRow(menuId);
    const auto target =
        localAreaToGlobal(juce::Rectangle<int>(row.display.x, row.display.y, row.display.w, row.display.h));
    juce::Component::SafePointer<TK88Editor> editor(this);
    // Marks this menu as open until its result arrives.
    openKeyMenuId = menuId;
    launchMenu(menuId == 2 ? MenuKind::scale : MenuKind::keyRoot, createKeyMenu(menuId),
               juce::PopupMenu::Options().withTargetScreenArea(target),
               [editor, menuId](int result)
               {
                   if (editor == nullptr)
                       return;
                   if (menuId == 2)
                       editor->onScaleMenuResult(result);
                   else
                       editor->onRootMenuResult(result);
               });
}

void TK88Editor::onRootMenuResult(int result)
{
    applyKeyMenuResult(1, result);
}

void TK88Editor::onScaleMenuResult(int result)
{
    applyKeyMenuResult(2, result);
}

void TK88Editor::applyKeyMenuResult(int menuId, int result)
{
    const auto& row = keyMenuRow(menuId);
    // Recorded even when the menu is dismissed or the result is out of range.
    lastMenuTime = menuClock();
    lastMenuId = menuId;
    // Cleared only when the result belongs to the menu still marked as open.
    if (openKeyMenuId == menuId)
        openKeyMenuId = -1;
    // 0 (dismissed) or any id past the list changes nothing.
    if (result <= 0 || result > row.numItems)
        return;
    // Converts the item id back to the zero-based index stored in the parameter.
    setParameterValue(row.paramId, (float)(result - 1));
    showMessage(juce::String(row.label) + "  " + row.names[result - 1]);
}
