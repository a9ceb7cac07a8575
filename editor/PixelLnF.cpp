/*
 * Hands popup menus the font its owner stored in popupMenuFont.
 */
#include "editor/PixelLnF.h"

PixelLnF::~PixelLnF() = default;

juce::Font PixelLnF::getPopupMenuFont()
{
    return popupMenuFont;
}
