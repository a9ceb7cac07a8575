/*
 * Tests the arpeggiator by driving the processor one block at a time and checking the notes it
 * sends and the state it keeps: how far apart the steps are and how long each lasts, the order of
 * the up-and-down walk, what happens when held chords change mid-walk, and switching it on or off
 * while notes sound. They also cover a restart of the clock and the hold, mono and plate controls.
 * Most cases add chords straight to the processor's held list instead of sending MIDI, then run
 * blocks until the steps they check have passed.
 */
#include "PerformanceHarness.h"
#include "support/FixedTempo.h"

namespace
{
// One timing case: the sync switch and strum value set before the arpeggiator starts, the tempo
// the play head reports, and the expected gap between step onsets and length of each step's note,
// both in samples.
struct StepCase
{
    bool sync;
    int strum;
    double bpm;
    int64_t step;
    int64_t noteLength;
};

// In most rows the note lasts 0.6 of the step, e.g. 3600 of 6000. In the last row the 16-sample
// step is shorter than the 1440-sample note, so only its onsets are checked.
const StepCase stepCases[] = {
    {true, 3, 120.0, 6000, 3600},  {true, 10, 120.0, 48000, 28800}, {false, 3, 120.0, 5040, 3024},
    {false, 1, 120.0, 1680, 1440}, {true, 3, 10.0, 36000, 21600},   {true, 1, 100000.0, 16, 1440},
};
} // namespace

class ArpeggiatorTest : public PerformanceTest
{
protected:
    // Switches the arpeggiator on in key mode and lets one block pass.
    void arpOn()
    {
        set("arp", 1);
        block();
    }

    // Puts a chord under the given key straight into the processor's held list, sending no MIDI;
    // tests then run a block so the arpeggiator can act on it.
    void hold(int32_t key, ChordNotes notes) { processor->heldChords.push_back({key, notes}); }

    // Uses erase-remove, so every entry under the key goes, including duplicates.
    void dropHeld(int32_t key)
    {
        auto& held = processor->heldChords;
        held.erase(
            std::remove_if(held.begin(), held.end(), [key](const HeldChord& h) { return h.key == key; }),
            held.end());
    }

    // Pitches of every note-on sent so far, in send order; note-offs are skipped so a walk reads
    // as a plain list.
    std::vector<int32_t> playedNotes() const
    {
        std::vector<int32_t> notes;
        for (const auto& n : sent)
            if (n.isOn)
                notes.push_back(n.note);
        return notes;
    }
};

class ArpeggiatorSteps : public ArpeggiatorTest, public ::testing::WithParamInterface<StepCase>
{
};

