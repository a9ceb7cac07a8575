/*
 * Tests that play MIDI into the processor through the PerformanceTest fixture and check the notes
 * it sends out and the state it keeps. The fixture's set changes a parameter, block processes one
 * block of MIDI and returns the notes sent in it, and runPast keeps processing empty blocks up to
 * a sample time. Sent notes are stamped in absolute samples, and consecutive blocks start 480
 * samples apart, so a press at offset 20 of the second block comes out at 500. Each test then
 * checks held chords, modifier and latch masks, gated voices and the chord shown to the editor
 * against the MIDI sent.
 */
#include "PerformanceHarness.h"

#include "engine/ChordEngine.h"

namespace
{
// Gives the mask with only bit b set; b must lie in 0..31 for the shift to be defined.
constexpr uint32_t bitOf(int b)
{
    return 1u << b;
}
} // namespace

TEST_F(PerformanceTest, DirectNotesPassStraightThroughWithKeyModeOff)
{
    set("key_on", 0);
    // With key mode off the note leaves at its own time and velocity, with no strum and no chord
    // added.
    EXPECT_EQ(block(press(60, 90, 10)), (std::vector<SentNote>{on(10, 60, 90)}));
    EXPECT_EQ(processor->lastPlayedNote, 60);
    EXPECT_EQ(gatedNotes(), (std::multiset<int32_t>{60}));

    // A note-on of velocity 0 releases like a note-off.
    juce::MidiBuffer zero;
    // Sent on channel 3 at offset 20 of the second block, so the expected note-off lands at 480 +
    // 20.
    zero.addEvent(juce::MidiMessage::noteOn(3, 60, (juce::uint8)0), 20);
    EXPECT_EQ(block(zero), (std::vector<SentNote>{off(480 + 20, 60)}));
    EXPECT_TRUE(gatedNotes().empty());
    // Stage 4 is also what the key-mode change test expects of voices it cuts.
    EXPECT_EQ(processor->voices[0].envStage, 4);
}

TEST_F(PerformanceTest, MonoModeSendsEveryNoteToTheMonoVoiceIncludingTheModifierZone)
{
    set("mono", 1);
    block(press(60));
    block(press(55)); // a modifier key in the other modes
    // In mono mode 55 sets no modifier bit and builds no chord; the voice simply moves to the
    // newest note.
    EXPECT_EQ(processor->modifierMask.load(), 0u);
    EXPECT_EQ(processor->voices[0].note, 55);
    EXPECT_EQ(gatedNotes(), (std::multiset<int32_t>{55}));
    EXPECT_TRUE(processor->heldChords.empty());
}

TEST_F(PerformanceTest, ChordKeyStrumsTheChordAtTheHostTempo)
{
    useCMajor();
    block();
    // Taken after one empty block so that only the chord press can raise the revision.
    const int rev = processor->uiRevision.load();
    block(press(60, 90, 100));
    EXPECT_GT(processor->uiRevision.load(), rev);
    runPast(7000);

    // Strum 3 in sync at 120 BPM: a 1/32 triplet, 2000 samples per note at 48 kHz.
    EXPECT_EQ(sent,
              (std::vector<SentNote>{on(580, 60, 90), on(2580, 64, 90), on(4580, 67, 90), on(6580, 79, 90)}));
    EXPECT_EQ(gatedNotes(), (std::multiset<int32_t>{60, 64, 67, 79}));
    {
        const juce::SpinLock::ScopedLockType lock(processor->chordLock);
        EXPECT_EQ(processor->currentChord.name, "C");
        EXPECT_EQ(processor->currentChord.label, "IN KEY");
        EXPECT_EQ(processor->strumplateNotes[0], 60);
        EXPECT_EQ(processor->strumplateNotes[1], 64);
    }
    ASSERT_EQ(processor->heldChords.size(), 1u);
    EXPECT_EQ(processor->heldChords[0].key, 60);
    EXPECT_EQ(processor->lastRootPitchClass.load(), 0);

    // Note-offs are not strummed: all four stop at the start of the block.
    const int64_t t = now();
    EXPECT_EQ(block(release(60, 200)),
              (std::vector<SentNote>{off(t, 60), off(t, 64), off(t, 67), off(t, 79)}));
    EXPECT_TRUE(gatedNotes().empty());
    EXPECT_TRUE(processor->heldChords.empty());
}

