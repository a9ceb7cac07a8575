/*
 * Decides whether the panel needs a repaint by comparing two snapshots. showsSame joins a
 * field-by-field comparison of the editor's shown state with a comparison of the instrument's
 * values. needsRepaint asks for a paint when no snapshot was requested yet or the two differ.
 */
#include "editor/PanelSnapshot.h"

#include <cstring>

namespace
{
// Bit for bit: a value that is not a number still equals itself, so it is painted once.
template <typename T> bool sameBits(const T& a, const T& b)
{
    // For floating members this also tells 0.0 from -0.0, so a change of a zero's sign counts as a
    // change.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

bool sameValues(const PanelValues& a, const PanelValues& b)
{
    // The two masks are compared with ==, the rest bit for bit. A member left out here never
    // causes a repaint, so a field the painter reads must be added here too.
    return sameBits(a.faders, b.faders) && sameBits(a.switches, b.switches) &&
           sameBits(a.buttons, b.buttons) && sameBits(a.keyRoot, b.keyRoot) &&
           sameBits(a.keyScale, b.keyScale) && sameBits(a.modOct, b.modOct) &&
           sameBits(a.plateHold, b.plateHold) && a.modifierMask == b.modifierMask &&
           a.lastRootLatchMask == b.lastRootLatchMask && sameBits(a.voiceNotes, b.voiceNotes);
}

bool sameFlashesShown(const PanelShownState& a, const PanelShownState& b)
{
    // Two flash counts that are both shown compare equal, however far apart their counts are.
    for (int i = 0; i < 3; ++i)
        if (isFlashShown(a.presetButtonFlash[i]) != isFlashShown(b.presetButtonFlash[i]))
            return false;
    return true;
}

bool sameShownState(const PanelShownState& a, const PanelShownState& b)
{
    // Each member the painter reads is listed here. The title line is compared through
    // titleLineText rather than its raw fields.
    return a.keySetMode == b.keySetMode && a.pressedButton == b.pressedButton && a.heldKey == b.heldKey &&
           a.heldKeyIsBlack == b.heldKeyIsBlack && a.plateZone == b.plateZone &&
           a.plateTouched == b.plateTouched && a.displayHovered == b.displayHovered &&
           a.chordRootNote == b.chordRootNote && sameFlashesShown(a, b) &&
           sameBits(a.plateNotes, b.plateNotes) && titleLineText(a) == titleLineText(b) &&
           a.chordNameText == b.chordNameText && a.chordNotesText == b.chordNotesText &&
           a.chordInfoText == b.chordInfoText;
}
} // namespace

bool showsSame(const PanelSnapshot& a, const PanelSnapshot& b)
{
    // && stops at the first difference, so the values are only compared when the shown state
    // matches.
    return sameShownState(a.shown, b.shown) && sameValues(a.values, b.values);
}

bool needsRepaint(const std::optional<PanelSnapshot>& requested, const PanelSnapshot& now)
{
    // On the first tick there is no requested snapshot, so it repaints even when nothing changed.
    return !requested.has_value() || !showsSame(*requested, now);
}
