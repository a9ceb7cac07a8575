#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The look of the editor's popup menus: the framework's drawing in the panel's grey and red,
// with the readout typeface.
class PixelLnF : public juce::LookAndFeel_V4
{
public:
    PixelLnF() = default;
    ~PixelLnF() override;

    juce::Font getPopupMenuFont() override;

    juce::Font popupMenuFont;
};
