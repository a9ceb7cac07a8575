#pragma once

#include <juce_graphics/juce_graphics.h>

// The panel's three typefaces, read from the built font files.
struct ArtFonts
{
    juce::Font lcd;   // title line, height 20 (one grid square = 2 pixels)
    juce::Font label; // readouts, height 16 (one grid square = 1 pixel)
    juce::Font tiny;  // legends, height 8 (one grid square = 1 pixel)
};

// Loads lcdfont.ttf, labelfont.ttf and tinyfont.ttf from the folder; false if one is missing.
bool loadArtFonts(const juce::File& folder, ArtFonts& fonts);

// Text as the panel shows it: laid out at four times its height with every glyph origin on a
// whole pixel, then each 4 x 4 block lit when more than half of it is covered. The mask's
// pixels are opaque white or clear.
struct TextMask
{
    juce::Image mask; // covers the whole line: ascent above the baseline, descent below it
    int baseline = 0; // row of the baseline within the mask
    int inkLeft = 0;  // first and last lit columns + 1 (both 0 for blank text)
    int inkRight = 0;
};

TextMask renderTextMask(const juce::Font& font, float height, const juce::String& text);

// Draws text with its baseline at y, starting at x or centred on x; an opaque shadow colour
// adds a copy one pixel down and to the right underneath.
void drawTextAt(juce::Graphics& g, const juce::Font& font, float height, const juce::String& text, int x,
                int baselineY, bool centred, juce::Colour colour,
                juce::Colour shadow = juce::Colours::transparentBlack);
