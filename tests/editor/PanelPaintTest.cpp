/*
 * Paints the editor through EditorHarness snapshots and checks the pixels where each control
 * should appear. This covers fader caps at heights derived from their values, switch knobs, LEDs,
 * pressed faces, keys and markers, the plate highlight and the hover box. The fixture's helpers
 * wrap spriteShowsAt, which asks whether a rectangle of one of the editor's sprite sheets appears
 * at a given panel position. regionsEqual confirms that everything outside a change is untouched,
 * and the text tests instead read the editor's textImageCache to see which strings a paint
 * produced.
 */
#include "EditorHarness.h"

#include "editor/PanelLayout.h"

#include <gtest/gtest.h>

#include <limits>

using namespace panel;

namespace
{
juce::Rectangle<int> rectOf(const PanelRect& r)
{
    return {r.x, r.y, r.w, r.h};
}

// Compares the two images pixel by pixel over the area and stops at the first difference.
bool regionsEqual(const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (a.getPixelAt(x, y) != b.getPixelAt(x, y))
                return false;
    return true;
}
} // namespace

class PanelPaint : public ::testing::Test
{
protected:
    bool capAt(const juce::Image& shot, int row, int y)
    {
        return spriteShowsAt(shot, sliderLayout[row].x, y, h.ed().controlSprites, rectOf(sliderCapSprite));
    }

    bool ledLit(const juce::Image& shot, int row)
    {
        const auto& b = buttonLayout[row];
        return spriteShowsAt(shot, b.ledX, b.ledY, h.ed().controlSprites, rectOf(ledSprite));
    }

    // Only a 9-row strip of the key's sprite, starting 47 rows below its top, is compared, placed
    // at panel y 496.
    bool whiteKeyPressed(const juce::Image& shot, int w)
    {
        // The band below the black keys and above the markers and legends.
        const auto sprite = whiteKeySprite(w);
        return spriteShowsAt(shot, whiteKeyX(w), 496, h.ed().keyboardSprites,
                             {sprite.x, sprite.y + 47, sprite.w, 9});
    }

    bool markerAt(const juce::Image& shot, int x, int y)
    {
        return spriteShowsAt(shot, x, y, h.ed().controlSprites, rectOf(markerSprite));
    }

    // gtest builds a new fixture for each test, so parameter and editor changes never carry over
    // from one test to the next.
    EditorHarness h;
};

TEST_F(PanelPaint, FaderCapsSitAtTheirValues)
{
    struct Case
    {
        const char* id;
        int row;
        float value;
        int capY;
    };
    // The cap travels 93 pixels, from y 119 at 127 down to y 212 at 0. At 90 it sits (127 - 90) /
    // 127 * 93 = 27.09 pixels down, which rounds to 27 and gives y 146.
    const Case cases[] = {
        {"vcf_freq", 7, 90.0f, 146},    // the default, 27.09 pixels down
        {"vcf_freq", 7, 127.0f, 119},   // the top
        {"vcf_freq", 7, 0.0f, 212},     // 93 pixels down
        {"invert", 19, 0.0f, 280 + 47}, // normalised 0.5: 46.5 rounds away from zero
    };
    for (const auto& c : cases)
    {
        h.set(c.id, c.value);
        const auto shot = h.snapshot();
        EXPECT_TRUE(capAt(shot, c.row, c.capY)) << c.id << " " << c.value;
        // The cap must also be absent at the far end of the travel: at 212 when it is expected at
        // the top, otherwise at 119.
        EXPECT_FALSE(capAt(shot, c.row, c.capY == 119 ? 212 : 119)) << c.id << " " << c.value;
    }
}

TEST_F(PanelPaint, SwitchKnobsFollowTheirValues)
{
    const auto& pwmSource = switchLayout[0];
    EXPECT_TRUE(spriteShowsAt(h.snapshot(), pwmSource.x, pwmSource.yBottom, h.ed().controlSprites,
                              rectOf(switchKnobSprite)))
        << "pwm_src starts at MAN";
    h.set("pwm_src", 0);
    EXPECT_TRUE(spriteShowsAt(h.snapshot(), pwmSource.x, pwmSource.yTop, h.ed().controlSprites,
                              rectOf(switchKnobSprite)));
}

