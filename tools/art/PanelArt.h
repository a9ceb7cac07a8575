#pragma once

#include "tools/art/Canvas.h"
#include "tools/art/PixelText.h"

// The panel background: chassis, section plates with their names, every fader slot, switch
// housing, button face and LED socket with its label, the displays, the keyboard and the
// strum plate. With presetButtonsPressed the three preset buttons are drawn pushed in.
juce::Image drawPanel(const ArtFonts& fonts, bool presetButtonsPressed);