TEST_F(PerformanceTest, UnsyncedStrumSpacesNotesBy15msPerStepPlusUpTo3ms)
{
    useCMajor();
    set("sync", 0);
    block(press(60));
    runPast(10000);
    // The press is at offset 0 of the first block, so step i may start no earlier than i x 2160
    // samples, 45 ms at 48 samples per ms.
    const auto ons = onsOf(sent);
    ASSERT_EQ(ons.size(), 4u);
    for (size_t i = 0; i < ons.size(); ++i)
    {
        EXPECT_GE(ons[i].time, (int64_t)i * 2160) << i;       // 45 ms
        // 144 samples is the 3 ms window of added spread on top of each step.
        EXPECT_LT(ons[i].time, (int64_t)i * 2160 + 144) << i; // plus below 3 ms
    }
}

TEST_F(PerformanceTest, StrumTempoBelow20BpmCountsAs20)
{
    useCMajor();
    // At 20 BPM a twelfth of a beat is 60 / 20 / 12 = 0.25 s, which is 12000 samples at 48 kHz.
    processor->hostBpm = 10.0;
    block(press(60));
    runPast(40000);
    // 1/12 beat at 20 BPM is 0.25 s.
    EXPECT_EQ(onsOf(sent), (std::vector<SentNote>{on(0, 60), on(12000, 64), on(24000, 67), on(36000, 79)}));
}

TEST_F(PerformanceTest, ChordReleasedWhileItsStrumIsPendingDropsTheRest)
{
    useCMajor();
    block(press(60));
    // Stops before sample 2000, the second strum note's time, so only the root has started when
    // the key is let go.
    runPast(1900);
    const int64_t t = now();
    block(release(60, 10));
    runPast(10000);
    EXPECT_EQ(sent, (std::vector<SentNote>{on(0, 60), off(t, 60)}));
    // The notes still waiting in the strum are dropped from the queue, not just left silent.
    EXPECT_TRUE(processor->eventQueue.empty());
    EXPECT_TRUE(gatedNotes().empty());
}

TEST_F(PerformanceTest, ChordPressedAndReleasedInOneBlockSoundsNothing)
{
    useCMajor();
    juce::MidiBuffer both = press(60, 100, 10);
    // The note-off at offset 300 follows the press at offset 10 within the same block, so no
    // note-on reaches the output.
    both.addEvent(juce::MidiMessage::noteOff(1, 60), 300);
    block(both);
    runPast(10000);
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(processor->eventQueue.empty());
}

TEST_F(PerformanceTest, ModifierAloneSoundsItsChordOnTheLastNoteUntilReleased)
{
    useCMajor();
    block();
    // With no chord key held the modifier sounds a chord by itself, on key 62 from the fixture's
    // state rather than on any key pressed here.
    block(press(53)); // F of the C2 zone: MAJ
    EXPECT_EQ(processor->modifierMask.load(), bitOf(majBit));
    EXPECT_EQ(processor->heldModifierNotes[majBit], 53);
    EXPECT_TRUE(processor->modifierChordActive);
    EXPECT_EQ(processor->modifierChordKey, 62);
    {
        const juce::SpinLock::ScopedLockType lock(processor->chordLock);
        EXPECT_EQ(processor->currentChord.name, "D");
        EXPECT_EQ(processor->currentChord.label, "MAJ");
    }
    runPast(7000);
    // D major as 62, 66, 69 and the octave fifth 81, strummed from the second block's start at
    // 480.
    EXPECT_EQ(sent, (std::vector<SentNote>{on(480, 62), on(2480, 66), on(4480, 69), on(6480, 81)}));

    sent.clear();
    const int64_t t = now();
    block(release(53));
    // All four stop at the start of the release block; the modifier chord's notes are not strummed
    // off.
    EXPECT_EQ(sent, (std::vector<SentNote>{off(t, 62), off(t, 66), off(t, 69), off(t, 81)}));
    EXPECT_EQ(processor->modifierMask.load(), 0u);
    EXPECT_EQ(processor->heldModifierNotes[majBit], -1);
    EXPECT_FALSE(processor->modifierChordActive);
    EXPECT_TRUE(gatedNotes().empty());
}

