/*
 * Turns the panel's fonts into blocky pixel text. renderTextMask lays a line out at four times
 * size, draws it white into a large image, and reduce shrinks that image four to one into a mask.
 * It then records the baseline row and the first and last lit columns. drawTextAt places that mask
 * by its ink rather than its image edges, and tinted recolours it for the text and for an optional
 * shadow.
 */
#include "tools/art/PixelText.h"

#include "editor/PixelText.h"

#include <cmath>

namespace
{
// Only ever clears ok and never sets it back, so loadArtFonts can pass one flag to all three loads
// and see any failure. An unreadable file gives a default Font.
juce::Font loadFont(const juce::File& file, bool& ok)
{
    juce::MemoryBlock data;
    if (!file.loadFileAsData(data))
    {
        ok = false;
        return {};
    }
    auto typeface = juce::Typeface::createSystemTypefaceFor(data.getData(), data.getSize());
    if (typeface == nullptr)
        ok = false;
    return juce::Font(typeface);
}

// Each 4 x 4 block of the render becomes one pixel, lit when more than half covered.
juce::Image reduce(const juce::Image& render, juce::Colour colour)
{
    // The render is always made at four times the mask size, so these divisions are exact.
    const int w = render.getWidth() / 4, h = render.getHeight() / 4;
    juce::Image out(juce::Image::ARGB, w, h, true, juce::SoftwareImageType());
    const juce::Image::BitmapData src(render, juce::Image::BitmapData::readOnly);
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c)
            if (isDesignPixelLit(src, c, r))
                out.setPixelAt(c, r, colour);
    return out;
}

// Any pixel with some alpha becomes the full colour; the masks from reduce are only opaque white
// or clear.
juce::Image tinted(const juce::Image& mask, juce::Colour colour)
{
    juce::Image out(juce::Image::ARGB, mask.getWidth(), mask.getHeight(), true, juce::SoftwareImageType());
    for (int y = 0; y < mask.getHeight(); ++y)
        for (int x = 0; x < mask.getWidth(); ++x)
            if (mask.getPixelAt(x, y).getAlpha() > 0)
                out.setPixelAt(x, y, colour);
    return out;
}
} // namespace

bool loadArtFonts(const juce::File& folder, ArtFonts& fonts)
{
    bool ok = true;
    fonts.lcd = loadFont(folder.getChildFile("lcdfont.ttf"), ok);
    fonts.label = loadFont(folder.getChildFile("labelfont.ttf"), ok);
    fonts.tiny = loadFont(folder.getChildFile("tinyfont.ttf"), ok);
    return ok;
}

// The mask's width in design pixels is the ink's right edge in the render divided by four, rounded
// up, plus one. A right edge at 37 gives ceil(9.25) + 1 = 11 columns. jmax keeps blank text at one
// column so the image is never empty.
TextMask renderTextMask(const juce::Font& font, float height, const juce::String& text)
{
    TextMask result;
    const auto sized = font.withHeight(height);
    const int ascent = (int)std::lround(sized.getAscent());
    const int lineHeight = (int)std::lround(height);
    auto glyphs = layOutPixelTextLine(font, height, text);
    snapGlyphsToDesignPixels(glyphs, 0.0f, 0.0f);
    const auto extent = glyphs.getBoundingBox(0, -1, true);
    const int width = juce::jmax(1, (int)std::ceil(extent.getRight() / 4.0f) + 1);

    juce::Image render(juce::Image::ARGB, width * 4, lineHeight * 4, true, juce::SoftwareImageType());
    {
        juce::Graphics rg(render);
        rg.setColour(juce::Colours::white);
        // Moving the glyphs down by ascent times four puts the baseline on mask row ascent, which
        // is the value stored as baseline.
        glyphs.draw(rg, juce::AffineTransform::translation(0.0f, (float)(ascent * 4)));
    }
    result.mask = reduce(render, juce::Colours::white);
    result.baseline = ascent;
    const juce::Image::BitmapData bits(result.mask, juce::Image::BitmapData::readOnly);
    // left starts past every column and right at zero; if no pixel is lit, right stays zero and
    // inkLeft is forced to zero too.
    int left = width, right = 0;
    for (int y = 0; y < result.mask.getHeight(); ++y)
        for (int x = 0; x < width; ++x)
            if (bits.getPixelColour(x, y).getAlpha() > 0)
            {
                left = juce::jmin(left, x);
                right = juce::jmax(right, x + 1);
            }
    result.inkLeft = right > 0 ? left : 0;
    result.inkRight = right;
    return result;
}

void drawTextAt(juce::Graphics& g, const juce::Font& font, float height, const juce::String& text, int x,
                int baselineY, bool centred, juce::Colour colour, juce::Colour shadow)
{
    const auto text4 = renderTextMask(font, height, text);
    if (text4.inkRight == 0)
        return;
    // Centring uses the ink width, not the mask width. With inkLeft 1 and inkRight 11 the ink is
    // 10 wide, so left is x - 5 - 1 and the ink covers x - 5 to x + 4. Uncentred, the first lit
    // column lands on x.
    const int left = centred ? x - (text4.inkRight - text4.inkLeft) / 2 - text4.inkLeft : x - text4.inkLeft;
    const int top = baselineY - text4.baseline;
    // Resets any opacity left on the context so both copies draw at full strength.
    g.setOpacity(1.0f);
    if (!shadow.isTransparent())
        g.drawImageAt(tinted(text4.mask, shadow), left + 1, top + 1);
    g.drawImageAt(tinted(text4.mask, colour), left, top);
}
