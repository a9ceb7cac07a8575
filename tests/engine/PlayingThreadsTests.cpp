#include "engine/PerformanceHarness.h"
#include "support/RandomPlaying.h"
#include "support/ThreadMeetings.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

// Playing while another thread loads programs, as hosts do. These are the short stress runs
// that a thread sanitizer also goes through; tools/random-playing plays the same for minutes.

TEST(PlayingThreads, RandomPlayingEndsEveryNoteItStarted)
{
    for (const uint32_t seed : {11u, 12u, 13u})
    {
        SCOPED_TRACE(seed);
        RandomPlaying playing(seed);
        const auto tally = playing.play(1500);
        EXPECT_EQ(tally.notesLeftOn, 0);
        EXPECT_EQ(tally.offsWithoutOn, 0);
        EXPECT_EQ(tally.onsWhileOn, 0);
        EXPECT_EQ(tally.foreignMessages, 0);
        EXPECT_EQ(tally.gatedVoices, 0);
        EXPECT_GT(tally.notesOut, 1000);
        EXPECT_GT(tally.programLoads, 0);
    }
}

// A program load keeps the player's mode settings; no block in between may see them change,
// or it would cut the chord still held.
TEST(PlayingThreads, HeldChordSoundsOnThroughEveryProgram)
{
    auto processor = std::make_unique<TK88Processor>();
    processor->prepareToPlay(48000.0, 64);
    NoteBalance out;
    juce::AudioBuffer<float> audio(2, 64);
    const auto play = [&](juce::MidiBuffer midi)
    {
        processor->processBlock(audio, midi);
        out.add(midi);
        return midi.getNumEvents();
    };

    play(press(62));
    for (int i = 0; i < 200; ++i)
        play({});
    ASSERT_EQ(out.totalLeftOn(), 4);

    // Each program is loaded while the blocks go on, and a block begun after it has ended before
    // the next one.
    constexpr int programLoads = 128;
    StartLine start(2);
    Rounds blocks;
    std::atomic<bool> done{false};
    std::thread programs(
        [&]
        {
            start.arriveAndWait();
            for (int program = 1; program <= programLoads; ++program)
            {
                processor->pendingProgram.exchange(program % 128);
                processor->handleAsyncUpdate();
                blocks.awaitFromNow();
            }
            done.store(true);
        });

    int sentMeanwhile = 0, cut = 0;
    start.arriveAndWait();
    while (!done.load())
        blocks.run(
            [&]
            {
                sentMeanwhile += play({});
                int gated = 0;
                for (const auto& v : processor->voices)
                    gated += v.gate ? 1 : 0;
                cut += gated == 4 ? 0 : 1;
            });
    programs.join();

    EXPECT_GE(blocks.count(), programLoads);
    EXPECT_EQ(sentMeanwhile, 0);
    EXPECT_EQ(cut, 0);
    EXPECT_EQ(processor->getCurrentProgram(), 0);

    play(release(62));
    EXPECT_EQ(out.totalLeftOn(), 0);
    EXPECT_EQ(out.offsWithoutOn, 0);
}
