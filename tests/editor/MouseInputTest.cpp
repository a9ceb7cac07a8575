/*
 * Drives the editor's mouse handlers through the harness at panel coordinates and checks what each
 * hit does: faders, switches, buttons, the keyboard, the strum plate, the display hover and the
 * key displays. The hit-testing helpers are also called directly to pin down the edges of each
 * control's area. faderValueText is checked for tempo-synced note lengths. Results are read from
 * the parameters, the editor's drag and hold fields, the processor's keyboard state and the UI
 * event ring. The key-display tests move the harness's frozen menu clock to probe the hold-back
 * after a menu result.
 */
#include "EditorHarness.h"

#include "editor/FaderValueText.h"
#include "editor/HitTesting.h"
#include "editor/PanelLayout.h"

#include <gtest/gtest.h>

using namespace panel;

class MouseInput : public ::testing::Test
{
protected:
    EditorHarness h;
};

// Counts the change gestures and value changes of one parameter.
struct GestureCounter : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged(int, float) override { ++changes; }
    // Gesture starts and ends arrive here and are told apart by the flag.
    void parameterGestureChanged(int, bool starting) override { (starting ? begins : ends)++; }
    int changes = 0, begins = 0, ends = 0;
};

// The fader's hit window reaches 3 pixels left of and above row x, y, 26 to the right and 108
// below. A press jumps the value to the pointer: travel runs 93 pixels from y + 6 (value 1) to y +
// 99 (value 0), and points beyond either end are clamped.
TEST_F(MouseInput, SliderWindowEdges)
{
    const auto& row = sliderLayout[7]; // vcf_freq at (343, 119)
    struct Case
    {
        int x, y;
        float expected; // normalised value after the press
    };
    for (const auto& c : {Case{row.x - 3, row.y - 3, 1.0f}, Case{row.x + 26, row.y + 6, 1.0f},
                          Case{row.x, row.y + 99, 0.0f}, Case{row.x, row.y + 108, 0.0f}})
    {
        h.set("vcf_freq", 64);
        h.press(c.x, c.y);
        EXPECT_EQ(h.ed().draggedSlider, 7) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(h.proc().parameters.getParameter("vcf_freq")->getValue(), c.expected)
            << c.x << "," << c.y;
        h.release();
    }
    // One pixel past each edge no longer hits row 7.
    for (const auto& outside : {juce::Point<int>(row.x - 4, row.y), juce::Point<int>(row.x + 27, row.y),
                                juce::Point<int>(row.x, row.y - 4), juce::Point<int>(row.x, row.y + 109)})
        EXPECT_NE(sliderRowAt(outside.x, outside.y), 7) << outside.toString();
}

// The press begins one gesture and sets 127, the drag moves 93 pixels down to 0, and the release
// ends the gesture. That gives one begin, one end and two changes.
TEST_F(MouseInput, SliderDragSendsOneGestureAndShowsItsValue)
{
    GestureCounter counter;
    auto* parameter = h.proc().parameters.getParameter("env_a");
    parameter->addListener(&counter);
    const auto& row = sliderLayout[13];
    h.press(row.x + 5, row.y + 6);
    EXPECT_EQ(h.ed().messageText, "ATTACK  127");
    h.drag(row.x + 40, row.y + 6 + 93); // the drag keeps the fader wherever the pointer goes
    EXPECT_FLOAT_EQ(h.raw("env_a"), 0.0f);
    EXPECT_EQ(h.ed().messageText, "ATTACK  0");
    h.release();
    parameter->removeListener(&counter);
    EXPECT_EQ(counter.begins, 1);
    EXPECT_EQ(counter.ends, 1);
    EXPECT_EQ(counter.changes, 2);
    EXPECT_EQ(h.ed().draggedSlider, -1);
}

