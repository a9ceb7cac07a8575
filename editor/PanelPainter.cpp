/*
 * Paints the panel from two inputs: a PanelValues reading of the instrument taken by
 * readPanelValues, and the editor's PanelShownState. paintPanel draws the background picture and
 * then, in order, the control sprites, the key and scale displays, the keyboard with its markers
 * and legends, the strum plate with the preset-button looks, and the text lines, so each layer
 * sits on the ones before it. The helpers place sprites 1:1 from the layout tables and clamp
 * indices into the name tables. The overload taking a PanelSource reads the values first and then
 * uses the same object to draw the text.
 */
#include "editor/PanelPainter.h"

#include "editor/ButtonKinds.h"
#include "editor/PanelLayout.h"

#include <cmath>
#include <cstring>

using namespace panel;

namespace
{
// The panel's red as opaque ARGB; red() below gives it any chosen alpha.
constexpr juce::uint32 panelRed = 0xffff2b2b;
constexpr juce::uint32 readoutShadow = 0xff3a0d0d;
constexpr juce::uint32 plateNameShadow = 0xff5a0a0a;
constexpr juce::uint32 clear = 0x00000000;

juce::Colour red(juce::uint8 alpha = 0xff)
{
    return juce::Colour(panelRed).withAlpha(alpha);
}

juce::Rectangle<int> rectOf(const PanelRect& r)
{
    return {r.x, r.y, r.w, r.h};
}

// Draws a source rectangle of a picture 1:1 with its top left at (x, y).
void drawSprite(juce::Graphics& g, const juce::Image& image, int x, int y, const PanelRect& source)
{
    // A picture that is not valid draws nothing, so the background shows through where its sprites
    // would be.
    if (image.isValid())
        g.drawImage(image, x, y, source.w, source.h, source.x, source.y, source.w, source.h);
}

bool is(const char* a, const char* b)
{
    return std::strcmp(a, b) == 0;
}

// A name from one of the name tables, the index kept inside the table.
const char* nameAt(const char* const* table, int count, int index)
{
    // An index out of range goes to the nearest end: nameAt(noteNames, 12, 14) gives
    // noteNames[11].
    return table[juce::jlimit(0, count - 1, index)];
}

// Set and minor light from editor state and the scale, transpose lights only while pressed, and
// on/off rows light above 0.5. All other rows light when their shared parameter equals their own
// value, so exactly one range row is lit for a range of 0, 1 or 2.
bool buttonIsLit(int row, const PanelShownState& shown, const PanelValues& values)
{
    const auto& b = buttonLayout[row];
    if (is(b.paramId, "__set"))
        return shown.keySetMode;
    if (is(b.paramId, "__min"))
        return (int)values.keyScale == 1;
    if (is(b.paramId, "transpose"))
        return row == shown.pressedButton;
    if (isOnOffButtonId(b.paramId))
        return values.buttons[row] > 0.5f;
    // The value is truncated before the compare, so 1.7 counts as 1.
    return (int)values.buttons[row] == b.value;
}

void paintControls(juce::Graphics& g, const PanelImages& images, const PanelShownState& shown,
                   const PanelValues& values)
{
    for (int i = 0; i < numSliderRows; ++i)
    {
        const auto& row = sliderLayout[i];
        // The cap's top is at row.y at 1.0 and 93 pixels lower at 0.0; at 0.5 the offset 46.5
        // rounds away from zero to 47, giving y 166 in the upper strip.
        drawSprite(g, images.controls, row.x,
                   row.y + (int)std::round((1.0f - values.faders[i]) * (float)sliderTravel), sliderCapSprite);
    }
    for (int i = 0; i < numSwitchRows; ++i)
    {
        const auto& row = switchLayout[i];
        drawSprite(g, images.controls, row.x, (int)values.switches[i] != 0 ? row.yBottom : row.yTop,
                   switchKnobSprite);
    }

    // The background has no face for the mono button: the one above it is copied down.
    drawSprite(g, images.panel, monoFaceSource.x, monoFaceCopyY, monoFaceSource);
    drawSprite(g, images.panel, monoSocketSource.x, monoSocketCopyY, monoSocketSource);
    // The label is centred on its x and stands on its bottom line, whatever its size.
    if (images.monoLabel.isValid())
        g.drawImageAt(images.monoLabel, monoLabelCentreX - images.monoLabel.getWidth() / 2,
                      monoLabelBottom - images.monoLabel.getHeight());

    for (int k = 0; k < numButtonRows; ++k)
    {
        const auto& row = buttonLayout[k];
        // Rows with ledX -1 never draw an LED, and the pressed look sits one pixel up and to the
        // left of the held button's corner.
        if (row.ledX >= 0 && buttonIsLit(k, shown, values))
            drawSprite(g, images.controls, row.ledX, row.ledY, ledSprite);
        if (k == shown.pressedButton)
            drawSprite(g, images.controls, row.x - 1, row.y - 1, buttonPressedSprite);
    }
}

void paintKeyDisplays(juce::Graphics& g, const PanelFonts& fonts, const PanelValues& values,
                      PanelTextRenderer& text)
{
    const auto white = juce::Colour(0xffffffff), shadow = juce::Colour(0xff2a2a2a);
    // Text starts 4 pixels in from the display's left edge, and the width never drops below 0.
    const auto inset = [](const PanelRect& r)
    { return juce::Rectangle<int>(r.x + 4, r.y, juce::jmax(0, r.w - 4), r.h); };
    text.drawText(g, fonts.readout, 16.0f, nameAt(noteNames, 12, (int)values.keyRoot), inset(rootDisplayArea),
                  33, white, shadow, -1);
    text.drawText(g, fonts.readout, 16.0f, nameAt(scaleNames, 9, (int)values.keyScale),
                  inset(scaleDisplayArea), 33, white, shadow, -1);
}

// The keys drawn pressed, numbered as the layout numbers them.
struct PressedKeys
{
    bool white[numWhiteKeys] = {};
    bool black[numBlackKeys] = {};

