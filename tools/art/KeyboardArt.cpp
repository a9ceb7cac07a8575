#include "tools/art/KeyboardArt.h"

#include "tools/art/Palette.h"

using namespace palette;
using namespace panel;

namespace
{
struct KeyColours
{
    juce::Colour face, light, shade, lip, edge;
};

const KeyColours ivoryKey{ivory, ivoryLight, ivoryShade, ivoryLip, ivoryEdge};
const KeyColours roseKey{rose, roseLight, roseShade, roseLip, roseEdge};
const KeyColours ebonyKey{ebony, ebonyLight, ebonyLight, ebonyLip, ebonyEdge};
const KeyColours garnetKey{garnet, garnetLight, garnetLight, garnetLip, ebonyEdge};

void drawWhiteKey(Canvas& c, int x, const KeyColours& k, bool pressed)
{
    const int y = keyboardY, w = whiteKeyWidth, h = whiteKeyHeight;
    // A key at rest shows ten rows of its front edge; pressed it sinks and shows five.
    const int lipTop = pressed ? h - 5 : h - 10;
    // A held key glows with the display red, so it reads at a glance on either octave colour.
    const auto face = pressed ? k.face.interpolatedWith(red, 0.3f) : k.face;
    c.fill(x, y, w, lipTop, face);
    c.vline(x, y, lipTop, pressed ? face : k.light);
    c.vline(x + w - 1, y, lipTop, k.shade);
    c.hline(x, y, w, k.shade);
    c.hline(x, y + 1, w, pressed ? k.shade : face.interpolatedWith(k.shade, 0.5f));
    if (pressed)
    {
        c.hline(x, y + 2, w, face.interpolatedWith(k.shade, 0.6f));
        c.hline(x, y + 3, w, face.interpolatedWith(k.shade, 0.3f));
    }
    c.hline(x, y + lipTop, w, pressed ? face.interpolatedWith(k.light, 0.5f) : k.light);
    c.fill(x, y + lipTop + 1, w, h - lipTop - 2, pressed ? face.interpolatedWith(k.shade, 0.5f) : k.lip);
    c.vline(x + w - 1, y + lipTop + 1, h - lipTop - 2, k.shade);
    c.hline(x, y + h - 1, w, k.edge);
}

void drawBlackKey(Canvas& c, int x, const KeyColours& k, bool pressed)
{
    const int y = keyboardY, w = blackKeyWidth;
    const int bottom = blackKeyHitBottom - keyboardY; // 50 rows, 449 to 498
    // The lower end from y 484 is what changes when the key goes down.
    const int lipTop = pressed ? bottom - 5 : bottom - 14;
    c.fill(x, y, w, bottom, k.face);
    c.vline(x, y, bottom, k.edge);
    c.vline(x + w - 1, y, bottom, k.edge);
    c.vline(x + 1, y, lipTop, k.light);
    c.vline(x + w - 2, y, lipTop, k.face.interpolatedWith(k.light, 0.5f));
    c.hline(x + 2, y + lipTop - 1, w - 4, k.light.interpolatedWith(k.face, 0.5f));
    if (pressed)
    {
        // The lower end of a held black key catches the red of the display.
        for (int r = 0; r < 10; ++r)
            c.hline(x + 2, y + lipTop - 10 + r, w - 4, k.face.interpolatedWith(red, 0.04f * (float)r));
    }
    c.fill(x + 1, y + lipTop, w - 2, bottom - lipTop - 1, pressed ? juce::Colour(0xff6e1a17) : k.lip);
    c.hline(x + 1, y + lipTop, w - 2, pressed ? juce::Colour(0xffa8302a) : k.light);
    c.hline(x, y + bottom - 1, w, k.edge);
}
} // namespace

void drawKeyboard(Canvas& c, bool whitesPressed, bool blacksPressed)
{
    c.fill(keyboardX, keyboardY, numWhiteKeys * whiteKeyPitch, whiteKeyHeight, chassisDeep);
    for (int w = 0; w < numWhiteKeys; ++w)
        drawWhiteKey(c, whiteKeyX(w), w < 7 ? roseKey : ivoryKey, whitesPressed);
    for (int o = 0; o < numOctaves; ++o)
        for (int j = 0; j < 5; ++j)
            drawBlackKey(c, blackKeyX(o, j), o == 0 ? garnetKey : ebonyKey, blacksPressed);
}

juce::Image makeKeySheet()
{
    // Whites pressed under black keys at rest: a pressed white key keeps the black keys
    // that overlap its rectangle. The black keys' pressed lower ends come from a second pass.
    Canvas whites(panelWidth, panelHeight), blacks(panelWidth, panelHeight);
    drawKeyboard(whites, true, false);
    drawKeyboard(blacks, true, true);

    Canvas sheet(keySheetWidth, keySheetHeight);
    for (int w = 0; w < numWhiteKeys; ++w)
    {
        const auto s = whiteKeySprite(w);
        sheet.copyFrom(whites.image(), {whiteKeyX(w), keyboardY, s.w, s.h}, s.x, s.y);
    }
    for (int o = 0; o < numOctaves; ++o)
        for (int j = 0; j < 5; ++j)
        {
            const auto s = blackKeySprite(o, j);
            sheet.copyFrom(blacks.image(), {blackKeyX(o, j), blackKeyPressedY, s.w, s.h}, s.x, s.y);
        }
    return sheet.image();
}

void drawStrumPlate(Canvas& c)
{
    const auto& p = plateArea;
    c.frame(p.x - 1, p.y - 1, p.w + 2, p.h + 2, chassisDeep);
    c.fill(p, plateSurface);
    // Fine ribs across the touch surface, and a line between every two painted zones.
    for (int y = p.y + 3; y < p.bottom() - 2; y += 3)
        c.hline(p.x, y, p.w, plateSurface.interpolatedWith(plateSurfaceLight, 0.45f));
    c.hline(p.x, p.y, p.w, plateSurfaceLight);
    c.hline(p.x, p.bottom() - 1, p.w, juce::Colour(0xff160908));
    for (int z = 1; z < numPlateZones; ++z)
    {
        const int x = p.x + plateZoneWidth * z;
        c.vline(x, p.y + 1, p.h - 2, plateZoneLine);
        c.vline(x - 1, p.y + 1, p.h - 2, juce::Colour(0xff180a09));
    }
    // The last columns beyond the twelfth painted zone are the plate's end cap.
    const int tail = p.x + plateZoneWidth * numPlateZones;
    c.fill(tail, p.y + 1, p.right() - tail, p.h - 2, juce::Colour(0xff1a0c0b));

    // The name band: note names of the zones are drawn on it from y 577.
    const int bandY = plateNamesY - 4, bandH = 19;
    c.fill(p.x, bandY, p.w, bandH, nameStrip);
    c.hline(p.x, bandY, p.w, nameStripLight);
    c.hline(p.x, bandY + bandH - 1, p.w, nameStripDark);
    for (int z = 1; z <= numPlateZones; ++z)
        c.vline(p.x + plateZoneWidth * z, bandY + 1, 3, nameStripDark);
}