// A host's NaN moves nothing on the panel: every fader, switch and light shows the value the
// instrument plays, the last finite one.
TEST_F(PanelPaint, AValueThatIsNoNumberShowsAsTheLastFiniteOne)
{
    // Both values are moved off their starting values first, so a NaN that snapped back to a
    // default would show up as a difference.
    h.set("master", 33.0f);
    h.set("chorus", 2.0f);
    const auto before = h.snapshot();
    // setValueNotifyingHost is the path a host takes, and here it feeds NaN to faders, a switch
    // and lights alike.
    for (const char* id : {"master", "pwm_src", "chorus", "key_on", "spread"})
        h.proc().parameters.getParameter(id)->setValueNotifyingHost(std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(regionsEqual(h.snapshot(), before, before.getBounds()));
}

TEST_F(PanelPaint, LedsShowTheDefaultChoices)
{
    auto shot = h.snapshot();
    EXPECT_FALSE(ledLit(shot, 0));
    EXPECT_TRUE(ledLit(shot, 1)) << "range 8' by default";
    EXPECT_FALSE(ledLit(shot, 2));
    EXPECT_TRUE(ledLit(shot, 4)) << "saw on";
    EXPECT_FALSE(ledLit(shot, 3)) << "pulse off";
    EXPECT_TRUE(ledLit(shot, 5)) << "key mode on";
    EXPECT_TRUE(ledLit(shot, 9)) << "minor while the scale is MINOR";
    EXPECT_FALSE(ledLit(shot, 8)) << "not in key-set mode";
    EXPECT_TRUE(ledLit(shot, 20)) << "chorus I";

    // Changing the chorus choice, the scale and key-set mode must move each of the four affected
    // LEDs, not only light new ones.
    h.set("chorus", 0);
    h.set("key_scale", 2);
    h.ed().keySetMode = true;
    shot = h.snapshot();
    EXPECT_TRUE(ledLit(shot, 19));
    EXPECT_FALSE(ledLit(shot, 20));
    EXPECT_FALSE(ledLit(shot, 9));
    EXPECT_TRUE(ledLit(shot, 8));
}

TEST_F(PanelPaint, APressedButtonShowsItsPressedFace)
{
    h.ed().pressedButton = 7;
    const auto& b = buttonLayout[7];
    // The pressed sprite is drawn one pixel up and to the left of the button's origin.
    EXPECT_TRUE(
        spriteShowsAt(h.snapshot(), b.x - 1, b.y - 1, h.ed().controlSprites, rectOf(buttonPressedSprite)));
}

TEST_F(PanelPaint, SoundingVoicesPressTheirKeys)
{
    const auto idle = h.snapshot();
    h.proc().voiceNotes[0] = 60; // the first key of the first playing octave at "mod_oct" C2
    h.proc().voiceNotes[1] = 59; // below the playing octaves: nothing
    h.proc().voiceNotes[2] = 96; // above them: nothing
    const auto playing = h.snapshot();
    EXPECT_TRUE(whiteKeyPressed(playing, 7));
    // Together with the region from key 8 to x 800, this covers the keyboard's height on both
    // sides of key 7, so no other key may have changed.
    const juce::Rectangle<int> others(9, keyboardY, whiteKeyX(7) - 9, 91);
    EXPECT_TRUE(regionsEqual(idle, playing, others));
    EXPECT_TRUE(regionsEqual(idle, playing, {whiteKeyX(8), keyboardY, 800 - whiteKeyX(8), 91}));

    h.set("mod_oct", 2); // the playing octaves now start at 72
    EXPECT_FALSE(whiteKeyPressed(h.snapshot(), 7));
}

TEST_F(PanelPaint, TheChordRootIsMarkedOnlyWhileAVoiceSounds)
{
    h.ed().chordRootNote = 64; // E of the first playing octave: white key index 2
    // The marker x is 211 plus 28 per white key. With no voice sounding, the chord root stays
    // unmarked even though chordRootNote is set.
    EXPECT_FALSE(markerAt(h.snapshot(), 211 + 28 * 2, 505));
    h.proc().voiceNotes[3] = 67;
    EXPECT_TRUE(markerAt(h.snapshot(), 211 + 28 * 2, 505));
}

TEST_F(PanelPaint, LatchedModifiersShowOnlyWithHoldOn)
{
    h.proc().lastRootPitchClass = 14; // read modulo 12: the latches of D
    h.proc().latchMasks[2] = 1u << 7; // MIN, on white key 4 of the modifier octave
    h.proc().modifierMask = 1u << 1;  // 6, on black key 0
    auto shot = h.snapshot();
    // With plate_hold off, the latched MIN shows no marker while the held 6 still does. Turning
    // hold on adds the latched marker and presses its key.
    EXPECT_FALSE(markerAt(shot, 15 + 28 * 4, 505));
    EXPECT_TRUE(markerAt(shot, 13 + blackKeyOffsets[0], 457));

    h.set("plate_hold", 1);
    shot = h.snapshot();
    EXPECT_TRUE(markerAt(shot, 15 + 28 * 4, 505));
    EXPECT_TRUE(whiteKeyPressed(shot, 4));
    EXPECT_TRUE(markerAt(shot, 13 + blackKeyOffsets[0], 457));
}

TEST_F(PanelPaint, TheTouchedPlateZoneIsHighlighted)
{
    const auto untouched = h.snapshot();
    h.ed().plateTouched = true;
    h.ed().plateZone = 3;
    const auto touched = h.snapshot();
    const int zoneX = plateArea.x + 48 * 3;
    // The highlight must equal the untouched pixel overlaid with this colour, allowing 1 per
    // channel for rounding. The next zone and the pixel just left of the zone must stay unchanged.
    const auto expected = untouched.getPixelAt(zoneX + 10, 550).overlaidWith(juce::Colour(0x8cff2b2b));
    const auto shown = touched.getPixelAt(zoneX + 10, 550);
    EXPECT_NEAR(shown.getRed(), expected.getRed(), 1);
    EXPECT_NEAR(shown.getGreen(), expected.getGreen(), 1);
    EXPECT_NEAR(shown.getBlue(), expected.getBlue(), 1);
    EXPECT_NE(shown, untouched.getPixelAt(zoneX + 10, 550));
    EXPECT_EQ(touched.getPixelAt(zoneX + 48 + 10, 550), untouched.getPixelAt(zoneX + 48 + 10, 550));
    EXPECT_EQ(touched.getPixelAt(zoneX - 1, 550), untouched.getPixelAt(zoneX - 1, 550));
}

TEST_F(PanelPaint, TheVersionBoxShowsWhileTheDisplayIsHovered)
{
    const auto plain = h.snapshot();
    h.ed().displayHovered = true;
    const auto hovered = h.snapshot();
    // Two exact colours are checked near the box's corner, and then the whole box must differ from
    // the unhovered paint.
    EXPECT_EQ(hovered.getPixelAt(20, 56).getARGB(), 0xffff2b2bu);
    EXPECT_EQ(hovered.getPixelAt(22, 58).getARGB(), 0xff0e0e10u);
    EXPECT_FALSE(regionsEqual(plain, hovered, rectOf(versionBoxArea)));
    EXPECT_EQ(h.ed().textImageCache.count("TALVIK-88  V0.9.7#16#162#36#ffff2b2b#0"), 1u);
}

TEST_F(PanelPaint, PaintsTheTextsOfTheMoment)
{
    h.ed().timerCallback();
    // The message is shown in capitals. The preset name it covers produces no cache entry until 30
    // further ticks have run the message out.
    h.ed().showMessage("scale  dorian");
    h.snapshot();
    const auto& cache = h.ed().textImageCache;
    EXPECT_EQ(cache.count("SCALE  DORIAN#20#422#36#ffff2b2b#5"), 1u) << "the message, in capitals";
    EXPECT_EQ(cache.count("INIT#20#422#36#ffff2b2b#5"), 0u);
    EXPECT_EQ(cache.count("D#16#82#33#ffffffff#-1"), 1u) << "the key root display";
    EXPECT_EQ(cache.count("MINOR#16#82#33#ffffffff#-1"), 1u) << "the scale display";
    EXPECT_EQ(cache.count("I IN D MINOR  #16#230#33#b2ff2b2b#0"), 1u) << "the chord info readout";
    EXPECT_EQ(cache.count("BASS#8#25#36#ff262626#0"), 1u) << "a white modifier legend";
    EXPECT_EQ(cache.count("M7B5#8#24#36#ffffffff#0"), 1u) << "a black modifier legend";
    EXPECT_EQ(cache.count("C2#8#18#33#ffffd9d9#-5"), 1u) << "the octave label of the first plate zone";
    EXPECT_EQ(cache.count("C3#8#18#33#ffffd9d9#-5"), 1u) << "the plate reaches octave 3 at zone 7";
    EXPECT_EQ(cache.count("C4#8#18#33#ffffd9d9#-5"), 0u);

    for (int tick = 0; tick < 30; ++tick)
        h.ed().timerCallback();
    h.snapshot();
    EXPECT_EQ(cache.count("INIT#20#422#36#ffff2b2b#5"), 1u) << "the preset name is back";
}

TEST_F(PanelPaint, PlateNotesOutsideTheMidiRangeAreNamedAtItsEnds)
{
    for (int r = 0; r < 12; ++r)
        h.ed().plateNotes[r] = r < 6 ? -40 : 300;
    h.snapshot();
    const auto& cache = h.ed().textImageCache;
    EXPECT_EQ(cache.count("C-2#8#18#33#ffffd9d9#-5"), 1u);
    EXPECT_EQ(cache.count("C8#8#18#33#ffffd9d9#-5"), 1u);
    EXPECT_EQ(cache.count("G#8#48#36#ffffffff#-5"), 1u) << "127 is a G";
}

TEST_F(PanelPaint, ScaledSnapshotCoversTheScaledPanel)
{
    h.ed().applyUiScale(150);
    // createComponentSnapshot multiplies the area by its scale, so a 1200 by 900 image at 1.5
    // means the local bounds stay 800 by 600 after applyUiScale(150).
    const auto shot = h.ed().createComponentSnapshot(h.ed().getLocalBounds(), true, 1.5f);
    EXPECT_EQ(shot.getWidth(), 1200);
    EXPECT_EQ(shot.getHeight(), 900);
}
