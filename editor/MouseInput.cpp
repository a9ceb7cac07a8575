/*
 * Turns mouse clicks and drags on the panel into parameter changes, played notes and strum-plate
 * events. mouseDown hit-tests the controls in a fixed order and records what was grabbed in editor
 * fields. mouseDrag then acts on that grab alone. mouseUp ends a slider's change gesture, sends
 * the plate release, stops the held note and clears every grab, so a slider gesture opened on
 * mouseDown closes only on mouseUp.
 */
#include "editor/ButtonKinds.h"
#include "editor/FaderValueText.h"
#include "editor/HitTesting.h"
#include "editor/TK88Editor.h"
#include "engine/TK88Processor.h"

#include <cmath>
#include <cstring>

using namespace panel;

namespace
{
// A click on a key display this soon after its own menu closed only re-arms that menu.
constexpr juce::uint32 keyMenuGuardMs = 350;

// The click, at `now`, lands on a key display whose menu has just delivered a result.
bool keyMenuJustClosed(int32_t menuId, int32_t lastMenuId, juce::uint32 lastMenuTime, juce::uint32 now)
{
    // The subtraction is unsigned, so the elapsed time stays right even when the clock wraps
    // between the menu closing and the click.
    return lastMenuId == menuId && now - lastMenuTime < keyMenuGuardMs;
}
} // namespace

void TK88Editor::mouseDown(const juce::MouseEvent& event)
{
    const int x = event.x, y = event.y;
    if (event.mods.isRightButtonDown())
    {
        showUiSizeMenu(event);
        return;
    }
    // The first hit in this order wins, and a click that hits no control falls through to the
    // keyboard.
    if (const int row = sliderRowAt(x, y); row >= 0)
    {
        draggedSlider = row;
        // The gesture opens before the first value is set, and mouseDrag runs at once so the fader
        // jumps to the click point without waiting for movement.
        if (auto* parameter = processorRef.parameters.getParameter(sliderLayout[row].paramId))
            parameter->beginChangeGesture();
        mouseDrag(event);
        return;
    }
    if (const int row = switchRowAt(x, y); row >= 0)
    {
        draggedSwitch = row;
        mouseDrag(event);
        return;
    }
    if (const int row = buttonRowAt(x, y); row >= 0)
    {
        pressedButton = row;
        pressButton(row);
        // The counter goes up on every press, even one that changes no value, such as TRANSPOSE +
        // at +12.
        processorRef.uiRevision.fetch_add(1);
        return;
    }
    // Menu 1 belongs to the root display and menu 2 to the scale display.
    for (const int menuId : {1, 2})
        if (keyDisplayHit(menuId == 1 ? rootDisplayArea : scaleDisplayArea, x, y))
        {
            // A click on the display of the menu still on screen is the click that closes it:
            // where the menu answers only after the click has arrived here, the guard below
            // has nothing to go by yet.
            if (openKeyMenuId == menuId)
                openKeyMenuId = -1;
            else if (keyMenuJustClosed(menuId, lastMenuId, lastMenuTime, menuClock()))
                lastMenuId = -1;
            else
                showKeyMenu(menuId);
            return;
        }
    if (presetPrevArea.contains(x, y) || presetNextArea.contains(x, y))
    {
        const bool next = presetNextArea.contains(x, y);
        // Flash slots 0 and 1 are previous and next and slot 2 is the presets menu; the pressed
        // look shows while the count is above zero.
        presetButtonFlash[next ? 1 : 0] = 5;
        stepUserPreset(next ? 1 : -1);
        return;
    }
    if (presetMenuArea.contains(x, y))
    {
        presetButtonFlash[2] = 5;
        showPresetsMenu();
        return;
    }
    if (plateArea.contains(x, y))
    {
        plateTouched = true;
        plateZone = plateZoneAt(x, y);
        // The zone goes to the processor's queue on touch, again on each zone change in mouseDrag,
        // and -2 follows on release in mouseUp.
        processorRef.uiEventQueue.push(plateZone);
        return;
    }
    pressKey(x, y);
}

void TK88Editor::pressButton(int row)
{
    const auto& b = buttonLayout[row];
    const juce::String id(b.paramId);
    if (id == "__set")
    {
        keySetMode = !keySetMode;
        showMessage(keySetMode ? "SET KEY: PLAY THE ROOT" : "SET CANCELLED");
    }
    else if (id == "__min")
    {
        // Minor switches between scale 1 and scale 0: any scale other than 1 goes to 1, and 1 goes
        // back to 0.
        setParameterValue("key_scale", (int)getParameterValue("key_scale") == 1 ? 0.0f : 1.0f);
        showMessage(juce::String("SCALE  ") +
                    scaleNames[juce::jlimit(0, 8, (int)getParameterValue("key_scale"))]);
    }
    else if (id == "transpose")
    {
        // b.value is +1 or -1 for the two transpose rows, and the sum is held to -12..12.
        const int value = juce::jlimit(-12, 12, (int)getParameterValue(id) + b.value);
        setParameterValue(id, (float)value);
        showMessage("TRANSPOSE  " + juce::String(value >= 0 ? "+" : "") + juce::String(value));
    }
    else if (isOnOffButtonId(b.paramId))
    {
        const bool on = getParameterValue(id) < 0.5f;
        setParameterValue(id, on ? 1.0f : 0.0f);
        showMessage(juce::String(b.label) + (on ? "  ON" : "  OFF"));
    }
    else
    {
        // Rows that share a parameter set it to their own value, so RANGE 8' sets range to 1.
        setParameterValue(id, (float)b.value);
        showMessage(b.label);
    }
}

