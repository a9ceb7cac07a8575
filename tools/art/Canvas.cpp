/*
 * Wraps a transparent ARGB image held in memory, with a graphics context bound to it. Lines,
 * frames, bevels and single pixels all reduce to fill. Stamp, paste and copyFrom bring in
 * character pictures and other images.
 */
#include "tools/art/Canvas.h"

Canvas::Canvas(int width, int height)
    : img(juce::Image::ARGB, width, height, true, juce::SoftwareImageType()), g(img)
{
}

// createCopy gives the canvas its own pixels, so drawing leaves the source image as it was.
Canvas::Canvas(const juce::Image& copyOf) : img(copyOf.createCopy()), g(img) {}

void Canvas::fill(int x, int y, int w, int h, juce::Colour c)
{
    // A zero or negative size draws nothing. For example, a bevel with w = 1 skips both of its
    // horizontal edges.
    if (w <= 0 || h <= 0)
        return;
    g.setColour(c);
    g.fillRect(x, y, w, h);
}

void Canvas::frame(int x, int y, int w, int h, juce::Colour c)
{
    hline(x, y, w, c);
    hline(x, y + h - 1, w, c);
    vline(x, y, h, c);
    vline(x + w - 1, y, h, c);
}

void Canvas::bevel(int x, int y, int w, int h, juce::Colour face, juce::Colour light, juce::Colour dark)
{
    fill(x, y, w, h, face);
    hline(x, y, w - 1, light);
    vline(x, y, h - 1, light);
    hline(x + 1, y + h - 1, w - 1, dark);
    vline(x + w - 1, y + 1, h - 1, dark);
}

void Canvas::stamp(int x, int y, std::initializer_list<const char*> rows,
                   const std::map<char, juce::Colour>& key)
{
    int row = 0;
    for (const char* line : rows)
    {
        for (int col = 0; line[col] != 0; ++col)
        {
            auto found = key.find(line[col]);
            if (found != key.end())
                pixel(x + col, y + row, found->second);
        }
        ++row;
    }
}

void Canvas::paste(const juce::Image& src, int x, int y)
{
    // Opacity is set back to full so that a paste is never faded by a setting left on the shared
    // context.
    g.setOpacity(1.0f);
    g.drawImageAt(src, x, y);
}

void Canvas::copyFrom(const juce::Image& src, const panel::PanelRect& source, int x, int y)
{
    // Pixels are set one by one, so the source's alpha replaces what was there instead of blending
    // with it as paste does.
    for (int row = 0; row < source.h; ++row)
        for (int col = 0; col < source.w; ++col)
            img.setPixelAt(x + col, y + row, src.getPixelAt(source.x + col, source.y + row));
}
