#pragma once

// The panel's pixel-art text: laid out at four times its size, every 4 x 4 block of that
// rendering becomes one design pixel that is either fully lit or clear, and a copy in the
// shadow colour lies one pixel down and to the right underneath. The editor caches the
// finished pictures; the artwork generator's preview draws them straight away.

#include <juce_graphics/juce_graphics.h>

#include <map>
#include <utility>

// The steps the editor's renderer and the artwork generator share.

// Lays the text out as one uncut line at four times its height, the baseline at y = 0.
juce::GlyphArrangement layOutPixelTextLine(const juce::Font& font, float height, const juce::String& text);

// Moves every glyph by dy and puts its origin, moved by dx, on the nearest design-pixel boundary
// (a multiple of four render pixels).
void snapGlyphsToDesignPixels(juce::GlyphArrangement& glyphs, float dx, float dy);

// Whether the design pixel at column, row of a four-times render is lit: more than half of its
// 4 x 4 block's alpha covered.
bool isDesignPixelLit(const juce::Image::BitmapData& render, int column, int row);

// The text picture and its shadow, both exactly as large as the target rectangle.
using PixelTextImages = std::pair<juce::Image, juce::Image>;

// Rendered texts by key. Emptied whole when it holds more than this many entries at the
// moment a new one is added, so it never holds more than one entry above the threshold.
using PixelTextCache = std::map<juce::String, PixelTextImages>;
inline constexpr size_t pixelTextCacheThreshold = 300;

// The cache key: text, height, width, justification, text colour and offset joined by "#".
// The shadow colour, the font and the rectangle's x, y and height are not part of it.
juce::String pixelTextKey(const juce::String& text, float height, int width, int justification,
                          juce::Colour textColour, int yOffset);

// Renders the text for a target rectangle of the given size. Only the horizontally-centred
// flag of the justification counts; otherwise the text starts 2 pixels inside the left edge.
// It is always centred vertically.
PixelTextImages renderPixelText(const juce::Font& font, float height, const juce::String& text, int width,
                                int areaHeight, int justification, juce::Colour textColour,
                                juce::Colour shadowColour);

// Adds an entry, first emptying the cache when it holds more than the threshold; returns the
// stored pictures.
const PixelTextImages& addToPixelTextCache(PixelTextCache& cache, const juce::String& key,
                                           const PixelTextImages& images);

// Draws the shadow one pixel down and right of the text, then the text, at the rectangle's top
// left moved down by yOffset; the context's fill and opacity are left as they are.
void drawPixelTextImages(juce::Graphics& g, const PixelTextImages& images, juce::Rectangle<int> area,
                         int yOffset);
