#include "support/ProcessorHarness.h"
#include "support/ThreadMeetings.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace
{
using ChordCopy = std::tuple<std::vector<int32_t>, int32_t, int32_t, std::string, std::string>;
using PlateCopy = std::array<int32_t, 12>;

// What the editor's timer takes from the processor: the chord and the plate, under the lock.
std::pair<ChordCopy, PlateCopy> copyReadouts(TK88Processor& processor)
{
    Chord c;
    PlateCopy plate{};
    {
        const juce::SpinLock::ScopedLockType lock(processor.chordLock);
        c = processor.currentChord;
        std::copy(std::begin(processor.strumplateNotes), std::end(processor.strumplateNotes), plate.begin());
    }
    return {{{c.notes.begin(), c.notes.end()}, c.rootNote, c.degree, c.name.c_str(), c.label.c_str()}, plate};
}

constexpr int chordsPlayed = 300;

// Block i of the playing: a chord key pressed in the even blocks and released in the odd.
juce::MidiBuffer blockInput(int i)
{
    const int key = 60 + (i / 2) * 5 % 24;
    return i % 2 == 0 ? press(key) : release(key);
}
} // namespace

// The audio thread publishes each chord and its plate under chordLock while the editor copies
// them: every copy is a whole chord, and a whole plate, that the playing published.
TEST(ChordReadoutThreads, EveryCopyTheEditorTakesIsAWholePublishedChord)
{
    std::set<ChordCopy> chords;
    std::set<PlateCopy> plates;
    {
        ProcessorHarness alone;
        alone.run(64); // the first block lays out the plate for the key
        const auto [chord, plate] = copyReadouts(*alone);
        chords.insert(chord);
        plates.insert(plate);
        for (int i = 0; i < 2 * chordsPlayed; ++i)
        {
            alone.run(64, blockInput(i));
            const auto [playedChord, playedPlate] = copyReadouts(*alone);
            chords.insert(playedChord);
            plates.insert(playedPlate);
        }
    }
    ASSERT_GT(chords.size(), 3u) << "the playing must publish different chords";

    ProcessorHarness h;
    h.run(64);
    // Each block is played while the copies go on, and a copy begun after it has ended before
    // the next block.
    StartLine start(2);
    Rounds copies;
    std::atomic<bool> playing{true};
    std::thread audio(
        [&]
        {
            start.arriveAndWait();
            for (int i = 0; i < 2 * chordsPlayed; ++i)
            {
                h.run(64, blockInput(i));
                copies.awaitFromNow();
            }
            playing = false;
        });

    int torn = 0;
    start.arriveAndWait();
    while (playing)
        copies.run(
            [&]
            {
                const auto [chord, plate] = copyReadouts(*h);
                if (chords.count(chord) == 0 || plates.count(plate) == 0)
                    ++torn;
            });
    audio.join();

    EXPECT_GE(copies.count(), 2 * chordsPlayed);
    EXPECT_EQ(torn, 0) << "of " << copies.count() << " copies";
}
