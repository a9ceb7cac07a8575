/*
 * Tests the editor's pixel-text drawing and its image cache. renderPixelText returns a text image
 * and a shadow image whose pixels are either the exact colour or clear. drawPixelText draws the
 * shadow one pixel down and right under the text and keeps each rendered pair in textImageCache
 * under a pixelTextKey. The fixture renders and draws through an EditorHarness onto a transparent
 * 200 by 100 canvas. inkBounds and pixelValues read the results back as a box of lit pixels and a
 * set of distinct stored values.
 */
#include "EditorHarness.h"

#include "editor/PixelText.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
// red is the text colour in every render, darkRed the default shadow, and blue a second shadow for
// the key test.
const juce::Colour white(0xffffffff), red(0xffff2b2b), darkRed(0xff3a0d0d), blue(0xff2040ff);

// The columns and rows that hold lit pixels: first column, last column + 1, first row, last row + 1.
juce::Rectangle<int> inkBounds(const juce::Image& image)
{
    int left = image.getWidth(), right = 0, top = image.getHeight(), bottom = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt(x, y).getAlpha() > 0)
            {
                left = juce::jmin(left, x);
                right = juce::jmax(right, x + 1);
                top = juce::jmin(top, y);
                bottom = juce::jmax(bottom, y + 1);
            }
    return right > 0 ? juce::Rectangle<int>(left, top, right - left, bottom - top) : juce::Rectangle<int>();
}

std::set<juce::uint32> pixelValues(const juce::Image& image)
{
    std::set<juce::uint32> values;
    // Each pixel's stored word goes into the set, so any value other than clear and the exact
    // colour, such as a blended edge, shows up as an extra member.
    const juce::Image::BitmapData bits(image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            values.insert(
                reinterpret_cast<const juce::PixelARGB*>(bits.getPixelPointer(x, y))->getNativeARGB());
    return values;
}
} // namespace

class PixelText : public ::testing::Test
{
protected:
    // The pair's first image is the text and its second the shadow; the font, size 16 and red are
    // fixed here, so only text, size, justification and shadow vary.
    PixelTextImages render(const juce::String& text, int width, int height, int justification,
                           juce::Colour shadow = darkRed)
    {
        return renderPixelText(h.ed().readoutFont, 16.0f, text, width, height, justification, red, shadow);
    }

    void draw(juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area, juce::Colour shadow,
              int yOffset = 0)
    {
        // 33 is juce::Justification::centredLeft; every draw in these tests uses it with the same
        // font, size and colour as render, so a render lines up pixel for pixel with what was
        // drawn.
        h.ed().drawPixelText(g, h.ed().readoutFont, 16.0f, text, area, 33, red, shadow, yOffset);
    }

    EditorHarness h;
    // The last argument clears the canvas to transparent, so any alpha above zero came from a
    // draw.
    juce::Image canvas{juce::Image::ARGB, 200, 100, true};
};

TEST(PixelTextKey, JoinsTheCallsArgumentsWithHashes)
{
    // Fields are text, font size, width, justification, colour in lowercase hex and y offset. A
    // whole size prints without a decimal, 2.5 keeps it, hex drops leading zeros, and trailing
    // spaces in the text are kept.
    EXPECT_EQ(pixelTextKey("C3", 16.0f, 82, 33, white, -1), "C3#16#82#33#ffffffff#-1");
    EXPECT_EQ(pixelTextKey("I IN D MINOR  ", 20.0f, 422, 36, juce::Colour(0x0a0b0c0d), 5),
              "I IN D MINOR  #20#422#36#a0b0c0d#5");
    EXPECT_EQ(pixelTextKey("x", 2.5f, 1, 36, red, 0), "x#2.5#1#36#ffff2b2b#0");
}

TEST_F(PixelText, EmptyTextDrawsNothingAndAddsNoEntry)
{
    juce::Graphics g(canvas);
    draw(g, "", {0, 0, 100, 22}, darkRed);
    // Empty text returns before rendering, so nothing is cached or drawn.
    EXPECT_TRUE(h.ed().textImageCache.empty());
    EXPECT_TRUE(inkBounds(canvas).isEmpty());
}

TEST_F(PixelText, PixelsAreEitherTheColourOrClear)
{
    const auto images = render("MIN 7 9", 120, 22, 33);
    EXPECT_EQ(images.first.getWidth(), 120);
    EXPECT_EQ(images.first.getHeight(), 22);
    // Exactly two values in each image means no blended edge pixels.
    EXPECT_EQ(pixelValues(images.first), (std::set<juce::uint32>{0u, red.getARGB()}));
    EXPECT_EQ(pixelValues(images.second), (std::set<juce::uint32>{0u, darkRed.getARGB()}));
    // The shadow image has the same shape as the text; the one-pixel offset is applied only when
    // drawing.
    EXPECT_EQ(inkBounds(images.first), inkBounds(images.second));

    // A text colour with partial alpha must keep that one alpha on every lit pixel instead of
    // producing a range.
    const auto faint = renderPixelText(h.ed().readoutFont, 16.0f, "C3 E3", 120, 22, 33,
                                       red.withAlpha((juce::uint8)0xb2), darkRed);
    std::set<int> alphas;
    for (int y = 0; y < 22; ++y)
        for (int x = 0; x < 120; ++x)
            alphas.insert(faint.first.getPixelAt(x, y).getAlpha());
    EXPECT_EQ(alphas, (std::set<int>{0, 0xb2}));
}

