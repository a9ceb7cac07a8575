#include "engine/PerformanceHarness.h"
#include "support/RandomPlaying.h"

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

    std::atomic<bool> done{false};
    std::thread programs(
        [&]
        {
            for (int program = 1; program <= 128; ++program)
            {
                processor->pendingProgram.exchange(program % 128);
                processor->handleAsyncUpdate();
            }
            done.store(true);
        });

    int blocks = 0, sentMeanwhile = 0, cut = 0;
    while (!done.load())
    {
        sentMeanwhile += play({});
        int gated = 0;
        for (const auto& v : processor->voices)
            gated += v.gate ? 1 : 0;
        cut += gated == 4 ? 0 : 1;
        ++blocks;
    }
    programs.join();

    EXPECT_GT(blocks, 0);
    EXPECT_EQ(sentMeanwhile, 0);
    EXPECT_EQ(cut, 0);
    EXPECT_EQ(processor->getCurrentProgram(), 0);

    play(release(62));
    EXPECT_EQ(out.totalLeftOn(), 0);
    EXPECT_EQ(out.offsWithoutOn, 0);
}
