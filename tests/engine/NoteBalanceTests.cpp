#include "engine/PerformanceHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// Every note the instrument sends on at its MIDI out gets its note-off, whatever cuts the
// voices meanwhile, and no note-off goes out for a note that is not on.

namespace
{
// D minor, the instrument's own key: note 62 voices as Dm, 64 as E dim, 55 holds MIN.
const std::vector<int32_t> dMinorOn62{62, 65, 69, 81};
const std::vector<int32_t> eDimOn64{64, 67, 70, 82};
constexpr int minKey = 55;

std::vector<int32_t> notesOf(const std::vector<SentNote>& notes)
{
    std::vector<int32_t> out;
    for (const auto& n : notes)
        out.push_back(n.note);
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<SentNote> offsAt(int64_t time, const std::vector<int32_t>& notes)
{
    std::vector<SentNote> out;
    for (const auto n : notes)
        out.push_back(off(time, n));
    return out;
}

bool isSilent(const juce::AudioBuffer<float>& audio)
{
    for (int c = 0; c < audio.getNumChannels(); ++c)
        for (int i = 0; i < audio.getNumSamples(); ++i)
            if (audio.getSample(c, i) != 0.0f)
                return false;
    return true;
}

class NoteBalanceTest : public PerformanceTest
{
protected:
    // Lets a chord's strum play out.
    void settle() { runPast(now() + 12000); }

    // After every key is let go, nothing is left on downstream and no voice holds a note.
    void expectAllEnded()
    {
        runPast(now() + 48000);
        const auto balance = midiBalance();
        EXPECT_EQ(balance.leftOn(), (std::map<int32_t, int>{}));
        EXPECT_EQ(balance.offsWithoutOn, 0);
        EXPECT_EQ(balance.onsWhileOn, 0);
        EXPECT_TRUE(gatedNotes().empty());
    }
};
} // namespace

// ---------------------------------------------------------------------------------------------
// Key Mode and Mono cut the voices without queued note-offs; the notes out get theirs at once.

struct ModeSwitchCase
{
    const char* name;
    std::vector<std::pair<const char*, float>> before;
    int32_t key;
    int64_t playFor; // samples between the key and the switch
    const char* switched;
    float value;
    std::vector<int32_t> cut;
};

static void PrintTo(const ModeSwitchCase& row, std::ostream* os)
{
    *os << row.name;
}

class ModeSwitchBalance : public NoteBalanceTest, public ::testing::WithParamInterface<ModeSwitchCase>
{
};

TEST_P(ModeSwitchBalance, EndsExactlyTheNotesSounding)
{
    const auto& c = GetParam();
    for (const auto& [id, value] : c.before)
        set(id, value);
    block(press(c.key));
    runPast(now() + c.playFor);
    std::vector<int32_t> sounding;
    for (const auto& [note, count] : midiBalance().leftOn())
        sounding.push_back(note);
    ASSERT_EQ(sounding, c.cut);

    set(c.switched, c.value);
    const int64_t at = now();
    EXPECT_EQ(block(), offsAt(at, c.cut));
    EXPECT_TRUE(gatedNotes().empty());

    block(release(c.key));
    expectAllEnded();
}

const ModeSwitchCase modeSwitchCases[] = {
    {"KeyModeOffUnderAHeldChord", {}, 62, 12000, "key_on", 0, dMinorOn62},
    {"MonoOnUnderAHeldChord", {}, 62, 12000, "mono", 1, dMinorOn62},
    {"MonoOffUnderTheMonoNote", {{"mono", 1}}, 60, 480, "mono", 0, {60}},
    {"KeyModeOffMidStrum", {}, 62, 2500, "key_on", 0, {62, 65}},
    // The arpeggiator's first note is sounding; its own note-off was still queued.
    {"KeyModeOffUnderAnArpeggiatorNote", {{"arp", 1}}, 62, 480, "key_on", 0, {62}},
    {"MonoOnUnderAnArpeggiatorNote", {{"arp", 1}}, 62, 480, "mono", 1, {62}},
};

INSTANTIATE_TEST_SUITE_P(NoteBalance, ModeSwitchBalance, ::testing::ValuesIn(modeSwitchCases),
                         [](const auto& row) { return std::string(row.param.name); });

// The mono voice remembers its held keys across a key-mode switch; the releases of a burst still
// queued at the switch are dropped with the queue but free their keys, so that no later release
// brings the voice back to a key long let go.
TEST_F(NoteBalanceTest, KeyModeSwitchDropsQueuedMonoReleasesWithTheirKeys)
{
    set("mono", 1);
    block();
    juce::MidiBuffer burst; // 240 events: the last 112 releases wait for the next block
    for (int n = 0; n < 120; ++n)
        burst.addEvent(juce::MidiMessage::noteOn(1, n, (juce::uint8)100), 10);
    for (int n = 0; n < 120; ++n)
        burst.addEvent(juce::MidiMessage::noteOff(1, n), 20);
    block(burst);
    ASSERT_FALSE(processor->eventQueue.empty());

    set("key_on", 0);
    block();
    block(press(125));
    block(release(125));
    expectAllEnded();
}

// The mono voice and a plate note on the same note share voice 0 and one note at MIDI out: the
// plate's note-on strikes it again, and the plate's release, which also releases the mono voice,
// ends it for both.
TEST_F(NoteBalanceTest, MonoVoiceAndPlateOnOneNoteEndTogether)
{
    set("mono", 1);
    block();
    const int32_t note = processor->strumplateNotes[0];
    const int64_t pressed = now();
    block(press(note));
    touchPlate(0);
    const int64_t touched = now();
    block();
    touchPlate(-2);
    const int64_t let = now();
    block();
    EXPECT_TRUE(block(release(note)).empty());
    EXPECT_EQ(sent, (std::vector<SentNote>{on(pressed, note), off(touched, note), on(touched, note, 112),
                                           off(let, note)}));
    expectAllEnded();
}

// ---------------------------------------------------------------------------------------------
// A host's re-prepare resets the voices; the notes already out end in the next block.

TEST_F(NoteBalanceTest, ReprepareEndsTheNotesOutAndOnlyThose)
{
    block(press(62));
    runPast(2500); // two notes of the strum have started, two are still to come
    EXPECT_EQ(notesOf(onsOf(sent)), (std::vector<int32_t>{62, 65}));

    processor->releaseResources();
    processor->prepareToPlay(44100.0, blockSize);
    EXPECT_EQ(block(), offsAt(0, {62, 65}));

    block(release(62));
    expectAllEnded();
}

// A modifier held through a re-prepare lets go of its bit and of the chord it started.
TEST_F(NoteBalanceTest, ModifierHeldAcrossAReprepareIsNotKept)
{
    block(press(minKey)); // MIN alone plays its chord on the last note, 62
    settle();
    EXPECT_EQ(notesOf(onsOf(sent)), dMinorOn62);

    processor->prepareToPlay(48000.0, blockSize);
    EXPECT_EQ(processor->modifierMask.load(), 0u);
    EXPECT_EQ(block(), offsAt(0, dMinorOn62));
    EXPECT_TRUE(block(release(minKey)).empty());

    sent.clear();
    block(press(64));
    settle();
    EXPECT_EQ(notesOf(onsOf(sent)), eDimOn64); // not E minor: 64 67 71 83
    {
        const juce::SpinLock::ScopedLockType lock(processor->chordLock);
        EXPECT_EQ(processor->currentChord.label, "IN KEY");
    }
    block(release(64));
    expectAllEnded();
}

// ---------------------------------------------------------------------------------------------
// The host's bypass: silence, no MIDI passed through, the notes still on ended once, and
// playing resumes from silence.

TEST_F(NoteBalanceTest, BypassEndsTheNotesOnceAndPassesNothingThrough)
{
    block(press(62, 100, 0, 5));
    settle();
    ASSERT_EQ(midiBalance().leftOn().size(), 4u);

    juce::AudioBuffer<float> audio(2, blockSize);
    const int64_t at = now();
    EXPECT_EQ(block(audio, press(60, 90, 7, 5), true), offsAt(at, dMinorOn62));
    EXPECT_TRUE(isSilent(audio));
    EXPECT_TRUE(bypassedBlock(release(62, 3, 5)).empty());
    EXPECT_TRUE(bypassedBlock(press(64, 90, 0, 5)).empty());

    EXPECT_TRUE(processor->heldChords.empty());
    EXPECT_TRUE(processor->eventQueue.empty());
    for (const auto& v : processor->voices)
    {
        EXPECT_FALSE(v.gate);
        EXPECT_TRUE(isVoiceSkipped(v));
    }

    // Back from bypass: silence until something is played, the keys of the bypass unheard.
    EXPECT_TRUE(block(audio, release(64, 0, 5)).empty());
    EXPECT_TRUE(isSilent(audio));
    block(press(67, 100, 0, 5));
    settle();
    EXPECT_EQ(onsOf(sent).size(), 8u);
    block(release(67));
    expectAllEnded();
}

// ---------------------------------------------------------------------------------------------
// A full output list keeps its note-offs for the next block; a note-on that finds no room is
// not sent, and then neither is its note-off.

struct FullListCase
{
    const char* name;
    int restruck;             // of the 128 held notes, the lowest are struck again
    int released;             // and the next ones released, all in one block
    int32_t owedFrom, owedTo; // the note-offs that wait for the next block
};

static void PrintTo(const FullListCase& row, std::ostream* os)
{
    *os << row.name;
}

class FullOutputList : public NoteBalanceTest, public ::testing::WithParamInterface<FullListCase>
{
};

TEST_P(FullOutputList, NoteOffsWaitForTheNextBlock)
{
    const auto& c = GetParam();
    set("key_on", 0);
    juce::MidiBuffer all;
    for (int n = 0; n < 128; ++n)
        all.addEvent(juce::MidiMessage::noteOn(1, n, (juce::uint8)100), 0);
    EXPECT_EQ(block(all).size(), 128u);

    juce::MidiBuffer next;
    for (int n = 0; n < c.restruck; ++n)
        next.addEvent(juce::MidiMessage::noteOn(1, n, (juce::uint8)100), 1);
    for (int n = c.restruck; n < c.restruck + c.released; ++n)
        next.addEvent(juce::MidiMessage::noteOff(1, n), 2);
    EXPECT_EQ(block(next).size(), 192u);

    std::vector<int32_t> owed;
    for (int32_t n = c.owedFrom; n <= c.owedTo; ++n)
        owed.push_back(n);
    const int64_t at = now();
    EXPECT_EQ(block(), offsAt(at, owed));

    // Every key let go, the struck-again ones twice.
    juce::MidiBuffer rest;
    for (int n = 0; n < 128; ++n)
        for (int times = n < c.restruck ? 2 : 1; times > 0; --times)
            rest.addEvent(juce::MidiMessage::noteOff(1, n), 0);
    block(rest);
    block();
    expectAllEnded();
}

const FullListCase fullListCases[] = {
    {"RestrikesThenReleases", 96, 32, 96, 127},
    // The last 32 restrikes send their note-offs a block late and their note-ons never.
    {"MoreRestrikesThanRoom", 128, 0, 96, 127},
};

INSTANTIATE_TEST_SUITE_P(NoteBalance, FullOutputList, ::testing::ValuesIn(fullListCases),
                         [](const auto& row) { return std::string(row.param.name); });

// ---------------------------------------------------------------------------------------------
// One key pressed twice without a note-off between, once as a chord key and once as a
// modifier because the modifier zone moved: its release frees both.

struct DoubledKeyCase
{
    const char* name;
    float firstZone, secondZone; // "mod_oct" at the first and at the second press
    int releases;
};

static void PrintTo(const DoubledKeyCase& row, std::ostream* os)
{
    *os << row.name;
}

class DoubledKeyAcrossZones : public NoteBalanceTest, public ::testing::WithParamInterface<DoubledKeyCase>
{
};

TEST_P(DoubledKeyAcrossZones, ReleaseFreesWhatTheKeyStarted)
{
    const auto& c = GetParam();
    set("mod_oct", c.firstZone);
    block(press(62));
    settle();
    set("mod_oct", c.secondZone);
    block(press(62, 100, 0, 2));
    settle();

    for (int i = 0; i < c.releases; ++i)
        block(release(62, 0, i + 1));
    settle();
    EXPECT_TRUE(processor->heldChords.empty());
    EXPECT_EQ(processor->modifierMask.load(), 0u);
    EXPECT_EQ(midiBalance().leftOn(), (std::map<int32_t, int>{}));
    EXPECT_TRUE(gatedNotes().empty());

    // The next chord is built without the modifier the key held.
    set("mod_oct", 0);
    sent.clear();
    block(press(64));
    settle();
    EXPECT_EQ(notesOf(onsOf(sent)), eDimOn64);
    block(release(64));
    expectAllEnded();
}

// Zone C2 is 48..59, C3 is 60..71: 62 is a chord key in C2 and the "7" modifier in C3.
const DoubledKeyCase doubledKeyCases[] = {
    {"ChordKeyThenModifierReleasedOnce", 1, 2, 1},
    {"ModifierThenChordKeyReleasedOnce", 2, 1, 1},
    {"ChordKeyThenModifierReleasedTwice", 1, 2, 2},
    {"ModifierThenChordKeyReleasedTwice", 2, 1, 2},
};

INSTANTIATE_TEST_SUITE_P(NoteBalance, DoubledKeyAcrossZones, ::testing::ValuesIn(doubledKeyCases),
                         [](const auto& row) { return std::string(row.param.name); });

// ---------------------------------------------------------------------------------------------
// The on-screen keyboard and a controller on channel 1 play the same notes apart.

TEST_F(NoteBalanceTest, ControllerReleaseLeavesTheOnScreenKeyItsOwn)
{
    set("key_on", 0);
    block();
    processor->keyboardState.noteOn(1, 57, 0.9f); // the mouse holds A on screen
    block();
    block(press(57));
    block(release(57));
    EXPECT_EQ(gatedNotes(), (std::multiset<int32_t>{57})) << "the key held on screen sounds on";

    processor->keyboardState.allNotesOff(1); // the mouse lets go
    expectAllEnded();
}

TEST_F(NoteBalanceTest, OnScreenKeyLetGoInABlockOfNoSamplesIsReleased)
{
    for (const float mono : {0.0f, 1.0f})
    {
        SCOPED_TRACE(mono);
        restart();
        set("key_on", 0);
        set("mono", mono);
        processor->keyboardState.noteOn(1, 77, 0.9f);
        block();
        processor->keyboardState.allNotesOff(1);
        block({}, 0);
        expectAllEnded();
    }
}

TEST_F(NoteBalanceTest, LettingGoOfTheMouseLeavesTheControllersNotes)
{
    set("key_on", 0);
    block(press(60));
    processor->keyboardState.noteOn(1, 64, 0.9f);
    block();
    processor->keyboardState.allNotesOff(1);
    block();
    EXPECT_EQ(gatedNotes(), (std::multiset<int32_t>{60}));
    EXPECT_EQ(midiBalance().leftOn(), (std::map<int32_t, int>{{60, 1}}));

    block(release(60));
    expectAllEnded();
}