    // White keys count 7 per octave and black keys 5, so F# (semitone 6) in octave 2 is black[5 *
    // 2 + 2] = black[12].
    void press(int octave, int semitone)
    {
        if (whiteKeyIndex[semitone] >= 0)
            white[7 * octave + whiteKeyIndex[semitone]] = true;
        else
            black[5 * octave + blackKeyIndex[semitone]] = true;
    }
};

bool anyVoiceSounding(const PanelValues& values)
{
    for (const int32_t note : values.voiceNotes)
        if (note >= 0)
            return true;
    return false;
}

// The marker's place on the key of semitone s in octave o, as on the modifier keys.
void drawMarker(juce::Graphics& g, const PanelImages& images, int octave, int semitone)
{
    if (whiteKeyIndex[semitone] >= 0)
        drawSprite(g, images.controls, 15 + octaveWidth * octave + whiteKeyPitch * whiteKeyIndex[semitone],
                   505, markerSprite);
    else
        drawSprite(g, images.controls, 13 + octaveWidth * octave + blackKeyOffsets[blackKeyIndex[semitone]],
                   457, markerSprite);
}

void paintKeyboard(juce::Graphics& g, const PanelImages& images, const PanelFonts& fonts,
                   const PanelShownState& shown, const PanelValues& values, PanelTextRenderer& text)
{
    // modBase is the note on the first key of the first playing octave: for mod_oct 1 it is 60, so
    // voice note 64 lies 4 above it and lights white key 7 * 1 + 2 = 9.
    const int modBase = ((int)values.modOct + 4) * 12;
    uint32_t shownMask = values.modifierMask;
    // With plate hold on, the modifiers latched for the last chord root are shown as held as well.
    if (values.plateHold > 0.5f)
        shownMask |= values.lastRootLatchMask;

    PressedKeys pressed;
    // Bits 0 to 11 of the mask press the modifier keys of octave 0.
    for (int s = 0; s < 12; ++s)
        if ((shownMask >> s) & 1u)
            pressed.press(0, s);
    for (const int32_t note : values.voiceNotes)
    {
        // Notes below modBase, or 36 or more above it, have no key and are skipped.
        if (note >= 0 && note - modBase >= 0 && note - modBase < 36)
            pressed.press((note - modBase) / 12 + 1, (note - modBase) % 12);
    }
    // The key under the mouse shows pressed even when no voice sounds it.
    if (shown.heldKey >= 0)
        (shown.heldKeyIsBlack ? pressed.black : pressed.white)[shown.heldKey] = true;

    for (int w = 0; w < numWhiteKeys; ++w)
        if (pressed.white[w])
            drawSprite(g, images.keys, whiteKeyX(w), keyboardY, whiteKeySprite(w));
    bool modifierWhitePressed = false;
    for (int w = 0; w < 7; ++w)
        modifierWhitePressed = modifierWhitePressed || pressed.white[w];
    for (int o = 0; o < numOctaves; ++o)
        for (int j = 0; j < 5; ++j)
        {
            const int bx = blackKeyX(o, j);
            // In the modifier octave, a pressed white-key sprite covers the black keys beside it.
            // So when any of its seven white keys is pressed, the upper 46 pixels of all five
            // black keys are copied back from the background before any pressed black key is
            // drawn.
            if (o == 0 && modifierWhitePressed)
                drawSprite(g, images.panel, bx, keyboardY,
                           {bx, keyboardY, blackKeyWidth, blackKeyRestoreHeight});
            if (pressed.black[5 * o + j])
                drawSprite(g, images.keys, bx, blackKeyPressedY, blackKeySprite(o, j));
        }

    // Markers go on after every key, so no key sprite hides them.
    for (int s = 0; s < 12; ++s)
        if ((shownMask >> s) & 1u)
            drawMarker(g, images, 0, s);

    // Each key of octave 0 carries its modifier name: white legends at y 520 under white key i,
    // black ones at y 471 on the black keys.
    for (int i = 0; i < 7; ++i)
        text.drawText(g, fonts.legend, 8.0f, modifierNames[whiteKeySemitones[i]], {9 + 28 * i, 520, 25, 12},
                      36, juce::Colour(0xff262626), juce::Colour(clear), 0);
    for (int j = 0; j < 5; ++j)
        text.drawText(g, fonts.legend, 8.0f, modifierNames[blackKeySemitones[j]],
                      {7 + blackKeyOffsets[j], 471, 24, 11}, 36, juce::Colour(0xffffffff),
                      juce::Colour(0xff141414), 0);

    // The chord-root marker shows only while some voice sounds and only when the root falls within
    // the three playing octaves, measured from the same modBase as the voices.
    if (anyVoiceSounding(values) && shown.chordRootNote >= 0)
    {
        const int k = shown.chordRootNote - modBase;
        if (k >= 0 && k < 36)
            drawMarker(g, images, k / 12 + 1, k % 12);
    }
}

void paintPlate(juce::Graphics& g, const PanelImages& images, const PanelFonts& fonts,
                const PanelShownState& shown, PanelTextRenderer& text)
{
    g.setOpacity(1.0f);
    // The touched zone is tinted with the panel red at alpha 0x8c; at 584 / 12 each zone is 48
    // pixels wide, which leaves the plate's last 8 pixels outside every zone.
    if (shown.plateTouched && shown.plateZone >= 0)
    {
        g.setColour(red(0x8c));
        g.fillRect(plateArea.x + plateZoneWidth * shown.plateZone, plateArea.y, plateZoneWidth, plateArea.h);
    }

    const PanelRect presetAreas[3] = {presetPrevArea, presetNextArea, presetMenuArea};
    for (int i = 0; i < 3; ++i)
        if (isFlashShown(shown.presetButtonFlash[i]) && images.active.isValid())
        {
            const auto& r = presetAreas[i];
            g.drawImage(images.active, r.x, r.y, r.w, r.h, r.x, r.y, r.w, r.h);
        }

    // A clamped note gives an octave of -2 to 8, never -99, so the first zone always gets its
    // octave label.
    int lastOctave = -99;
    for (int r = 0; r < numPlateZones; ++r)
    {
        const int n = juce::jlimit(0, 127, shown.plateNotes[r]);
        const int zoneX = plateArea.x + plateZoneWidth * r;
        text.drawText(g, fonts.legend, 8.0f, noteNames[n % 12], {zoneX, plateNamesY, 48, 14}, 36,
                      juce::Colour(0xffffffff), juce::Colour(plateNameShadow), -5);
        // With the default plate notes 48 to 67, zone 0 is labelled C2 and zone 7 (note 60) C3;
        // the other zones show only their note name.
        const int octave = n / 12 - 2;
        if (octave != lastOctave)
        {
            text.drawText(g, fonts.legend, 8.0f, "C" + juce::String(octave), {zoneX + 2, plateNamesY, 18, 14},
                          33, juce::Colour(0xffffd9d9), juce::Colour(plateNameShadow), -5);
            lastOctave = octave;
        }
    }
}

void paintTexts(juce::Graphics& g, const PanelFonts& fonts, const PanelShownState& shown,
                PanelTextRenderer& text)
{
    g.setOpacity(1.0f);
    text.drawText(g, fonts.display, 20.0f, titleLineText(shown).toUpperCase(), rectOf(titleArea), 36, red(),
                  juce::Colour(readoutShadow), 5);

    const auto shadow = juce::Colour(readoutShadow);
    const int y = readoutArea.y, h = readoutArea.h;
    // The readout has three columns at x offsets 0, 95 and 350, with widths 90, 250 and 230, each
    // drawn fainter than the one before.
    text.drawText(g, fonts.readout, 16.0f, shown.chordNameText, {readoutArea.x, y, 90, h}, 36, red(), shadow,
                  0);
    text.drawText(g, fonts.readout, 16.0f, shown.chordNotesText, {readoutArea.x + 95, y, 250, h}, 33,
                  red(0xd9), shadow, 0);
    text.drawText(g, fonts.readout, 16.0f, shown.chordInfoText, {readoutArea.x + 350, y, 230, h}, 33,
                  red(0xb2), shadow, 0);

    // The version box is the last thing painted, so it covers whatever lies under its rectangle.
    if (shown.displayHovered)
    {
        const auto box = rectOf(versionBoxArea);
        g.setColour(juce::Colour(0xff0e0e10));
        g.fillRect(box);
        g.setColour(red());
        g.drawRect(box, 1);
        text.drawText(g, fonts.readout, 16.0f, versionLine, rectOf(versionTextArea), 36, red(),
                      juce::Colour(clear), 0);
    }
}
} // namespace