TEST_F(PixelText, LeftTextStartsTwoPixelsInCentredTextIsCentred)
{
    // 33 starts the ink at x = 2 for widths 60 and 90 alike.
    const auto left = inkBounds(render("H", 60, 22, 33).first);
    EXPECT_EQ(left.getX(), 2);
    EXPECT_EQ(inkBounds(render("H", 90, 22, 33).first), left) << "the start does not depend on the width";

    // 36 is juce::Justification::centred: the margins differ by at most one pixel, and widening
    // the area by 20 moves the ink right by 10.
    const auto centred = inkBounds(render("HH", 61, 22, 36).first);
    EXPECT_LE(std::abs(centred.getX() - (61 - centred.getRight())), 1);
    const auto wider = inkBounds(render("HH", 81, 22, 36).first);
    EXPECT_EQ(wider.getX(), centred.getX() + 10);

    EXPECT_LE(std::abs(left.getY() - (22 - left.getBottom())), 1) << "centred vertically";
}

TEST_F(PixelText, TransparentShadowDrawsOnlyTheText)
{
    // A fully transparent shadow renders an empty shadow image and draws nothing under the text.
    const auto images = render("SUS4", 60, 22, 36, juce::Colour(0x00000000));
    EXPECT_TRUE(inkBounds(images.second).isEmpty());
    EXPECT_FALSE(inkBounds(images.first).isEmpty());

    juce::Graphics g(canvas);
    draw(g, "SUS4", {10, 10, 60, 22}, juce::Colour(0x00000000));
    EXPECT_EQ(pixelValues(canvas), (std::set<juce::uint32>{0u, red.getARGB()}));
}

TEST_F(PixelText, TheShadowColourIsNotPartOfTheKey)
{
    juce::Graphics g(canvas);
    draw(g, "A", {0, 0, 40, 22}, darkRed);
    draw(g, "A", {100, 50, 40, 30}, blue);
    // The draws differ in position, height and shadow colour, yet share one cache entry.
    ASSERT_EQ(h.ed().textImageCache.size(), 1u) << "x, y and height are not part of the key either";

    std::set<juce::uint32> secondPlace;
    // x runs to 140 so the column holding the shadow's one-pixel right shift is included.
    for (int y = 50; y < 80; ++y)
        for (int x = 100; x < 141; ++x)
            secondPlace.insert(canvas.getPixelAt(x, y).getARGB());
    // The second draw reused the cached pair, so darkRed appears where blue was asked for.
    EXPECT_TRUE(secondPlace.count(darkRed.getARGB()));
    EXPECT_FALSE(secondPlace.count(blue.getARGB()));
}

TEST_F(PixelText, ShadowLiesOnePixelDownAndRightAtEveryOffset)
{
    for (const int yOffset : {0, -5, 5})
    {
        canvas.clear(canvas.getBounds());
        juce::Graphics g(canvas);
        draw(g, "G", {20, 30, 40, 22}, darkRed, yOffset);
        // This render shares the draw's font, size, width and justification, so its pixels map
        // onto the canvas at (20, 30 + yOffset).
        const auto images = render("G", 40, 22, 33);
        const auto ink = inkBounds(images.first);
        int textPixels = 0, shadowPixels = 0, wrong = 0;
        for (int y = 0; y < 22; ++y)
            for (int x = 0; x < 40; ++x)
            {
                // A lit text pixel must show red, and an unlit pixel whose up-left neighbour is
                // lit must show darkRed; other pixels are not checked.
                const auto shown = canvas.getPixelAt(20 + x, 30 + yOffset + y).getARGB();
                if (images.first.getPixelAt(x, y).getAlpha() > 0)
                    (shown == red.getARGB() ? textPixels : wrong)++;
                else if (x > 0 && y > 0 && images.first.getPixelAt(x - 1, y - 1).getAlpha() > 0)
                    (shown == darkRed.getARGB() ? shadowPixels : wrong)++;
            }
        EXPECT_GT(textPixels, 0) << yOffset;
        EXPECT_GT(shadowPixels, 0) << yOffset;
        EXPECT_EQ(wrong, 0) << yOffset;
        // The topmost ink on the canvas is text, since the shadow lies below it, and it moves with
        // yOffset.
        EXPECT_EQ(inkBounds(canvas).getY(), 30 + yOffset + ink.getY()) << yOffset;
    }
}

TEST_F(PixelText, CacheEmptiesOnlyAboveThreeHundredEntries)
{
    juce::Graphics g(canvas);
    // The strings "0" through "300" give 301 distinct keys.
    for (int i = 0; i < 301; ++i)
        draw(g, juce::String(i), {0, 0, 40, 22}, darkRed);
    EXPECT_EQ(h.ed().textImageCache.size(), 301u);
    draw(g, "300", {0, 0, 40, 22}, darkRed);
    EXPECT_EQ(h.ed().textImageCache.size(), 301u) << "a known text is a hit, not a new entry";
    // A new key when 301 entries are held empties the cache before adding, leaving only that key.
    draw(g, "one more", {0, 0, 40, 22}, darkRed);
    EXPECT_EQ(h.ed().textImageCache.size(), 1u);
    EXPECT_EQ(h.ed().textImageCache.count(pixelTextKey("one more", 16.0f, 40, 33, red, 0)), 1u);
}

TEST(PixelTextCacheRule, AddsUpToThreeHundredAndOneEntries)
{
    PixelTextCache cache;
    for (int i = 0; i < 300; ++i)
        addToPixelTextCache(cache, juce::String(i), {});
    EXPECT_EQ(cache.size(), 300u);
    addToPixelTextCache(cache, "300", {});
    EXPECT_EQ(cache.size(), 301u);
    addToPixelTextCache(cache, "301", {});
    EXPECT_EQ(cache.size(), 1u);
}