TEST_F(PerformanceTest, ChordKeyReleasesTheModifierChordAtOnce)
{
    useCMajor();
    block(press(53));
    runPast(7000);
    sent.clear();
    const int64_t t = now();
    // The press at offset 0 ends the modifier chord and starts the new chord's root at the same
    // sample t.
    block(press(64));
    EXPECT_FALSE(processor->modifierChordActive);
    ASSERT_EQ(processor->heldChords.size(), 1u);
    EXPECT_EQ(processor->heldChords[0].key, 64);
    // The modifier is still held, so the new chord is E major.
    EXPECT_EQ(sent, (std::vector<SentNote>{off(t, 62), off(t, 66), off(t, 69), off(t, 81), on(t, 64)}));
}

TEST_F(PerformanceTest, ModifierPressWithAChordHeldRevoicesItInTheSameBlock)
{
    // Without useCMajor the fixture's key is D minor, so E builds E G Bb plus Bb an octave up, 70
    // and 82.
    block(press(64)); // D minor: E is diminished
    runPast(7000);
    const int64_t t = now();
    EXPECT_EQ(block(press(55)), // G: MIN
              (std::vector<SentNote>{off(t, 70), off(t, 82), on(t, 71), on(t, 83)}));
    EXPECT_EQ(processor->heldChords[0].notes, (ChordNotes{64, 67, 71, 83}));
    {
        const juce::SpinLock::ScopedLockType lock(processor->chordLock);
        EXPECT_EQ(processor->currentChord.name, "Em");
        EXPECT_EQ(processor->currentChord.label, "MIN");
    }
    // What the voices hold must match the notes left on at the MIDI output.
    EXPECT_EQ(gatedNotes(), soundingFromMidi());

    // Letting the modifier go returns to the scale's chord.
    const int64_t t2 = now();
    EXPECT_EQ(block(release(55)), (std::vector<SentNote>{off(t2, 71), off(t2, 83), on(t2, 70), on(t2, 82)}));
}

TEST_F(PerformanceTest, AddModeAddsOnlyTheNewNoteAndChordModeStrumsAgain)
{
    for (const bool chordMode : {false, true})
    {
        SCOPED_TRACE(chordMode ? "CHORD" : "ADD");
        // Each pass starts from a fresh processor so the two modes do not share held chords.
        restart();
        useCMajor();
        set("ext_mode", chordMode ? 1.0f : 0.0f);
        block(press(60));
        runPast(7000);
        sent.clear();
        const int64_t t = now();
        block(press(50, 30)); // D: the seventh
        runPast(t + 9000);
        if (chordMode)
            EXPECT_EQ(sent, (std::vector<SentNote>{off(t, 60), off(t, 64), off(t, 67), off(t, 79), on(t, 60),
                                                   on(t + 2000, 64), on(t + 4000, 67), on(t + 6000, 71),
                                                   on(t + 8000, 79)}));
        else
            EXPECT_EQ(sent, (std::vector<SentNote>{on(t, 71)}));
        // Both modes end with the same five notes sounding and held.
        EXPECT_EQ(gatedNotes(), (std::multiset<int32_t>{60, 64, 67, 71, 79}));
        EXPECT_EQ(processor->heldChords[0].notes, (ChordNotes{60, 64, 67, 71, 79}));
    }
}

