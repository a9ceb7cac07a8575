/*
 * Checks the PNG resources compiled into BinaryData against the panel layout. Each image's header
 * bytes are read directly for the signature, IHDR size, 8-bit depth and RGBA colour type, and the
 * image is then decoded to confirm its size. Sprite rectangles from PanelLayout must lie inside
 * their sheets and contain drawn pixels, and pressed keys must be fully opaque. The pressed panel
 * may differ from the base panel only inside the three preset buttons, and the base panel must be
 * opaque everywhere.
 */
#include "editor/PanelLayout.h"

#include <BinaryData.h>

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>

using namespace panel;

namespace
{
// Holds one resource with its expected width and height. The name labels the parameterised cases.
struct ImageCase
{
    const char* name;
    const char* data;
    int size;
    int width;
    int height;
};

// These sizes match what EditorShellTest expects of the editor's loaded images.
const ImageCase images[] = {
    {"base", BinaryData::base_png, BinaryData::base_pngSize, 800, 600},
    {"active", BinaryData::active_png, BinaryData::active_pngSize, 800, 600},
    {"ctrl", BinaryData::ctrl_png, BinaryData::ctrl_pngSize, 231, 53},
    {"keys", BinaryData::keys_png, BinaryData::keys_pngSize, 790, 200},
    {"mono_text", BinaryData::mono_text_png, BinaryData::mono_text_pngSize, 22, 7},
};

// PNG stores IHDR width and height as 4-byte big-endian values, so the bytes are shifted in from
// most significant to least.
uint32_t bigEndian(const unsigned char* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// Undecodable bytes come back as a null image, which each caller's isValid assertion catches
// before any pixel is read.
juce::Image decode(const char* data, int size)
{
    return juce::ImageFileFormat::loadFrom(data, (size_t)size);
}

// The rectangle must be non-empty and lie wholly within the image, so countPixels never reads
// outside it.
bool insideOf(const PanelRect& r, const juce::Image& image)
{
    return r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.right() <= image.getWidth() &&
           r.bottom() <= image.getHeight();
}

// With opaque set, only alpha 255 counts; otherwise any non-zero alpha counts. The rectangle is
// walked as half-open, up to but not including its right and bottom edges.
int countPixels(const juce::Image& image, const PanelRect& r, bool opaque)
{
    int count = 0;
    for (int y = r.y; y < r.bottom(); ++y)
        for (int x = r.x; x < r.right(); ++x)
        {
            const auto alpha = image.getPixelAt(x, y).getAlpha();
            count += opaque ? (alpha == 255) : (alpha > 0);
        }
    return count;
}

int area(const PanelRect& r)
{
    return r.w * r.h;
}
// Test names and failure messages show the resource's name.
static void PrintTo(const ImageCase& c, std::ostream* os)
{
    *os << c.name;
}
} // namespace

class PanelImage : public ::testing::TestWithParam<ImageCase>
{
};

TEST_P(PanelImage, IsAnEightBitRgbaPngOfItsSize)
{
    const auto& c = GetParam();
    // More than 33 bytes are needed: 8 for the signature, 4 for the chunk length, 4 for "IHDR", 13
    // of IHDR data and 4 of CRC. Width sits at offset 16, height at 20, bit depth at 24 and colour
    // type at 25.
    ASSERT_GT(c.size, 33);
    const auto* bytes = reinterpret_cast<const unsigned char*>(c.data);
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    EXPECT_EQ(std::memcmp(bytes, signature, 8), 0);
    EXPECT_EQ(std::memcmp(bytes + 12, "IHDR", 4), 0);
    EXPECT_EQ(bigEndian(bytes + 16), (uint32_t)c.width);
    EXPECT_EQ(bigEndian(bytes + 20), (uint32_t)c.height);
    EXPECT_EQ(bytes[24], 8) << "bit depth";
    EXPECT_EQ(bytes[25], 6) << "colour type RGBA";

    const auto image = decode(c.data, c.size);
    ASSERT_TRUE(image.isValid());
    EXPECT_EQ(image.getWidth(), c.width);
    EXPECT_EQ(image.getHeight(), c.height);
}

// The name generator labels each case by its resource name, such as base or keys.
INSTANTIATE_TEST_SUITE_P(Resources, PanelImage, ::testing::ValuesIn(images),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(PanelArtwork, ControlSpritesSitInsideTheSheetAndAreDrawn)
{
    const auto sheet = decode(BinaryData::ctrl_png, BinaryData::ctrl_pngSize);
    ASSERT_TRUE(sheet.isValid());
    const std::pair<const char*, PanelRect> sprites[] = {{"slider cap", sliderCapSprite},
                                                         {"switch knob", switchKnobSprite},
                                                         {"led", ledSprite},
                                                         {"pressed button", buttonPressedSprite},
                                                         {"marker", markerSprite}};
    for (const auto& [name, r] : sprites)
    {
        ASSERT_TRUE(insideOf(r, sheet)) << name;
        // Counting any non-zero alpha means a sprite that is all translucent passes, while a fully
        // transparent one fails.
        EXPECT_GT(countPixels(sheet, r, false), 0) << name << " is empty";
    }
    // The pressed face covers the face at rest completely, rounded corners aside.
    EXPECT_GE(countPixels(sheet, buttonPressedSprite, true), area(buttonPressedSprite) - 4);
}

TEST(PanelArtwork, PressedKeySpritesAreWholeKeys)
{
    const auto sheet = decode(BinaryData::keys_png, BinaryData::keys_pngSize);
    ASSERT_TRUE(sheet.isValid());
    // A pressed key replaces the key at rest, so every sprite must be fully opaque.
    for (int w = 0; w < numWhiteKeys; ++w)
    {
        const auto r = whiteKeySprite(w);
        ASSERT_TRUE(insideOf(r, sheet)) << "white key " << w;
        EXPECT_EQ(countPixels(sheet, r, true), area(r)) << "white key " << w;
    }
    // Each octave has five black keys, j 0 to 4.
    for (int o = 0; o < numOctaves; ++o)
        for (int j = 0; j < 5; ++j)
        {
            const auto r = blackKeySprite(o, j);
            ASSERT_TRUE(insideOf(r, sheet)) << "black key " << o << "/" << j;
            EXPECT_EQ(countPixels(sheet, r, true), area(r)) << "black key " << o << "/" << j;
        }
}

// Every pixel is compared. A differing pixel outside all three preset rectangles fails at once,
// and each rectangle must contain at least one differing pixel.
TEST(PanelArtwork, PressedPanelDiffersOnlyInThePresetButtons)
{
    const auto base = decode(BinaryData::base_png, BinaryData::base_pngSize);
    const auto active = decode(BinaryData::active_png, BinaryData::active_pngSize);
    ASSERT_TRUE(base.isValid() && active.isValid());
    const PanelRect buttons[3] = {presetPrevArea, presetNextArea, presetMenuArea};
    int changedInside[3] = {0, 0, 0};
    for (int y = 0; y < panelHeight; ++y)
        for (int x = 0; x < panelWidth; ++x)
        {
            const bool same = base.getPixelAt(x, y) == active.getPixelAt(x, y);
            int which = -1;
            // Where rectangles overlap, the last one that contains the pixel takes it.
            for (int i = 0; i < 3; ++i)
                if (buttons[i].contains(x, y))
                    which = i;
            if (which >= 0)
                changedInside[which] += same ? 0 : 1;
            else
                ASSERT_TRUE(same) << "pixel " << x << "," << y << " differs outside the preset buttons";
        }
    for (int i = 0; i < 3; ++i)
        EXPECT_GT(changedInside[i], 0) << "preset button " << i << " has no pressed look";
}

TEST(PanelArtwork, PanelIsOpaqueAndMonoLabelIsDrawn)
{
    const auto base = decode(BinaryData::base_png, BinaryData::base_pngSize);
    ASSERT_TRUE(base.isValid());
    // Every pixel of the base panel must have alpha 255, and the mono label needs at least one
    // drawn pixel.
    EXPECT_EQ(countPixels(base, {0, 0, panelWidth, panelHeight}, true), panelWidth * panelHeight);
    const auto label = decode(BinaryData::mono_text_png, BinaryData::mono_text_pngSize);
    ASSERT_TRUE(label.isValid());
    EXPECT_GT(countPixels(label, {0, 0, label.getWidth(), label.getHeight()}, false), 0);
}
