/*
 * Draws the panel's small controls as character pictures stamped in palette colours, plus one dot
 * drawn from a circle test. makeControlSheet puts each sprite on one transparent sheet at its
 * source rectangle from the panel layout. makeMonoLabel writes the mono button's label with the
 * same text routine the panel labels use.
 */
#include "tools/art/ControlArt.h"

#include "tools/art/Palette.h"

#include <cmath>

using namespace palette;

namespace
{
// One key serves the fader cap, the switch knob and the resting button face: outline, light, face,
// dark and deep shades, with 'g' for the grip grooves.
const std::map<char, juce::Colour> capKey{{'o', outline}, {'L', capLight}, {'F', capFace},
                                          {'D', capDark}, {'K', capDeep},  {'g', juce::Colour(0xff231f1c)}};
} // namespace

// The cap is 24 by 13 pixels: two raised halves split by the dark groove on row 6.
void drawFaderCap(Canvas& c, int x, int y)
{
    // Row 6 is the grip line the player aims at: drags hold the cap 6 pixels below its top.
    c.stamp(x, y,
            {".oooooooooooooooooooooo.", "oLLLLLLLLLLLLLLLLLLLLLLo", "oLFFFFFFFFFFFFFFFFFFFFDo",
             "oLFFFFFFFFFFFFFFFFFFFFDo", "oLFFFFFFFFFFFFFFFFFFFFDo", "oDDDDDDDDDDDDDDDDDDDDDDo",
             "oggggggggggggggggggggggo", "oLLLLLLLLLLLLLLLLLLLLLLo", "oLFFFFFFFFFFFFFFFFFFFFDo",
             "oLFFFFFFFFFFFFFFFFFFFFDo", "oDFFFFFFFFFFFFFFFFFFFFDo", "oDDDDDDDDDDDDDDDDDDDDDDo",
             ".oooooooooooooooooooooo."},
            capKey);
}

// The knob is 14 by 13 pixels, with grooves on rows 3, 6 and 9.
void drawSwitchKnob(Canvas& c, int x, int y)
{
    c.stamp(x, y,
            {".oooooooooooo.", "oLLLLLLLLLLLLo", "oLFFFFFFFFFFDo", "oggggggggggggo", "oLLLLLLLLLLLLo",
             "oLFFFFFFFFFFDo", "oggggggggggggo", "oLLLLLLLLLLLLo", "oLFFFFFFFFFFDo", "oggggggggggggo",
             "oLFFFFFFFFFFDo", "oDDDDDDDDDDDDo", ".oooooooooooo."},
            capKey);
}

// A lit LED, 7 by 7 pixels, with its highlight at the upper left.
void drawLed(Canvas& c, int x, int y)
{
    c.stamp(x, y, {"..rrr..", ".rRRRr.", "rRWhRRr", "rRhRRRr", "rRRRRRr", ".rRRRr.", "..rrr.."},
            {{'r', ledRim}, {'R', ledOn}, {'h', ledHot}, {'W', juce::Colour(0xffffe4dc)}});
}

void drawLedSocket(Canvas& c, int ledX, int ledY)
{
    // A 9 by 9 dark ring is stamped one pixel up and to the left, so it surrounds the 7 by 7 LED.
    c.stamp(ledX - 1, ledY - 1,
            {"..ooooo..", ".ooooooo.", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo",
             ".ooooooo.", "..ooooo.."},
            {{'o', outline}});
    c.stamp(ledX, ledY, {"..rrr..", ".rRRRr.", "rRhRRRr", "rRRRRRr", "rRRRRRr", ".rRRRr.", "..rrr.."},
            {{'r', juce::Colour(0xff2a0e0d)}, {'R', ledOff}, {'h', ledOffLight}});
    // Two light pixels fill the gaps at the ring's rounded lower right corner.
    c.pixel(ledX + 6, ledY + 7, plateLight);
    c.pixel(ledX + 7, ledY + 6, plateLight);
}