TEST_F(PerformanceTest, AddModeKeepsNotesRepeatedAtTheTopOfTheRangeBalanced)
{
    // Transposed up with the seventh held, the chord holds 127 three times; without it, twice.
    useCMajor();
    set("transpose", 12);
    // 50 is the seventh modifier, held before the chord key 108.
    block(press(50));
    block(press(108));
    runPast(12000);
    // 108 + 12 = 120 and E is 124; G is 115 + 12 = 127, while the octave fifth (139) and the
    // seventh (135) are held as 127 too, which gives three 127s.
    EXPECT_EQ(processor->heldChords[0].notes, (ChordNotes{120, 124, 127, 127, 127}));
    block(release(50));
    // Releasing the seventh removes exactly one of the 127s; the count per note stays balanced.
    EXPECT_EQ(processor->heldChords[0].notes, (ChordNotes{120, 124, 127, 127}));
    block(release(108));
    EXPECT_TRUE(gatedNotes().empty());
    EXPECT_TRUE(soundingFromMidi().empty());
    // After the last release no hold is left on 127, however many times it was stacked.
    EXPECT_EQ(processor->noteHoldCounts[127], 0);
}

TEST_F(PerformanceTest, LatchKeysToggleTheLastRootsMaskAndSoundTheChordFor800ms)
{
    useCMajor();
    block();
    set("plate_hold", 1);
    // Switching the hold on with nothing held plays the latched chord of the last note at once.
    block();
    EXPECT_TRUE(processor->modifierChordActive);
    // Switched on in the second block, so the chord is timed from 480 and lasts 38400 samples, 800
    // ms.
    EXPECT_EQ(processor->modifierChordReleaseTime, 480 + 38400);
    runPast(480 + 38400);
    EXPECT_EQ(sent, (std::vector<SentNote>{on(480, 62), on(2480, 65), on(4480, 69), on(6480, 81),
                                           off(38880, 62), off(38880, 65), off(38880, 69), off(38880, 81)}));
    EXPECT_FALSE(processor->modifierChordActive);

    // A latch key toggles MIN on D, the root played last, and sounds the chord again.
    sent.clear();
    const int64_t t = now();
    block(press(55));
    // Index 2 is the pitch class of D, the root played last; the latch key sets a latch bit, not a
    // modifier bit.
    EXPECT_EQ(processor->latchMasks[2].load(), bitOf(minBit));
    EXPECT_EQ(processor->modifierMask.load(), 0u);
    // Each latch toggle restarts the 800 ms from its own block, here t.
    EXPECT_EQ(processor->modifierChordReleaseTime, t + 38400);

    // A second toggle while it sounds re-voices it; the first release time still holds.
    runPast(t + 9600);
    const int64_t t2 = now();
    block(press(50));
    // The seventh is added to the latch mask of the same root, alongside MIN.
    EXPECT_EQ(processor->latchMasks[2].load(), bitOf(minBit) | bitOf(seventhBit));
    block(release(50)); // falls through to the chord keys and finds nothing
    runPast(t + 38400);
    // The seventh 72 joins at t2 without a new strum, and every note, 72 included, ends at t +
    // 38400, the time set by the first toggle.
    EXPECT_EQ(sent, (std::vector<SentNote>{on(t, 62), on(t + 2000, 65), on(t + 4000, 69), on(t + 6000, 81),
                                           on(t2, 72), off(t + 38400, 62), off(t + 38400, 65),
                                           off(t + 38400, 69), off(t + 38400, 72), off(t + 38400, 81)}));
    EXPECT_TRUE(gatedNotes().empty());
}