PanelValues readPanelValues(const PanelValueSource& source)
{
    PanelValues values;
    for (int i = 0; i < numSliderRows; ++i)
        values.faders[i] = source.normalisedValue(sliderLayout[i].paramId);
    for (int i = 0; i < numSwitchRows; ++i)
        values.switches[i] = source.rawValue(switchLayout[i].paramId);
    for (int i = 0; i < numButtonRows; ++i)
        values.buttons[i] = source.rawValue(buttonLayout[i].paramId);
    values.keyRoot = source.rawValue("key_root");
    values.keyScale = source.rawValue("key_scale");
    values.modOct = source.rawValue("mod_oct");
    values.plateHold = source.rawValue("plate_hold");
    values.modifierMask = source.modifierMask();
    // The latch mask is asked for the last root's pitch class, taken modulo 12.
    values.lastRootLatchMask = source.latchMask(source.lastRootPitchClass() % 12);
    // Six voices are read, and the keyboard painter treats a negative note as a silent voice.
    for (int v = 0; v < 6; ++v)
        values.voiceNotes[v] = source.voiceNote(v);
    return values;
}

const juce::String& titleLineText(const PanelShownState& shown)
{
    return shown.messageCountdown > 0 ? shown.messageText : shown.currentPresetName;
}

void paintPanel(juce::Graphics& g, const PanelImages& images, const PanelFonts& fonts,
                const PanelShownState& shown, PanelSource& source)
{
    paintPanel(g, images, fonts, shown, readPanelValues(source), source);
}

void paintPanel(juce::Graphics& g, const PanelImages& images, const PanelFonts& fonts,
                const PanelShownState& shown, const PanelValues& values, PanelTextRenderer& text)
{
    g.setImageResamplingQuality(juce::Graphics::lowResamplingQuality);
    // Without a valid background, the layers are drawn over whatever the context already holds.
    if (images.panel.isValid())
        g.drawImageAt(images.panel, 0, 0);
    // The order matters, since each call paints over the ones before it.
    paintControls(g, images, shown, values);
    paintKeyDisplays(g, fonts, values, text);
    paintKeyboard(g, images, fonts, shown, values, text);
    paintPlate(g, images, fonts, shown, text);
    paintTexts(g, fonts, shown, text);
}