void drawButtonFace(Canvas& c, int x, int y)
{
    // The shadow is drawn first but lies outside the stamp, so the face does not cover it.
    c.vline(x + 18, y, 12, plateShade);
    c.hline(x, y + 11, 18, plateShade);
    c.stamp(x - 1, y - 1,
            {".ooooooooooooooooo.", "oLLLLLLLLLLLLLLLLLo", "oLFFFFFFFFFFFFFFFDo", "oLFFFFFFFFFFFFFFFDo",
             "oLFFFFFFFFFFFFFFFDo", "oLFFFFFFFFFFFFFFFDo", "oLFFFFFFFFFFFFFFFDo", "oLFFFFFFFFFFFFFFFDo",
             "oDDDDDDDDDDDDDDDDDo", "oKKKKKKKKKKKKKKKKKo", "oKKKKKKKKKKKKKKKKKo", ".ooooooooooooooooo."},
            capKey);
}

void drawButtonPressed(Canvas& c, int left, int top)
{
    // Pushed in: the face drops below its rim, shaded from the top, with no front lip.
    const std::map<char, juce::Colour> key{{'o', outline},
                                           {'K', capDeep},
                                           {'D', capDark},
                                           {'F', juce::Colour(0xffa69d90)},
                                           {'L', juce::Colour(0xffb4ab9e)}};
    // The same 19 by 12 size as the resting face, which is stamped from (x-1, y-1).
    c.stamp(left, top,
            {".ooooooooooooooooo.", "oKKKKKKKKKKKKKKKKKo", "oKKKKKKKKKKKKKKKKKo", "oKDDDDDDDDDDDDDDDDo",
             "oKDFFFFFFFFFFFFFFFo", "oKDFFFFFFFFFFFFFFFo", "oKDFFFFFFFFFFFFFFFo", "oKDFFFFFFFFFFFFFFFo",
             "oKDFFFFFFFFFFFFFFFo", "oKDFFFFFFFFFFFFFFLo", "oKLLLLLLLLLLLLLLLLo", ".ooooooooooooooooo."},
            key);
}

void drawMarker(Canvas& c, int x, int y)
{
    // A lit red dot with a dark rim and a glint at its upper left.
    for (int row = 0; row < 13; ++row)
        for (int col = 0; col < 13; ++col)
        {
            // Uses the squared distance from the centre (6, 6): up to 16 is lit, up to 28 is rim,
            // up to 40 is outline, and anything beyond is left clear. At dx 5, dy 0, d2 is 25, so
            // that pixel is rim; at dx 6 it is 36, so it is outline.
            const int dx = col - 6, dy = row - 6;
            const int d2 = dx * dx + dy * dy;
            if (d2 > 40)
                continue;
            juce::Colour colour = outline;
            if (d2 <= 16)
                colour = ledOn;
            else if (d2 <= 28)
                colour = ledRim;
            // Three pixels at the upper left override the rings as the glint.
            if ((dx == -2 && dy == -2) || (dx == -1 && dy == -2) || (dx == -2 && dy == -1))
                colour = juce::Colour(0xffffd0c4);
            c.pixel(x + col, y + row, colour);
        }
}

juce::Image makeControlSheet()
{
    // The sheet starts transparent, so everything between the sprites stays clear.
    Canvas sheet(panel::controlSheetWidth, panel::controlSheetHeight);
    drawButtonPressed(sheet, panel::buttonPressedSprite.x, panel::buttonPressedSprite.y);
    drawLed(sheet, panel::ledSprite.x, panel::ledSprite.y);
    drawFaderCap(sheet, panel::sliderCapSprite.x, panel::sliderCapSprite.y);
    drawSwitchKnob(sheet, panel::switchKnobSprite.x, panel::switchKnobSprite.y);
    drawMarker(sheet, panel::markerSprite.x, panel::markerSprite.y);
    return sheet.image();
}

juce::Image makeMonoLabel(const ArtFonts& fonts)
{
    // Drawn like every other button label: capitals on rows 1 to 5, shadow one pixel lower.
    Canvas image(panel::monoLabelWidth, panel::monoLabelHeight);
    // Centred on x 11 of the 22-pixel image, with baseline 6.
    drawTextAt(image.graphics(), fonts.tiny, 8.0f, "MONO", panel::monoLabelWidth / 2, 6, true, label,
               labelShadow);
    return image.image();
}
