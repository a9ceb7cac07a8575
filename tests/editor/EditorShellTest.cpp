/*
 * Checks the editor's fixed shell: its size, decoded images, fonts and menu look, the timer that
 * drives it, and the readouts that timer copies from the processor. Each test calls timerCallback
 * directly instead of waiting for the timer, so one call is one tick. Chord data is copied only
 * when the processor's uiRevision moves, program names follow programRevision, and messages count
 * down one per tick. Parameter tests go through setParameterValue and getParameterValue and watch
 * the host side with a listener. The free ReadoutTexts functions are also checked on their own.
 */
#include "EditorHarness.h"
#include "editor/ReadoutTexts.h"

#include <gtest/gtest.h>

// Each test gets a fresh processor with its recording editor, and the harness destroys the editor
// before the processor.
class EditorShell : public ::testing::Test
{
protected:
    EditorHarness h;
};

// The panel paints everything itself, so it has no child components. The sheet sizes checked here
// match the PNG resources checked in PanelArtworkTest: ctrl is 231 wide, keys is 200 high and the
// mono label is 22 wide.
TEST_F(EditorShell, IsAFixedPanelWithoutChildComponents)
{
    EXPECT_EQ(h.ed().getNumChildComponents(), 0);
    EXPECT_EQ(h.ed().getWidth(), 800);
    EXPECT_EQ(h.ed().getHeight(), 600);
    EXPECT_TRUE(h.ed().panelImage.isValid());
    EXPECT_EQ(h.ed().controlSprites.getWidth(), 231);
    EXPECT_EQ(h.ed().keyboardSprites.getHeight(), 200);
    EXPECT_EQ(h.ed().monoLabelImage.getWidth(), 22);
    EXPECT_FLOAT_EQ(h.ed().displayFont.getHeight(), 20.0f);
    EXPECT_FLOAT_EQ(h.ed().readoutFont.getHeight(), 16.0f);
    EXPECT_FLOAT_EQ(h.ed().legendFont.getHeight(), 8.0f);
    EXPECT_FLOAT_EQ(h.ed().pixelLnF.getPopupMenuFont().getHeight(), 18.0f);
    EXPECT_EQ(h.ed().pixelLnF.findColour(juce::PopupMenu::highlightedBackgroundColourId).getARGB(),
              0xffcc1f1fu);
    // At 33 ms a tick, the 30-tick message checked below lasts 990 ms.
    EXPECT_TRUE(h.ed().isTimerRunning());
    EXPECT_EQ(h.ed().getTimerInterval(), 33);
}

TEST_F(EditorShell, TheProcessorCreatesThePanelEditor)
{
    // The harness editor is dropped first so that the editor the processor creates is the only one
    // alive. createEditor hands back ownership, which the unique_ptr takes.
    h.editor.reset();
    std::unique_ptr<juce::AudioProcessorEditor> created(h.proc().createEditor());
    EXPECT_NE(dynamic_cast<TK88Editor*>(created.get()), nullptr);
}

// The root starts at -1. One tick with uiRevision still at 0 fills the key readout from the
// default parameters, root D and scale minor, while the chord name and notes stay empty.
TEST_F(EditorShell, FirstTickBuildsTheReadoutsOfTheDefaultKey)
{
    EXPECT_EQ(h.ed().chordRootNote, -1);
    h.ed().timerCallback();
    EXPECT_EQ(h.ed().lastUiRevision, 0);
    EXPECT_EQ(h.ed().chordNameText, "");
    EXPECT_EQ(h.ed().chordNotesText, "");
    EXPECT_EQ(h.ed().chordRootNote, 60);
    EXPECT_EQ(h.ed().chordInfoText, "I IN D MINOR  ");
    EXPECT_EQ(h.ed().currentPresetName, "INIT");
    EXPECT_EQ(h.ed().messageCountdown, 0);
}

