#include "support/ProcessorHarness.h"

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
    std::atomic<bool> playing{true};
    std::thread audio(
        [&]
        {
            for (int i = 0; i < 2 * chordsPlayed; ++i)
                h.run(64, blockInput(i));
            playing = false;
        });

    int copies = 0, torn = 0;
    while (playing)
    {
        const auto [chord, plate] = copyReadouts(*h);
        ++copies;
        if (chords.count(chord) == 0 || plates.count(plate) == 0)
            ++torn;
    }
    audio.join();

    EXPECT_GT(copies, 0);
    EXPECT_EQ(torn, 0) << "of " << copies << " copies";
}