TEST_F(PerformanceTest, ChordKeyWithinTheLatchedChordsTimeReleasesItAtOnce)
{
    useCMajor();
    // Pitch class 0 is C, so C carries MIN whenever the hold is on.
    processor->latchMasks[0].store(bitOf(minBit));
    set("plate_hold", 1);
    block();
    runPast(7000);
    sent.clear();
    const int64_t t = now();
    block(press(60)); // C carries its latched MIN
    EXPECT_FALSE(processor->modifierChordActive);
    // -1 marks that no latched chord is timed any longer.
    EXPECT_EQ(processor->modifierChordReleaseTime, -1);
    runPast(t + 7000);
    // The latched D minor ends at t and C minor, with 63 in place of 64, is strummed from the same
    // sample.
    EXPECT_EQ(sent, (std::vector<SentNote>{off(t, 62), off(t, 65), off(t, 69), off(t, 81), on(t, 60),
                                           on(t + 2000, 63), on(t + 4000, 67), on(t + 6000, 79)}));

    // Switching the hold off re-voices the held chord without its latch.
    sent.clear();
    set("plate_hold", 0);
    const int64_t t2 = now();
    block();
    // Only the third changes when the latch stops applying; the latch mask itself is kept.
    EXPECT_EQ(sent, (std::vector<SentNote>{off(t2, 63), on(t2, 64)}));
    EXPECT_EQ(processor->latchMasks[0].load(), bitOf(minBit));
}

TEST_F(PerformanceTest, StrumPlateTouchesPlayThePlateNotes)
{
    useCMajor();
    set("plate_mode", 1); // SCALE: the plate walks C major upward from 60
    block();
    {
        const juce::SpinLock::ScopedLockType lock(processor->chordLock);
        // Read under chordLock, the lock that guards the plate notes and the current chord.
        EXPECT_EQ(std::vector<int32_t>(processor->strumplateNotes, processor->strumplateNotes + 12),
                  (std::vector<int32_t>{60, 62, 64, 65, 67, 69, 71, 72, 74, 76, 77, 79}));
    }
    touchPlate(4);
    block();
    touchPlate(7);
    block();
    touchPlate(-2);
    block();
    touchPlate(40); // beyond the last zone
    block();
    // Each touch is taken in its own block, at 480, 960, 1440 and 1920; a new zone ends the
    // previous plate note at once, a negative zone only ends it, and zone 40 plays the last zone's
    // 79.
    EXPECT_EQ(sent, (std::vector<SentNote>{on(480, 67, 112), off(960, 67), on(960, 72, 112), off(1440, 72),
                                           on(1920, 79, 112)}));
    EXPECT_EQ(processor->plateNote, 79);
}

TEST_F(PerformanceTest, StrumPlateBacklogBeyondTheRingKeepsTheLatestTouches)
{
    useCMajor();
    set("plate_mode", 1);
    block();
    for (int i = 0; i < 100; ++i)
        touchPlate(i % 12);
    // Only the last 63 touches are read; the last one, zone 3, keeps sounding.
    EXPECT_EQ(onsOf(block()).size(), 63u);
    // The reader has caught up with everything written, so no stale touches are left for the next
    // block.
    EXPECT_EQ(processor->uiEventQueue.readCount, processor->uiEventQueue.writeCount.load());
    // 65 is the plate's fourth note, zone 3.
    EXPECT_EQ(processor->plateNote, 65);
    EXPECT_EQ(gatedNotes(), soundingFromMidi());
}

