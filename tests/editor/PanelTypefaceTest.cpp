/*
 * Loads each embedded font from BinaryData and checks it at the height the panel draws it. Every
 * printable ASCII character except space must produce one glyph with an outline, and space must
 * still advance. Glyph edges and ink bounds must fall on whole multiples of squarePx, and the
 * ascent must be whole and add up with the descent to the height. A capital H must be capitalRows
 * squares tall and stand on the baseline.
 */
#include <BinaryData.h>

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace
{
struct TypefaceCase
{
    const char* name;
    const char* data;
    int size;
    float height;    // the height the panel draws it at
    // At lcdfont's 20 pixels a square is 2 pixels, so its capital H of 7 rows is 14 pixels tall.
    float squarePx;  // one grid square in design pixels at that height
    int capitalRows; // grid rows of a capital
};

const TypefaceCase typefaces[] = {
    {"lcdfont", BinaryData::lcdfont_ttf, BinaryData::lcdfont_ttfSize, 20.0f, 2.0f, 7},
    {"labelfont", BinaryData::labelfont_ttf, BinaryData::labelfont_ttfSize, 16.0f, 1.0f, 7},
    {"tinyfont", BinaryData::tinyfont_ttf, BinaryData::tinyfont_ttfSize, 8.0f, 1.0f, 5},
};

bool isWhole(float v)
{
    // The tolerance absorbs the float error from scaling outlines to the drawn height.
    return std::abs(v - std::round(v)) < 1.0e-3f;
}

juce::Font fontOf(const TypefaceCase& c)
{
    auto typeface = juce::Typeface::createSystemTypefaceFor(c.data, (size_t)c.size);
    return juce::Font(typeface).withHeight(c.height);
}
// Test names and failure messages show the resource's name.
static void PrintTo(const TypefaceCase& c, std::ostream* os)
{
    *os << c.name;
}
} // namespace

class PanelTypeface : public ::testing::TestWithParam<TypefaceCase>
{
};

TEST_P(PanelTypeface, LoadsAndDrawsEveryPrintableCharacter)
{
    const auto& c = GetParam();
    auto typeface = juce::Typeface::createSystemTypefaceFor(c.data, (size_t)c.size);
    ASSERT_NE(typeface, nullptr);
    const auto font = juce::Font(typeface).withHeight(c.height);
    // Codes 33 to 126 are printable ASCII without the space.
    for (juce::juce_wchar ch = 33; ch < 127; ++ch)
    {
        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText(font, juce::String::charToString(ch), 0.0f, 0.0f);
        ASSERT_EQ(glyphs.getNumGlyphs(), 1) << c.name << " '" << (char)ch << "'";
        juce::Path outline;
        glyphs.createPath(outline);
        EXPECT_FALSE(outline.isEmpty()) << c.name << " has no outline for '" << (char)ch << "'";
    }
    // The blank advances but draws nothing.
    juce::GlyphArrangement blank;
    blank.addLineOfText(font, "A A", 0.0f, 0.0f);
    EXPECT_GT(blank.getGlyph(2).getLeft(), blank.getGlyph(0).getRight());
}

TEST_P(PanelTypeface, GlyphsLandOnWholeDesignPixels)
{
    const auto& c = GetParam();
    const auto font = fontOf(c);
    EXPECT_FLOAT_EQ(font.getAscent() + font.getDescent(), c.height);
    EXPECT_TRUE(isWhole(font.getAscent())) << font.getAscent();
    for (const char* text : {"H", "#", "/", ".", "+", "-", "'", "%", ":", "M7B5", "1/16T", "C#-1"})
    {
        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText(font, text, 0.0f, 0.0f);
        for (int i = 0; i < glyphs.getNumGlyphs(); ++i)
        {
            const auto& g = glyphs.getGlyph(i);
            // Each edge divided by squarePx must be whole. For lcdfont an edge at 6 gives 3 and
            // passes, while one at 7 gives 3.5 and fails.
            EXPECT_TRUE(isWhole(g.getLeft() / c.squarePx) && isWhole(g.getRight() / c.squarePx))
                << c.name << " advance of '" << text << "' glyph " << i;
        }
        juce::Path ink;
        glyphs.createPath(ink);
        const auto box = ink.getBounds();
        EXPECT_TRUE(isWhole(box.getX() / c.squarePx) && isWhole(box.getY() / c.squarePx) &&
                    isWhole(box.getWidth() / c.squarePx) && isWhole(box.getHeight() / c.squarePx))
            << c.name << " '" << text << "' box " << box.toString();
    }
    juce::GlyphArrangement capital;
    capital.addLineOfText(font, "H", 0.0f, 0.0f);
    juce::Path ink;
    capital.createPath(ink);
    // Text laid out at y 0 puts the baseline at 0, so the ink of H must be exactly squarePx *
    // capitalRows tall and end there.
    EXPECT_FLOAT_EQ(ink.getBounds().getHeight(), c.squarePx * (float)c.capitalRows);
    EXPECT_FLOAT_EQ(ink.getBounds().getBottom(), 0.0f) << "capitals stand on the baseline";
}

// Each instance is named after its resource name.
INSTANTIATE_TEST_SUITE_P(Typefaces, PanelTypeface, ::testing::ValuesIn(typefaces),
                         [](const auto& row) { return std::string(row.param.name); });