TEST_F(EditorShell, ReadoutsFollowTheChordOnlyWhenTheRevisionMoves)
{
    // The first tick records revision 0. The chord is then changed while holding chordLock, but
    // the second tick copies none of it because the revision has not moved.
    h.ed().timerCallback();
    {
        const juce::SpinLock::ScopedLockType lock(h.proc().chordLock);
        h.proc().currentChord.notes = {60, 64, 67};
        h.proc().currentChord.name = "Cmaj";
        h.proc().currentChord.label = "MAJ 7";
        h.proc().currentChord.degree = 9;
        h.proc().currentChord.rootNote = 48;
        h.proc().strumplateNotes[0] = 30;
    }
    h.ed().timerCallback();
    EXPECT_EQ(h.ed().chordNotesText, "") << "no revision change, no copy";

    // Bumping the revision and moving key_root to C makes the next tick copy everything at once.
    // The name is upper-cased, the notes are named with their octave (60 is C3), degree 9 is
    // clamped to VII, and the root and plate notes are copied as stored.
    h.proc().uiRevision.fetch_add(1);
    h.set("key_root", 0);
    h.ed().timerCallback();
    EXPECT_EQ(h.ed().chordNameText, "CMAJ");
    EXPECT_EQ(h.ed().chordNotesText, "C3 E3 G3");
    EXPECT_EQ(h.ed().chordInfoText, "VII IN C MINOR  MAJ 7");
    EXPECT_EQ(h.ed().chordRootNote, 48);
    EXPECT_EQ(h.ed().plateNotes[0], 30);
}

// The octave is note / 12 - 2 with 60 as C3. So 0 gives C-2, and 127 gives 127 / 12 = 10, minus 2
// is 8, with 127 % 12 = 7 giving G.
TEST(ReadoutTexts, NotesByNameAndOctave)
{
    EXPECT_EQ(chordNotesText({}), "");
    EXPECT_EQ(chordNotesText({60, 64, 67}), "C3 E3 G3");
    EXPECT_EQ(chordNotesText({0, 127, 61}), "C-2 G8 C#3");
    // -1 gives octave -2, not -3, so the octave uses truncating division while the pitch class
    // wraps round to B.
    EXPECT_EQ(noteNameWithOctave(-1), "B-2") << "a negative note still names a pitch class";
}

// The arguments are degree, root, scale and label. Degree -1 clamps up to I, 9 clamps down to VII,
// and 3 is the zero-based fourth, IV. Root 11.7 still names B, and scale 8.2 names MEL MINOR, the
// scale at index 8.
TEST(ReadoutTexts, InfoClampsTheDegree)
{
    EXPECT_EQ(chordInfoText(-1, 2.0f, 1.0f, ""), "I IN D MINOR  ");
    EXPECT_EQ(chordInfoText(9, 2.0f, 1.0f, ""), "VII IN D MINOR  ");
    EXPECT_EQ(chordInfoText(3, 11.7f, 8.2f, "SUS4"), "IV IN B MEL MINOR  SUS4");
}

// programRevision 3 differs from the last value the editor saw. One tick therefore takes the name,
// shows it upper-cased after "PC  ", and starts a 30-tick message.
TEST_F(EditorShell, ProgramChangeShowsThePresetName)
{
    h.proc().currentProgramName = "Glass Harp";
    h.proc().programRevision.store(3);
    h.ed().timerCallback();
    EXPECT_EQ(h.ed().currentPresetName, "Glass Harp");
    EXPECT_EQ(h.ed().messageText, "PC  GLASS HARP");
    EXPECT_EQ(h.ed().messageCountdown, 30);
    EXPECT_EQ(h.ed().lastProgramRevision, 3);

    h.ed().timerCallback();
    EXPECT_EQ(h.ed().messageCountdown, 29) << "an unchanged revision does not restart the message";
}

// showMessage sets 30 ticks, and 29 ticks leave 1. After the restart, 30 ticks reach 0, and a
// further tick leaves it at 0 instead of going negative.
TEST_F(EditorShell, AMessageLastsThirtyTicks)
{
    h.ed().showMessage("HELLO");
    for (int tick = 0; tick < 29; ++tick)
        h.ed().timerCallback();
    EXPECT_EQ(h.ed().messageCountdown, 1);
    h.ed().showMessage("AGAIN");
    EXPECT_EQ(h.ed().messageCountdown, 30) << "another message restarts the count";
    for (int tick = 0; tick < 30; ++tick)
        h.ed().timerCallback();
    EXPECT_EQ(h.ed().messageCountdown, 0);
    h.ed().timerCallback();
    EXPECT_EQ(h.ed().messageCountdown, 0);
}