// With sync on, the normalised value maps to a note length. del_time runs from 1/1 at the top to
// 1/32 at the bottom, lfo_rate runs the other way, and strum runs from 1/128 to 1/8, or from ARP
// 1/32 to ARP 1/2 with arp on. del_time at 0.55 lands on a triplet. Without sync, or for a fader
// like master, the given text comes back unchanged.
TEST(FaderValueText, SyncedFadersShowNoteLengths)
{
    struct Case
    {
        const char* id;
        float v;
        bool sync, arp;
        const char* expected;
    };
    const Case cases[] = {
        {"del_time", 1.0f, true, false, "1/1"},   {"del_time", 0.0f, true, false, "1/32"},
        {"lfo_rate", 1.0f, true, false, "1/32"},  {"lfo_rate", 0.0f, true, false, "1/1"},
        {"strum", 0.0f, true, true, "ARP 1/32"},  {"strum", 0.0f, true, false, "1/128"},
        {"strum", 1.0f, true, false, "1/8"},      {"strum", 1.0f, true, true, "ARP 1/2"},
        {"del_time", 0.55f, true, false, "1/4T"}, {"del_time", 0.5f, false, false, "own text"},
        {"master", 0.5f, true, true, "own text"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(faderValueText(c.id, c.v, c.sync, c.arp, "own text"), c.expected) << c.id << " " << c.v;
}

TEST_F(MouseInput, StrumFaderWithSyncAndArpShowsTheArpStep)
{
    h.set("arp", 1);
    const auto& row = sliderLayout[20];
    // The bottom of the strum fader is value 0, which with arp on reads as ARP 1/32, as in the
    // case table above.
    h.press(row.x, row.y + 108);
    EXPECT_EQ(h.ed().messageText, "STRUM  ARP 1/32");
}

// On switch 0, y 134 picks the upper position (value 0, LFO) and y 135 picks value 1. The hit area
// covers x 196 to 215, and 216 is outside it.
TEST_F(MouseInput, PwmSourceSwitchTakesTheNearerPosition)
{
    h.press(200, 134);
    EXPECT_EQ(h.ed().draggedSwitch, 0);
    EXPECT_FLOAT_EQ(h.raw("pwm_src"), 0.0f);
    EXPECT_EQ(h.ed().messageText, "PWM SOURCE  LFO");
    h.drag(200, 135);
    EXPECT_FLOAT_EQ(h.raw("pwm_src"), 1.0f) << "a tie or nearer the bottom gives the lower position";
    h.release();
    EXPECT_EQ(h.ed().draggedSwitch, -1);

    EXPECT_EQ(switchRowAt(196, 116), 0);
    EXPECT_EQ(switchRowAt(215, 153), 0);
    EXPECT_EQ(switchRowAt(216, 153), -1);
    EXPECT_EQ(switchRowAt(421, 183), 1);
    EXPECT_EQ(switchRowAt(526, 146), 2);
}

// Buttons act by kind. range steps up, wave buttons toggle, and the scale button steps down from
// DORIAN to MINOR to MAJOR. Row 7 raises transpose and stops at +12, and row 10 lowers it and
// stops at -12. From -1 transpose goes up to 0, and from 3 it goes down to 2.
TEST_F(MouseInput, ButtonsActByTheirKind)
{
    struct Case
    {
        int row;
        const char* id;
        float before, after;
        const char* message;
    };
    const Case cases[] = {
        {0, "range", 1, 2, "RANGE 4'"},
        {3, "wave_pulse", 0, 1, "PULSE  ON"},
        {4, "wave_saw", 1, 0, "SAW  OFF"},
        {9, "key_scale", 2, 1, "SCALE  MINOR"}, // from DORIAN
        {9, "key_scale", 1, 0, "SCALE  MAJOR"},
        {7, "transpose", 12, 12, "TRANSPOSE  +12"},
        {7, "transpose", -1, 0, "TRANSPOSE  +0"},
        {10, "transpose", -12, -12, "TRANSPOSE  -12"},
        {10, "transpose", 3, 2, "TRANSPOSE  +2"},
        {24, "plate_mode", 0, 1, "PLATE: SCALE"},
        {18, "mono", 0, 1, "MONO - LEAD VOICING  ON"},
    };
    for (const auto& c : cases)
    {
        h.set(c.id, c.before);
        const int revision = h.proc().uiRevision.load();
        const auto& b = buttonLayout[c.row];
        h.press(b.x + 5, b.y + 5);
        EXPECT_EQ(h.ed().pressedButton, c.row);
        EXPECT_FLOAT_EQ(h.raw(c.id), c.after) << c.row;
        EXPECT_EQ(h.ed().messageText, c.message) << c.row;
        EXPECT_EQ(h.proc().uiRevision.load(), revision + 1) << "every button press counts";
        h.release();
        EXPECT_EQ(h.ed().pressedButton, -1);
    }
    // The button hit area reaches 2 pixels left of and above its layout origin at 93, 129, and
    // ends before x 112.
    EXPECT_EQ(buttonRowAt(93 - 2, 129 - 2), 0);
    EXPECT_EQ(buttonRowAt(93 + 19, 129), -1);
}

TEST_F(MouseInput, SetKeyModeSetsTheRootFromTheNextPlayingKey)
{
    // A click on SET KEY arms keySetMode.
    const auto& setKey = buttonLayout[8];
    h.click(setKey.x, setKey.y);
    EXPECT_TRUE(h.ed().keySetMode);
    EXPECT_EQ(h.ed().messageText, "SET KEY: PLAY THE ROOT");

    // A modifier key still sounds and shows its name, and the mode stays.
    h.press(whiteKeyX(4) + 5, 520); // semitone 7 of the modifier octave
    // White key 4 is semitone 7. With the default mod_oct, the modifier octave starts at 48, so
    // this key sounds 55 on channel 1.
    EXPECT_TRUE(h.proc().keyboardState.isNoteOn(1, 55));
    EXPECT_EQ(h.ed().messageText, "MIN");
    EXPECT_TRUE(h.ed().keySetMode);
    h.release();
    EXPECT_FALSE(h.proc().keyboardState.isNoteOn(1, 55));

    // A key one octave higher sets the root and sounds nothing.
    h.press(whiteKeyX(11) + 5, 520); // G of the first playing octave
    EXPECT_FALSE(h.ed().keySetMode);
    // White key 11 is G in the playing octave, which starts at 60 by default. key_root takes only
    // the semitone, 7, and note 67 is not sounded.
    EXPECT_FLOAT_EQ(h.raw("key_root"), 7.0f);
    EXPECT_EQ(h.ed().messageText, "KEY  G MINOR");
    EXPECT_FALSE(h.proc().keyboardState.isNoteOn(1, 67));
    EXPECT_EQ(h.ed().heldKey, -1);
    h.release();

    // A press on SET KEY while the mode is armed cancels it instead of arming it again.
    h.click(setKey.x, setKey.y);
    h.click(setKey.x, setKey.y);
    EXPECT_FALSE(h.ed().keySetMode);
    EXPECT_EQ(h.ed().messageText, "SET CANCELLED");
}

// keyAt tests black keys first, so a black key wins where it overlaps a white one, down to y 498.
// Rows 449 to 538 are keys, and white key 0 is key 36. Octaves are 196 pixels wide with 28 pixels
// per white key, starting at x 9. Black key 19 is in octave 3 at semitone 10, so 36 + 36 + 10 =
// 82. White key 27 is three octaves and six keys up, so 36 + 47 = 83.
TEST(KeyHits, BlackKeysFirstThenWhiteKeys)
{
    struct Case
    {
        int x, y;
        int32_t key;
        bool isBlack;
        int32_t index;
    };
    const Case cases[] = {
        {30, 498, 37, true, 0},  // black key 0 down to its last row
        {30, 499, 36, false, 0}, // below it the white key
        {30, 449, 37, true, 0},
        {33, 538, 36, false, 0},
        {9 + 196 * 3 + 157, 460, 36 + 36 + 10, true, 19},
        {9 + 28 * 27 + 24, 530, 36 + 47, false, 27},
    };
    for (const auto& c : cases)
    {
        // The outputs start at wrong values so that the checks prove keyAt wrote them.
        bool isBlack = !c.isBlack;
        int32_t index = -1;
        EXPECT_EQ(keyAt(c.x, c.y, isBlack, index), c.key) << c.x << "," << c.y;
        EXPECT_EQ(isBlack, c.isBlack) << c.x << "," << c.y;
        EXPECT_EQ(index, c.index) << c.x << "," << c.y;
    }
    bool isBlack = false;
    int32_t index = -1;
    EXPECT_EQ(keyAt(30, 539, isBlack, index), -1) << "below the keys";
    EXPECT_EQ(keyAt(30, 448, isBlack, index), -1) << "above the keys";
    // White key 1 starts at x 37, so x 35 lies in the gap and hits no key.
    EXPECT_EQ(keyAt(35, 520, isBlack, index), -1) << "the gap between white keys 0 and 1";
}

TEST_F(MouseInput, KeysPlayOnChannelOneUntilRelease)
{
    // Black key 0 sounds 49 under the default mod_oct and shows its modifier name. It is held
    // until release.
    h.press(30, 498); // black key 0: the modifier C#
    EXPECT_TRUE(h.proc().keyboardState.isNoteOn(1, 49));
    EXPECT_EQ(h.ed().heldKey, 0);
    EXPECT_TRUE(h.ed().heldKeyIsBlack);
    EXPECT_EQ(h.ed().messageText, "6");
    h.release();
    EXPECT_FALSE(h.proc().keyboardState.isNoteOn(1, 49));
    EXPECT_EQ(h.ed().heldKey, -1);

    h.set("mod_oct", 0);
    h.ed().showMessage("BEFORE");
    // With mod_oct 0 the modifiers drop to 36, so white key 7, the first playing key, sounds 48.
    h.press(whiteKeyX(7) + 5, 520); // the first playing key at modifiers on C1
    EXPECT_TRUE(h.proc().keyboardState.isNoteOn(1, 48));
    EXPECT_EQ(h.ed().heldKey, 7);
    EXPECT_FALSE(h.ed().heldKeyIsBlack);
    EXPECT_EQ(h.ed().messageText, "BEFORE") << "playing keys show no message";
    // A drag neither plays another note nor bumps uiRevision.
    const int revision = h.proc().uiRevision.load();
    h.drag(whiteKeyX(9) + 5, 520);
    EXPECT_FALSE(h.proc().keyboardState.isNoteOn(1, 52)) << "a drag plays no further keys";
    h.release();
    EXPECT_EQ(h.proc().uiRevision.load(), revision);

    // A press in the gap between white keys leaves no key held.
    h.press(35, 520);
    EXPECT_EQ(h.ed().heldKey, -1);
}

// The plate starts at x 205 and is 584 pixels wide, so each zone is about 48.7 pixels. x 253 is
// still zone 0, 254 is zone 1, and 788 is zone 11. Rows 541 to 570 hit the plate. plateZoneForX
// clamps any x into 0 to 11.
TEST(PlateZones, TwelfthsOfTheFullPlate)
{
    struct Case
    {
        int x, zone;
    };
    for (const auto& c :
         {Case{204, -1}, Case{205, 0}, Case{253, 0}, Case{254, 1}, Case{788, 11}, Case{789, -1}})
        EXPECT_EQ(plateZoneAt(c.x, 550), c.zone) << c.x;
    EXPECT_EQ(plateZoneAt(400, 540), -1);
    EXPECT_EQ(plateZoneAt(400, 571), -1);
    EXPECT_EQ(plateZoneForX(-500), 0);
    EXPECT_EQ(plateZoneForX(2000), 11);
}

TEST_F(MouseInput, PlateTouchesGoIntoTheRing)
{
    // 205 + 584 * 3 / 12 = 351, and 2 more gives 353, just inside zone 3.
    const int zone3 = 205 + 584 * 3 / 12 + 2;
    h.press(zone3, 550);
    EXPECT_TRUE(h.ed().plateTouched);
    EXPECT_EQ(h.ed().plateZone, 3);
    // The first drag stays in zone 3 and pushes nothing. Later drags push only zone changes, and
    // the release pushes -2.
    h.drag(zone3 + 20, 550);
    h.drag(205 + 584 * 4 / 12 + 1, 550);
    h.drag(205 + 584 * 6 / 12 + 1, 900); // far below the plate, still following x
    h.release();
    EXPECT_EQ(h.plateEvents(), (std::vector<int32_t>{3, 4, 6, -2}));
    EXPECT_FALSE(h.ed().plateTouched);
    EXPECT_EQ(h.ed().plateZone, -1);

    h.press(788, 541);
    h.press(788, 541); // every press pushes its zone
    h.release();
    h.release(); // a release without a touch pushes nothing
    EXPECT_EQ(h.plateEvents(), (std::vector<int32_t>{3, 4, 6, -2, 11, 11, -2}));

    // x 204 is left of the plate, so neither the press nor the release adds an event.
    h.click(204, 550);
    EXPECT_EQ(h.plateEvents().size(), 7u);
}

// With 63 writes counted, the zone-1 press at x 300 lands in slot 63. The release wraps to slot 0
// through the index mask of 63.
TEST_F(MouseInput, TheRingWrapsAfterSixtyFourEvents)
{
    h.proc().uiEventQueue.writeCount.store(63);
    h.press(300, 550);
    h.release();
    EXPECT_EQ(h.proc().uiEventQueue.writeCount.load(), 65);
    EXPECT_EQ(h.proc().uiEventQueue.slots[63].load(), 1);
    EXPECT_EQ(h.proc().uiEventQueue.slots[0].load(), -2);
}

TEST_F(MouseInput, HoverOverTheDisplayShowsTheVersionBox)
{
    // Only a move inside the display area sets the flag, and a move elsewhere clears it.
    h.ed().mouseMove(h.mouseAt(20, 15));
    EXPECT_TRUE(h.ed().displayHovered);
    h.ed().mouseMove(h.mouseAt(220, 30));
    EXPECT_FALSE(h.ed().displayHovered);
}

// A right click on a fader neither grabs nor changes it. The size menu is launched without a
// result callback, since each size item carries its own action.
TEST_F(MouseInput, ARightClickOpensOnlyTheSizeMenu)
{
    const auto& row = sliderLayout[7];
    const float before = h.raw("vcf_freq");
    h.ed().mouseDown(h.mouseAt(row.x + 3, row.y + 50, juce::ModifierKeys::rightButtonModifier));
    ASSERT_EQ(h.ed().launched.size(), 1u);
    EXPECT_EQ(h.ed().launched[0].kind, RecordingEditor::MenuKind::uiSize);
    EXPECT_FALSE(h.ed().launched[0].onResult) << "only the chosen item's action runs";
    EXPECT_EQ(h.ed().draggedSlider, -1);
    EXPECT_FLOAT_EQ(h.raw("vcf_freq"), before);
}

// Clicks at 18, 276 and 60, 283 both open the root menu, so the display's hit area is larger than
// the 20, 278, 86, 11 rectangle the menu targets; x 108 is outside it. After a result, the same
// display is held back for under 350 ms, and the held-back click resets lastMenuId to -1 so the
// next click opens. A result from the other menu holds nothing back.
TEST_F(MouseInput, KeyDisplaysOpenTheirMenusExceptJustAfterAResult)
{
    h.click(18, 276); // the grown root display
    ASSERT_EQ(h.ed().launched.size(), 1u);
    EXPECT_EQ(h.ed().launched[0].kind, RecordingEditor::MenuKind::keyRoot);

    h.ed().onRootMenuResult(0); // dismissed
    EXPECT_EQ(h.ed().lastMenuId, 1);
    h.menuClockMs += 349;
    h.click(60, 283);
    EXPECT_EQ(h.ed().launched.size(), 1u) << "held back 349 ms after its own menu";
    EXPECT_EQ(h.ed().lastMenuId, -1);
    h.click(60, 283);
    EXPECT_EQ(h.ed().launched.size(), 2u);

    h.ed().onRootMenuResult(0);
    h.click(107, 326); // the grown scale display is not held back by a key-root result
    ASSERT_EQ(h.ed().launched.size(), 3u);
    EXPECT_EQ(h.ed().launched[2].kind, RecordingEditor::MenuKind::scale);

    EXPECT_EQ(h.ed().lastMenuId, 1);
    h.menuClockMs += 350;
    h.click(60, 283);
    EXPECT_EQ(h.ed().launched.size(), 4u) << "a result 350 ms old holds nothing back";
    h.click(108, 283);
    EXPECT_EQ(h.ed().launched.size(), 4u) << "outside the grown display";
}

// Elapsed time is an unsigned difference. 0x20 - 0xffffff00 is 0x120, which is 288 ms and still
// held back, while 0x64 gives 0x164, past 350.
TEST_F(MouseInput, TheKeyMenuGuardCountsOnAcrossTheClocksWrap)
{
    // The millisecond counter wraps every 49.7 days: 0xffffff00 to 0x64 is 356 ms.
    h.menuClockMs = 0xffffff00u;
    h.ed().onRootMenuResult(0);
    h.menuClockMs = 0x20u;
    h.click(60, 283);
    EXPECT_EQ(h.ed().launched.size(), 0u) << "held back 288 ms after its own menu";

    h.menuClockMs = 0xffffff00u;
    h.ed().onRootMenuResult(0);
    h.menuClockMs = 0x64u;
    h.click(60, 283);
    EXPECT_EQ(h.ed().launched.size(), 1u) << "a result 356 ms old holds nothing back";
}

// The editor treats a menu as open from its launch until its result arrives. A click on that
// menu's display in between opens nothing, and after the late result, 1000 ms on the clock clears
// the hold-back.
TEST_F(MouseInput, AClickOnTheDisplayOfTheOpenMenuClosesItWhenTheResultComesAfterTheClick)
{
    // Where the menu answers only after the click that dismissed it has arrived.
    h.click(60, 283);
    ASSERT_EQ(h.ed().launched.size(), 1u);
    h.click(60, 283);
    EXPECT_EQ(h.ed().launched.size(), 1u) << "the second click closes the menu, opens none";
    h.ed().launched[0].onResult(0);
    EXPECT_EQ(h.ed().lastMenuId, 1);
    h.menuClockMs += 1000;
    h.click(60, 283);
    EXPECT_EQ(h.ed().launched.size(), 2u) << "the next click opens it again";

    // The other display opens its own menu while this one is open, and the late answer of
    // the root menu does not make the scale menu count as closed.
    h.click(60, 320);
    ASSERT_EQ(h.ed().launched.size(), 3u);
    EXPECT_EQ(h.ed().launched[2].kind, RecordingEditor::MenuKind::scale);
    h.ed().launched[1].onResult(0);
    h.click(60, 320);
    EXPECT_EQ(h.ed().launched.size(), 3u) << "the scale display closes its own open menu";
    h.ed().launched[2].onResult(0);
    EXPECT_EQ(h.ed().lastMenuId, 2);
}