TEST_P(ArpeggiatorSteps, StepsAndNotesLastTheirSetLengths)
{
    const auto c = GetParam();
    FixedTempo tempo(c.bpm);
    // The processor keeps a pointer to this local tempo, which is why it is set back to null
    // before the test returns.
    processor->setPlayHead(&tempo);
    useCMajor();
    set("sync", c.sync ? 1.0f : 0.0f);
    set("strum", (float)c.strum);
    arpOn();

    // The walk starts at the first sample of the block, not at the key's position in it.
    const int64_t start = now();
    block(press(60, 90, 300));
    ASSERT_FALSE(processor->eventQueue.empty());
    // The first event left queued is the first step's note-off, one note length after the block
    // start; for the first row that is start + 3600.
    EXPECT_EQ(processor->eventQueue.front(), (NoteEvent{start + c.noteLength, 60, false, -1, 64}));

    // Time of the fourth step's note-off, the last event checked: for the first row, start +
    // 3*6000 + 3600 = start + 21600.
    const int64_t end = start + 3 * c.step + c.noteLength;
    runPast(end);
    processor->setPlayHead(nullptr);

    const int32_t walk[] = {60, 64, 67, 79};
    const auto ons = onsOf(sent);
    ASSERT_GE(ons.size(), 4u);
    // The first four onsets climb the default C major voicing, one step apart.
    for (size_t k = 0; k < 4; ++k)
        EXPECT_EQ(ons[k], on(start + (int64_t)k * c.step, walk[k])) << k;

    // Only rows whose notes end before the next step can be checked as strict on/off pairs; the
    // 16-sample row overlaps, so it skips this.
    if (c.step >= c.noteLength)
    {
        // Each note ends before the next one starts.
        std::vector<SentNote> expected;
        for (size_t k = 0; k < 4; ++k)
        {
            expected.push_back(on(start + (int64_t)k * c.step, walk[k]));
            expected.push_back(off(start + (int64_t)k * c.step + c.noteLength, walk[k]));
        }
        EXPECT_EQ(std::vector<SentNote>(sent.begin(), sent.begin() + 8), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Arpeggiator, ArpeggiatorSteps, ::testing::ValuesIn(stepCases));

TEST_F(ArpeggiatorTest, NoteOffsBeyondTheBlockWaitInTheQueue)
{
    set("strum", 10);
    arpOn();
    hold(60, {60});
    block();
    // Strum 10 gives a 28800-sample note that outlasts the block, so after the step at 480 only
    // its note-off is left waiting.
    ASSERT_EQ(processor->eventQueue.size(), 1u);
    EXPECT_FALSE(processor->eventQueue[0].isOn);
    EXPECT_EQ(processor->eventQueue[0].time, 480 + 28800);
    runPast(480 + 28800);
    EXPECT_EQ(sent, (std::vector<SentNote>{on(480, 60), off(480 + 28800, 60)}));
}

TEST_F(ArpeggiatorTest, WalksUpAndDownWithoutRepeatingTheEnds)
{
    const ChordNotes chords[] = {{60}, {60, 67}, {60, 64, 67}};
    // One note just repeats and two alternate. With three, the ends 60 and 67 sound once per turn,
    // so seven steps read 60 64 67 64 60 64 67.
    const std::vector<int32_t> walks[] = {
        {60, 60, 60, 60, 60, 60, 60},
        {60, 67, 60, 67, 60, 67, 60},
        {60, 64, 67, 64, 60, 64, 67},
    };
    for (size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i + 1);
        restart();
        arpOn();
        hold(60, chords[i]);
        // Seven steps: the first at 480, then six more 6000 apart.
        runPast(480 + 6 * 6000);
        EXPECT_EQ(playedNotes(), walks[i]);
    }
}

TEST_F(ArpeggiatorTest, SharedNotesOfTwoChordsPlayOncePerPass)
{
    arpOn();
    hold(60, {60, 64, 67});
    hold(64, {64, 67, 71});
    block();
    // Both chords merge into one sorted list, with the shared 64 and 67 kept once each.
    EXPECT_EQ(processor->arpNotes, (std::vector<int32_t>{60, 64, 67, 71}));
    runPast(480 + 6 * 6000);
    EXPECT_EQ(playedNotes(), (std::vector<int32_t>{60, 64, 67, 71, 67, 64, 60}));
}

TEST_F(ArpeggiatorTest, ReleasingAChordNearTheTopContinuesDownFromTheNewTop)
{
    arpOn();
    hold(60, {60, 64, 67});
    hold(72, {72, 76});
    runPast(480 + 4 * 6000); // 60 64 67 72 76: the next position is 3, walking down
    EXPECT_EQ(processor->arpIndex, 3);
    // With the upper chord gone only 60 64 67 remain, so position 3 lies past the top; the walk
    // goes on down from 67, the new top.
    dropHeld(72);
    runPast(480 + 7 * 6000);
    EXPECT_EQ(playedNotes(), (std::vector<int32_t>{60, 64, 67, 72, 76, 67, 64, 60}));
}

TEST_F(ArpeggiatorTest, ReleasingAChordBelowThePositionKeepsPositionAndDirection)
{
    arpOn();
    hold(60, {60, 64, 67});
    hold(72, {72, 76});
    runPast(480 + 1 * 6000); // 60 64: next position 2, walking up
    dropHeld(72);
    // The new low 48 makes the list 48 60 64 67, so position 2 now names 64 again: it plays twice
    // before the walk climbs to 67 and turns down.
    hold(48, {48}); // adding a chord keeps position and direction too
    runPast(480 + 5 * 6000);
    EXPECT_EQ(playedNotes(), (std::vector<int32_t>{60, 64, 64, 67, 64, 60}));
}

TEST_F(ArpeggiatorTest, SwitchedOnDuringAStrumTheRestNeverStarts)
{
    useCMajor();
    block(press(60));
    runPast(2500); // 60 and 64 sound, 67 and 79 are still to come
    set("arp", 1);
    const int64_t t = now();
    block();
    runPast(t + 6000);
    // The strummed 60 and 64 are cut at t and the first step starts at t. It ends 3600 later and
    // 64 follows at t + 6000, while the strum's 67 and 79 never appear.
    EXPECT_EQ(sent, (std::vector<SentNote>{on(0, 60), on(2000, 64), off(t, 60), off(t, 64), on(t, 60),
                                           off(t + 3600, 60), on(t + 6000, 64)}));
    ASSERT_EQ(processor->heldChords.size(), 1u); // the chord is still held, heard through the arpeggiator
}

TEST_F(ArpeggiatorTest, SwitchedOffTheHeldChordSoundsAtOnce)
{
    useCMajor();
    set("arp", 1);
    block(press(60, 40));
    runPast(6000 + 100); // the step on 64 sounds until 9600
    set("arp", 0);
    const int64_t t = now();
    block();
    EXPECT_EQ(onsOf(block()), (std::vector<SentNote>{})); // nothing further is strummed
    runPast(t + 4000);
    std::vector<SentNote> fromT;
    for (const auto& n : sent)
        if (n.time >= t)
            fromT.push_back(n);
    // 64 is struck again under the chord; the arpeggiator's own note-off then leaves it sounding.
    EXPECT_EQ(fromT, (std::vector<SentNote>{on(t, 60), off(t, 64), on(t, 64), on(t, 67), on(t, 79)}));
    EXPECT_EQ(gatedNotes(), (std::multiset<int32_t>{60, 64, 67, 79}));
    // The restruck 64 counts as held once, so releasing the chord at r turns it off along with the
    // rest.
    EXPECT_EQ(processor->noteHoldCounts[64], 1);
    EXPECT_TRUE(processor->arpNotes.empty());
    // -1 means no further step is scheduled.
    EXPECT_EQ(processor->arpNextStepTime, -1);

    const int64_t r = now();
    EXPECT_EQ(block(release(60)), (std::vector<SentNote>{off(r, 60), off(r, 64), off(r, 67), off(r, 79)}));
    EXPECT_TRUE(gatedNotes().empty());
}

TEST_F(ArpeggiatorTest, ChordKeysQueueNothingOfTheirOwnWhileItRuns)
{
    useCMajor();
    arpOn();
    block(press(60));
    block(press(50)); // the seventh, re-voiced in the same block
    // The seventh's key adds 71 to the list; releasing that key below takes it out again.
    EXPECT_EQ(processor->arpNotes, (std::vector<int32_t>{60, 64, 67, 71, 79}));
    set("ext_mode", 1);
    block(release(50));
    EXPECT_EQ(processor->arpNotes, (std::vector<int32_t>{60, 64, 67, 79}));
    block(release(60));
    EXPECT_TRUE(processor->heldChords.empty());
    runPast(20000);
    // Only arpeggiator steps sounded: one note at a time, each released again.
    EXPECT_EQ(playedNotes(), (std::vector<int32_t>{60}));
    EXPECT_TRUE(gatedNotes().empty());
    // With no chords held, no next step is left scheduled.
    EXPECT_EQ(processor->arpNextStepTime, -1);
}

TEST_F(ArpeggiatorTest, AChordInTheFirstBlockAfterARestartOfTheClockPlaysAtOnce)
{
    useCMajor();
    arpOn();
    block(press(60));
    runPast(100000);
    // The next step lies beyond 100000. Preparing again restarts the clock at 0, so that stored
    // time is far ahead of it.
    ASSERT_GT(processor->arpNextStepTime, 100000);

    processor->prepareToPlay(48000.0, blockSize);
    sent.clear();
    block(press(64));
    // The new chord's first step sounds at 0 instead of waiting for the step time stored before
    // the restart.
    EXPECT_EQ(onsOf(sent), (std::vector<SentNote>{on(0, 64)}));
}

TEST_F(ArpeggiatorTest, LatchedChordIsNotStartedWhileItRuns)
{
    set("plate_hold", 1);
    arpOn();
    // While the arpeggiator runs, switching the hold on with nothing held starts no latched chord
    // and adds nothing to the held list.
    EXPECT_FALSE(processor->modifierChordActive);
    EXPECT_TRUE(processor->heldChords.empty());
    runPast(10000);
    EXPECT_TRUE(sent.empty());
}

TEST_F(ArpeggiatorTest, MonoModeKeepsItInactive)
{
    set("mono", 1);
    set("arp", 1);
    block(press(60));
    // In mono mode the arpeggiator stays off and the pressed key gates only 60.
    EXPECT_FALSE(processor->arpActive);
    EXPECT_EQ(gatedNotes(), (std::multiset<int32_t>{60}));
}

TEST_F(ArpeggiatorTest, StrumPlateSoundsDirectlyBesideIt)
{
    arpOn();
    hold(60, {60});
    touchPlate(0);
    block();
    // Touching the plate sounds its own note beside the step and leaves the arpeggiated list
    // unchanged.
    EXPECT_EQ(processor->arpNotes, (std::vector<int32_t>{60}));
    EXPECT_EQ(onsOf(sent).size(), 2u); // the step and the plate note
    EXPECT_GE(processor->plateNote, 0);
}
