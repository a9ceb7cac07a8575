/*
 * Renders text as pixel art. The line is laid out four times larger with glyphs snapped to
 * four-pixel boundaries, drawn white into an offscreen image, and each 4 x 4 block becomes one
 * fully lit or clear pixel of both the text image and the shadow image. Finished pairs live in a
 * map under pixelTextKey, emptied whole once it grows past the threshold. drawPixelTextImages
 * blits the shadow and then the text.
 */
#include "editor/PixelText.h"

#include <cmath>

namespace
{
// Four render pixels make one design pixel in each direction.
constexpr int renderScale = 4;

// A block is lit when more than half of its 16 render pixels' alpha is covered.
constexpr int litAlphaSum = 2040;

// Lays the text out as one uncut line at four times its height, the glyphs moved so that the
// line sits in the render image and every glyph starts on a design-pixel boundary.
juce::GlyphArrangement layOutLine(const juce::Font& font, float height, const juce::String& text, int width,
                                  int areaHeight, int justification)
{
    auto glyphs = layOutPixelTextLine(font, height, text);
    const auto box = glyphs.getBoundingBox(0, -1, false);

    const bool centred = (justification & juce::Justification::horizontallyCentred) != 0;
    // Left-aligned text starts 8 render pixels, that is 2 design pixels, inside the left edge.
    // Centred example: width 40 gives 160 render pixels, so a box 100 wide at x 0 gives dx 30,
    // which snapping turns into a glyph start at 32.
    const float dx =
        centred ? ((float)(renderScale * width) - box.getWidth()) * 0.5f - box.getX() : 8.0f - box.getX();
    // dy centres the box and is rounded to a multiple of 4 so rows fall on design pixels. Example:
    // area height 10 (40 render pixels) and a box 24 high at y -18 give 26, and 26 / 4 = 6.5
    // rounds to 7, so dy is 28.
    const float dy =
        std::round((((float)(renderScale * areaHeight) - box.getHeight()) * 0.5f - box.getY()) * 0.25f) *
        4.0f;

    snapGlyphsToDesignPixels(glyphs, dx, dy);
    return glyphs;
}
} // namespace

juce::GlyphArrangement layOutPixelTextLine(const juce::Font& font, float height, const juce::String& text)
{
    juce::GlyphArrangement glyphs;
    // The huge width keeps the line from ever being cut, and false asks for no ellipsis.
    glyphs.addCurtailedLineOfText(font.withHeight(height * (float)renderScale), text, 0.0f, 0.0f, 1.0e10f,
                                  false);
    return glyphs;
}

void snapGlyphsToDesignPixels(juce::GlyphArrangement& glyphs, float dx, float dy)
{
    for (int i = 0; i < glyphs.getNumGlyphs(); ++i)
    {
        const float gx = glyphs.getGlyph(i).getLeft();
        // Each glyph's own left edge is snapped, so offsets between glyphs cannot add up across
        // the line; dy is added as given.
        glyphs.moveRangeOfGlyphs(i, 1, std::round((gx + dx) * 0.25f) * 4.0f - gx, dy);
    }
}

bool isDesignPixelLit(const juce::Image::BitmapData& render, int column, int row)
{
    int sum = 0;
    // Reads the 16 render pixels of the block at column, row, so the render must be four times the
    // design grid in both directions.
    for (int y = renderScale * row; y < renderScale * (row + 1); ++y)
        for (int x = renderScale * column; x < renderScale * (column + 1); ++x)
            sum += render.getPixelColour(x, y).getAlpha();
    return sum > litAlphaSum;
}

juce::String pixelTextKey(const juce::String& text, float height, int width, int justification,
                          juce::Colour textColour, int yOffset)
{
    return text + "#" + juce::String((double)height) + "#" + juce::String(width) + "#" +
           juce::String(justification) + "#" + juce::String::toHexString(textColour.getARGB()) + "#" +
           juce::String(yOffset);
}

PixelTextImages renderPixelText(const juce::Font& font, float height, const juce::String& text, int width,
                                int areaHeight, int justification, juce::Colour textColour,
                                juce::Colour shadowColour)
{
    // Cleared to transparent, so only the drawn glyphs carry alpha.
    juce::Image render(juce::Image::ARGB, renderScale * width, renderScale * areaHeight, true);
    {
        // The context is closed at the end of this block, before the pixels are read back.
        juce::Graphics rg(render);
        rg.setColour(juce::Colour(0xffffffff));
        layOutLine(font, height, text, width, areaHeight, justification).draw(rg);
    }

    juce::Image textImage(juce::Image::ARGB, width, areaHeight, true);
    juce::Image shadowImage(juce::Image::ARGB, width, areaHeight, true);
    const juce::Image::BitmapData src(render, juce::Image::BitmapData::readOnly);
    juce::Image::BitmapData textBits(textImage, juce::Image::BitmapData::writeOnly);
    juce::Image::BitmapData shadowBits(shadowImage, juce::Image::BitmapData::writeOnly);
    for (int r = 0; r < areaHeight; ++r)
        for (int c = 0; c < width; ++c)
            if (isDesignPixelLit(src, c, r))
            {
                // Both images get the same lit mask and differ only in colour.
                textBits.setPixelColour(c, r, textColour);
                shadowBits.setPixelColour(c, r, shadowColour);
            }
    return {textImage, shadowImage};
}

const PixelTextImages& addToPixelTextCache(PixelTextCache& cache, const juce::String& key,
                                           const PixelTextImages& images)
{
    // Strictly greater: with a threshold of 300 the cache can hold 301 entries, and the next
    // addition empties it first.
    if (cache.size() > pixelTextCacheThreshold)
        cache.clear();
    // emplace keeps an entry already stored under the key and returns that one, dropping the
    // passed images. The returned reference lasts until the next emptying.
    return cache.emplace(key, images).first->second;
}

void drawPixelTextImages(juce::Graphics& g, const PixelTextImages& images, juce::Rectangle<int> area,
                         int yOffset)
{
    // The shadow goes first so the text covers it where they overlap.
    g.drawImageAt(images.second, area.getX() + 1, area.getY() + yOffset + 1);
    g.drawImageAt(images.first, area.getX(), area.getY() + yOffset);
}
