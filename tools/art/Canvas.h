#pragma once

#include "editor/PanelLayout.h"

#include <juce_graphics/juce_graphics.h>

#include <initializer_list>
#include <map>

// A picture drawn in whole pixels: every call fills exact pixel rectangles, so the result is
// the same bytes on every run and every machine.
class Canvas
{
public:
    Canvas(int width, int height);
    explicit Canvas(const juce::Image& copyOf);

    juce::Image& image() { return img; }
    juce::Graphics& graphics() { return g; }

    void fill(int x, int y, int w, int h, juce::Colour c);
    void fill(const panel::PanelRect& r, juce::Colour c) { fill(r.x, r.y, r.w, r.h, c); }
    void pixel(int x, int y, juce::Colour c) { fill(x, y, 1, 1, c); }
    void hline(int x, int y, int w, juce::Colour c) { fill(x, y, w, 1, c); }
    void vline(int x, int y, int h, juce::Colour c) { fill(x, y, 1, h, c); }

    // A rectangle outline one pixel wide.
    void frame(int x, int y, int w, int h, juce::Colour c);

    // A raised (or sunken) block: face colour with a light top-left and a dark bottom-right edge.
    void bevel(int x, int y, int w, int h, juce::Colour face, juce::Colour light, juce::Colour dark);

    // Stamps a small picture written as rows of characters; each character is looked up in
    // the key, and characters not in it (such as '.') leave the pixel as it is.
    void stamp(int x, int y, std::initializer_list<const char*> rows,
               const std::map<char, juce::Colour>& key);

    // Draws another picture 1:1 with its top-left at (x, y).
    void paste(const juce::Image& src, int x, int y);
    // Copies a rectangle of another picture 1:1 to (x, y), replacing the pixels there.
    void copyFrom(const juce::Image& src, const panel::PanelRect& source, int x, int y);

private:
    juce::Image img;
    juce::Graphics g;
};