// Flash counters drop by one per tick and stop at zero. Slot 1 goes from 2 to 0 in two ticks and
// the third tick leaves it there; slot 0 is never set and also ends at 0.
TEST_F(EditorShell, PresetButtonFlashesCountDownToZero)
{
    h.ed().presetButtonFlash[1] = 2;
    h.ed().timerCallback();
    h.ed().timerCallback();
    h.ed().timerCallback();
    EXPECT_EQ(h.ed().presetButtonFlash[0], 0);
    EXPECT_EQ(h.ed().presetButtonFlash[1], 0);
}

// Counts the host notifications of one parameter.
struct ParameterCounter : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged(int, float) override { ++changes; }
    void parameterGestureChanged(int, bool) override { ++gestures; }
    // The two counts are kept apart so that a test can tell value changes from begin and end
    // gestures.
    int changes = 0, gestures = 0;
};

// Each value is snapped to the parameter's step and range. key_scale rounds 2.4 to 2 and 2.6 to 3,
// strum lifts 0 to 1, transpose clamps 40 to 12, and vcf_freq rounds 33.3 to 33. The editor reads
// back the same plain value.
TEST_F(EditorShell, SetParameterValueSnapsToTheStep)
{
    struct Case
    {
        const char* id;
        float value, expected;
    };
    for (const auto& c :
         {Case{"key_scale", 2.4f, 2.0f}, Case{"key_scale", 2.6f, 3.0f}, Case{"strum", 0.0f, 1.0f},
          Case{"transpose", 40.0f, 12.0f}, Case{"vcf_freq", 33.3f, 33.0f}})
    {
        h.ed().setParameterValue(c.id, c.value);
        EXPECT_FLOAT_EQ(h.raw(c.id), c.expected) << c.id << " " << c.value;
        EXPECT_FLOAT_EQ(h.ed().getParameterValue(c.id), c.expected);
    }

    // A listener on the host parameter sees exactly one value change and no gesture. This sets
    // setParameterValue apart from the fader drag in MouseInputTest, which brackets its changes
    // with a gesture.
    ParameterCounter counter;
    auto* scale = h.proc().parameters.getParameter("key_scale");
    scale->addListener(&counter);
    h.ed().setParameterValue("key_scale", 5.0f);
    scale->removeListener(&counter);
    EXPECT_EQ(counter.changes, 1);
    EXPECT_EQ(counter.gestures, 0) << "no change gesture";
}

TEST_F(EditorShell, UnknownIdsReadZeroAndSetNothing)
{
    // The whole state tree is compared as XML, so a stray write by either unknown id would show up
    // here.
    const auto before = h.proc().parameters.copyState().toXmlString();
    h.ed().setParameterValue("no_such_id", 3.0f);
    h.ed().setParameterValue("__min", 1.0f);
    EXPECT_EQ(h.proc().parameters.copyState().toXmlString(), before);
    EXPECT_FLOAT_EQ(h.ed().getParameterValue("no_such_id"), 0.0f);
}

// The stored percent becomes a transform, not a resize. The bounds stay 800 by 600, while the
// transform maps the far corner to 1200, 900.
TEST(EditorScale, AppliesTheStoredPercentAtConstruction)
{
    TK88Processor processor;
    processor.uiScalePercent = 150;
    RecordingEditor editor(processor);
    EXPECT_EQ(editor.getWidth(), 800);
    EXPECT_EQ(editor.getHeight(), 600);
    EXPECT_FLOAT_EQ(juce::Component::getApproximateScaleFactorForComponent(&editor), 1.5f);
    EXPECT_EQ(juce::Point<float>(800.0f, 600.0f).transformedBy(editor.getTransform()),
              juce::Point<float>(1200.0f, 900.0f));
}

// loadImageFromData is static. Junk bytes and a null zero-length buffer both come back as a null
// image instead of failing.
TEST(EditorImages, UndecodableDataGivesANullImage)
{
    const char junk[] = "not a picture at all";
    EXPECT_FALSE(TK88Editor::loadImageFromData(junk, (int)sizeof(junk)).isValid());
    EXPECT_FALSE(TK88Editor::loadImageFromData(nullptr, 0).isValid());
}
