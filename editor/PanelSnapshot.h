#pragma once

// What the panel shows at one moment: the editor's own state and the instrument's values. The
// editor keeps the one it last asked to be painted, so that a tick with nothing new to show
// costs no painting.

#include "editor/PanelPainter.h"

#include <optional>

struct PanelSnapshot
{
    PanelShownState shown;
    PanelValues values;
};

// Whether the two paint the same picture: every value compared bit for bit as the painter
// uses it, so the title line's text counts and not the message's countdown, and a flash's
// being shown and not its count.
bool showsSame(const PanelSnapshot& a, const PanelSnapshot& b);

// Whether a tick must ask for a repaint: nothing was asked for yet, or the panel would now
// show something else than was asked for last.
bool needsRepaint(const std::optional<PanelSnapshot>& requested, const PanelSnapshot& now);