TEST_F(PerformanceTest, KeyModeChangeCutsVoicesAndEndsTheirNotesAtMidiOut)
{
    useCMajor();
    // Bits 0 and 2 are set on pitch class 3 to check that latches outlive the key mode change.
    processor->latchMasks[3].store(5);
    block(press(60));
    // By 2500 the strum has sounded 60 at 0 and 64 at 2000, but not yet 67 or 79.
    runPast(2500);
    EXPECT_EQ(gatedNotes(), (std::multiset<int32_t>{60, 64}));
    block(press(53)); // a modifier held too
    const int rev = processor->uiRevision.load();

    set("key_on", 0);
    sent.clear();
    const int64_t at = now();
    block();
    runPast(10000);
    // The chord's two sounding notes end at once; the ones its strum had not reached never start.
    EXPECT_EQ(sent, (std::vector<SentNote>{off(at, 60), off(at, 64)}));
    EXPECT_TRUE(gatedNotes().empty());
    for (const auto& v : processor->voices)
    {
        // Only the two voices that had sounded are checked; the rest never started.
        if (v.note == 60 || v.note == 64)
        {
            EXPECT_EQ(v.envStage, 4);
        }
    }
    EXPECT_TRUE(processor->eventQueue.empty());
    EXPECT_TRUE(processor->heldChords.empty());
    EXPECT_EQ(processor->modifierMask.load(), 0u);
    EXPECT_EQ(processor->heldModifierNotes[majBit], -1);
    // The latch mask survives, while held chords, the modifier mask and hold counts are all
    // cleared.
    EXPECT_EQ(processor->latchMasks[3].load(), 5u);
    EXPECT_GT(processor->uiRevision.load(), rev);
    for (const auto c : processor->noteHoldCounts)
        EXPECT_EQ(c, 0);

    // The notes cut off earlier never get stuck: the next direct notes sound and stop.
    block(press(64));
    // A note left counted as held would block this note-on or its note-off; with the counts zeroed
    // both pass straight through.
    block(release(64));
    EXPECT_TRUE(gatedNotes().empty());
}

TEST_F(PerformanceTest, ProgramChangesOnAnyChannelAreHandedToTheMessageThread)
{
    set("key_on", 0);
    juce::MidiBuffer changes;
    changes.addEvent(juce::MidiMessage::programChange(5, 17), 0);
    changes.addEvent(juce::MidiMessage::programChange(1, 3), 40);
    // Program changes are taken out of the MIDI stream, so nothing is sent.
    EXPECT_TRUE(block(changes).empty());
    // Of the two changes in one block, the later one at offset 40 is the one left pending.
    EXPECT_EQ(processor->pendingProgram.load(), 3);

    set("key_on", 1);
    juce::MidiBuffer change;
    change.addEvent(juce::MidiMessage::programChange(16, 127), 0);
    EXPECT_TRUE(block(change).empty());
    // Channel 16 is accepted too, with key mode on.
    EXPECT_EQ(processor->pendingProgram.load(), 127);
}

TEST_F(PerformanceTest, KeyChangeRelaysThePlateButKeepsTheChord)
{
    useCMajor();
    block(press(60));
    runPast(7000);
    const int rev = processor->uiRevision.load();
    set("plate_mode", 1);
    set("key_root", 2);
    // Both parameter changes are picked up by this one block, which raises the revision once.
    block();
    EXPECT_GT(processor->uiRevision.load(), rev);
    // Held to the end of the test, over both checks.
    const juce::SpinLock::ScopedLockType lock(processor->chordLock);
    EXPECT_EQ(processor->currentChord.name, "C");
    // D major from the chord's root 60: C# and D lead the walk after C is skipped.
    EXPECT_EQ(std::vector<int32_t>(processor->strumplateNotes, processor->strumplateNotes + 12),
              (std::vector<int32_t>{61, 62, 64, 66, 67, 69, 71, 73, 74, 76, 78, 79}));
}

TEST_F(PerformanceTest, MidiOutputFollowsTheVoicesThroughOverlappingChords)
{
    useCMajor();
    block(press(60));
    block(press(64, 80, 30));
    runPast(5000);
    block(release(60));
    // Checked while the second chord's strum is still running and the first chord's notes are
    // being released.
    EXPECT_EQ(gatedNotes(), soundingFromMidi());
    runPast(9000);
    EXPECT_EQ(gatedNotes(), soundingFromMidi());
    block(release(64));
    EXPECT_TRUE(gatedNotes().empty());
    EXPECT_TRUE(soundingFromMidi().empty());
}