void TK88Editor::pressKey(int x, int y)
{
    bool isBlack = false;
    int32_t keyIndex = -1;
    const int32_t key = keyAt(x, y, isBlack, keyIndex);
    if (key < 0)
        return;
    const int32_t k = key - 36;
    // With mod_oct 1, k 16 gives 16 + 48 = 64; the octave term is a multiple of 12, so the pitch
    // class below equals k % 12.
    const int32_t note = k + 12 * (3 + (int)getParameterValue("mod_oct"));
    // Only a playing key sets the root; a modifier key in set mode sounds as usual and leaves set
    // mode on.
    if (k >= 12 && keySetMode)
    {
        keySetMode = false;
        const int pitchClass = note % 12;
        setParameterValue("key_root", (float)pitchClass);
        showMessage(juce::String("KEY  ") + noteNames[pitchClass] + " " +
                    scaleNames[juce::jlimit(0, 8, (int)getParameterValue("key_scale"))]);
        return;
    }
    heldKey = keyIndex;
    heldKeyIsBlack = isBlack;
    processorRef.keyboardState.noteOn(1, note, 0.9f);
    if (k < 12)
        showMessage(modifierNames[k]);
}

void TK88Editor::mouseDrag(const juce::MouseEvent& event)
{
    if (draggedSlider >= 0)
        dragSlider(event.y);
    else if (draggedSwitch >= 0)
        dragSwitch(event.y);
    else if (plateTouched)
    {
        // The zone is chosen by x alone, so a drag that leaves the plate vertically still changes
        // zones.
        const int32_t zone = plateZoneForX(event.x);
        if (zone != plateZone)
        {
            plateZone = zone;
            processorRef.uiEventQueue.push(zone);
        }
    }
}

void TK88Editor::dragSlider(int y)
{
    const auto& row = sliderLayout[draggedSlider];
    // The pointer holds the point 6 pixels below the cap's top: with row.y 119, y 125 gives 1.0
    // and y 218 gives 0.0, and anything further out is clamped.
    const float v = juce::jlimit(0.0f, 1.0f, 1.0f - (float)(y - row.y - 6) / (float)sliderTravel);
    auto* parameter = processorRef.parameters.getParameter(row.paramId);
    if (parameter == nullptr)
        return;
    parameter->setValueNotifyingHost(v);
    const auto text = faderValueText(row.paramId, v, getParameterValue("sync") > 0.5f,
                                     getParameterValue("arp") > 0.5f, parameter->getCurrentValueAsText());
    showMessage(juce::String(row.label) + "  " + text);
}

void TK88Editor::dragSwitch(int y)
{
    const auto& row = switchLayout[draggedSwitch];
    // Picks the nearer knob position, each measured 6 pixels below its top, and a tie goes to the
    // bottom: for yTop 149 and yBottom 168, y 164 gives 0 and y 165 gives 1.
    const int dTop = std::abs(y - row.yTop - 6), dBottom = std::abs(y - row.yBottom - 6);
    setParameterValue(row.paramId, dTop >= dBottom ? 1.0f : 0.0f);
    if (auto* parameter = processorRef.parameters.getParameter(row.paramId))
        showMessage(parameter->getName(20).toUpperCase() + "  " + parameter->getCurrentValueAsText());
}

void TK88Editor::mouseUp(const juce::MouseEvent&)
{
    // Only a slider grab opened a change gesture, so only a slider grab ends one.
    if (draggedSlider >= 0)
        if (auto* parameter = processorRef.parameters.getParameter(sliderLayout[draggedSlider].paramId))
            parameter->endChangeGesture();
    draggedSlider = draggedSwitch = pressedButton = -1;
    if (plateTouched)
        processorRef.uiEventQueue.push(-2);
    plateTouched = false;
    plateZone = -1;
    if (heldKey >= 0)
    {
        // Stops every note on channel 1, not only the held key.
        processorRef.keyboardState.allNotesOff(1);
        heldKey = -1;
    }
}

void TK88Editor::mouseMove(const juce::MouseEvent& event)
{
    displayHovered = displayArea.contains(event.x, event.y);
}
