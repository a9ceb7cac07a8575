#pragma once

#include "editor/PanelPainter.h"
#include "tools/art/PixelText.h"

#include <map>
#include <string>

// What the panel shows at one moment: parameter values and the editor's own state.
struct PanelState
{
    std::map<std::string, float> raw; // plain parameter values by id
    PanelShownState shown;
    uint32_t modifierMask = 0;
    uint32_t latchMask = 0; // the latched modifiers of the last chord root
    int voiceNotes[6] = {-1, -1, -1, -1, -1, -1};
};

// The instrument as it starts: every parameter at its default.
PanelState defaultPanelState();

// Paints the panel with the editor's own painter, from the images and the state.
juce::Image paintPreview(const PanelImages& images, const ArtFonts& fonts, const PanelState& state);
