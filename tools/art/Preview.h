#pragma once

#include "tools/art/PixelText.h"

#include <map>
#include <string>

// What the panel shows at one moment: parameter values and the editor's own state.
struct PanelState
{
    std::map<std::string, float> raw; // plain parameter values by id
    bool keySetMode = false;
    int pressedButton = -1;
    int heldKey = -1;
    bool heldKeyIsBlack = false;
    int plateZone = -1;
    bool plateTouched = false;
    bool displayHovered = false;
    int chordRootNote = -1;
    int presetButtonFlash[3] = {0, 0, 0};
    int plateNotes[12] = {48, 50, 52, 53, 55, 57, 59, 60, 62, 64, 65, 67};
    juce::String title = "INIT";
    juce::String chordName, chordNotes, chordInfo = "I IN D MINOR  ";
    uint32_t modifierMask = 0;
    uint32_t latchMask = 0; // the latched modifiers of the last chord root
    int voiceNotes[6] = {-1, -1, -1, -1, -1, -1};
};

// The instrument as it starts: every parameter at its default.
PanelState defaultPanelState();

struct PanelImages
{
    juce::Image panel, active, controls, keys, monoLabel;
};

// Paints the panel the way the editor does, layer by layer, from the images and the state.
juce::Image paintPanel(const PanelImages& images, const ArtFonts& fonts, const PanelState& state);
