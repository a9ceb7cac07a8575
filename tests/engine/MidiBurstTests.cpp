#include "engine/PerformanceHarness.h"
#include "support/MidiPanic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// A host's panic ends what sounds and nothing more: the note-offs that find no note to end are
// let go as they arrive, so the notes played after it are not held up behind them. A burst
// beyond the event queue's room loses note-ons, never a note-off that a note waits for.

namespace
{
struct PanicCase
{
    const char* name;
    std::vector<std::pair<const char*, float>> settings;
    std::vector<int> held;
    int64_t strumDelay; // at most, before a chord's first note
};

void PrintTo(const PanicCase& row, std::ostream* os)
{
    *os << row.name;
}

class PanicInEveryMode : public PerformanceTest, public ::testing::WithParamInterface<PanicCase>
{
};

const PanicCase panicCases[] = {
    {"Direct", {{"key_on", 0}}, {60, 64, 67, 60}, 0}, // 60 struck twice takes two releases
    {"Mono", {{"mono", 1}}, {60, 64}, 0},
    {"KeyMode", {}, {62}, 144},
};
} // namespace

TEST_P(PanicInEveryMode, EndsWhatSoundsAndTheNextNoteSoundsInItsOwnBlock)
{
    const auto& c = GetParam();
    for (const auto& [id, value] : c.settings)
        set(id, value);
    block();
    for (const int note : c.held)
        block(press(note));
    runPast(now() + 12000); // a chord's strum plays out
    ASSERT_FALSE(midiBalance().leftOn().empty());

    block(spreadOver(blockSize, midiPanic()));
    EXPECT_EQ(midiBalance().leftOn(), (std::map<int32_t, int>{}));
    EXPECT_TRUE(gatedNotes().empty());
    EXPECT_TRUE(processor->eventQueue.empty());

    const int64_t start = now();
    const auto next = onsOf(block(press(72, 100, 100)));
    ASSERT_FALSE(next.empty());
    EXPECT_GE(next.front().time, start + 100);
    EXPECT_LE(next.front().time, start + 100 + c.strumDelay);
    EXPECT_FALSE(gatedNotes().empty());
}

INSTANTIATE_TEST_SUITE_P(MidiPanic, PanicInEveryMode, ::testing::ValuesIn(panicCases),
                         [](const auto& row) { return std::string(row.param.name); });

namespace
{
class FullEventQueue : public PerformanceTest, public ::testing::WithParamInterface<PanicCase>
{
};
} // namespace

TEST_P(FullEventQueue, DropsTheNoteOnsBeyondItsRoomAndStillEndsAHeldNote)
{
    for (const auto& [id, value] : GetParam().settings)
        set(id, value);
    block();
    block(press(60));

    // 5,000 strikes of 72 in one block: the queue takes 4,096 and plays 128 of them at once; the
    // release of 60 behind them waits for room, which the next block makes.
    juce::MidiBuffer burst;
    for (int i = 0; i < 5000; ++i)
        burst.addEvent(juce::MidiMessage::noteOn(1 + i % 16, 72, (juce::uint8)100), 0);
    burst.addEvent(juce::MidiMessage::noteOff(1, 60), 1);
    block(burst);
    EXPECT_EQ(processor->eventQueue.size(), NoteEventQueue::capacity - 128);
    EXPECT_EQ(processor->eventQueue.owedNoteOffs(), 1);

    for (int i = 0; i < 40 && !processor->eventQueue.empty(); ++i)
        block();
    EXPECT_TRUE(processor->eventQueue.empty());
    EXPECT_EQ(processor->eventQueue.owedNoteOffs(), 0);
    EXPECT_EQ(processor->noteHoldCounts[60], 0);
    EXPECT_EQ(std::count(processor->monoNoteStack.begin(), processor->monoNoteStack.end(), 60), 0);
    EXPECT_EQ(gatedNotes().count(60), 0u);
    EXPECT_EQ(midiBalance().leftOn().count(60), 0u);

    // Nothing is held up afterwards.
    const int64_t start = now();
    EXPECT_EQ(onsOf(block(press(48, 90, 7))), (std::vector<SentNote>{on(start + 7, 48, 90)}));
}

// Played directly and on the mono voice, the two ways a burst reaches the queue note for note.
INSTANTIATE_TEST_SUITE_P(MidiBurst, FullEventQueue, ::testing::ValuesIn(panicCases, panicCases + 2),
                         [](const auto& row) { return std::string(row.param.name); });
