#include "PerformanceHarness.h"

// A host prepares the instrument again on every change of block size or rate and around an
// offline bounce: the sample clock starts again at 0, while the times stored from the clock
// before stay. Each case plays for 40 s first, so that those times lie far ahead of the
// restarted clock.
namespace
{
constexpr int64_t second = 48000;
constexpr int fSharp = 6, aFlat = 8;
constexpr int major = 0, minor = 1;

class ClockRestart : public PerformanceTest
{
protected:
    void reprepare()
    {
        processor->releaseResources();
        processor->prepareToPlay(48000.0, blockSize);
    }

    // The root and scale the instrument is in.
    std::pair<int, int> key() const
    {
        return {(int)processor->paramRaw("key_root"), (int)processor->paramRaw("key_scale")};
    }

    // Plays the notes twice a second, each held for a quarter of a second, until the given
    // clock time or until `stop` says so; the message thread's key updates are applied as they
    // come. Returns the clock time at which it stopped.
    template <typename Stop> int64_t playUntil(int64_t end, std::initializer_list<int> notes, Stop stop)
    {
        while (now() < end && !stop())
        {
            const int64_t phase = now() % (second / 2);
            juce::MidiBuffer midi;
            for (const int n : notes)
            {
                if (phase == 0)
                    midi.addEvent(juce::MidiMessage::noteOn(1, n, (juce::uint8)100), 0);
                if (phase == second / 4)
                    midi.addEvent(juce::MidiMessage::noteOff(1, n), 0);
            }
            block(midi);
            if (processor->pendingKeyRoot.load() >= 0)
                processor->handleAsyncUpdate();
        }
        return now();
    }

    int64_t playUntil(int64_t end, std::initializer_list<int> notes)
    {
        return playUntil(end, notes, [] { return false; });
    }
};
} // namespace

TEST_F(ClockRestart, KeyFollowingResumesAtOnce)
{
    set("key_on", 0);
    set("key_host", 1);
    // F# minor, with the root doubled so that it beats A major.
    playUntil(40 * second, {54, 66, 69, 73});
    ASSERT_EQ(key(), std::make_pair(fSharp, minor));
    ASSERT_GT(processor->lastKeyDetectTime, 39 * second);

    reprepare();
    block();
    EXPECT_EQ(processor->lastKeyDetectTime, 0); // the estimate made before counts as long past

    // A-flat major, the root doubled so that it beats C minor: followed within 10 s, as
    // without the restart.
    const int64_t followed =
        playUntil(20 * second, {56, 68, 72, 75}, [this] { return key() == std::make_pair(aFlat, major); });
    EXPECT_EQ(key(), std::make_pair(aFlat, major));
    EXPECT_LT(followed, 10 * second);
}

TEST_F(ClockRestart, ArpeggiatorStepsAtOnceFromTheNextChord)
{
    useCMajor();
    set("arp", 1);
    block(press(60));
    runPast(40 * second);
    ASSERT_GT(processor->arpNextStepTime, 40 * second);

    reprepare();
    runPast(second);
    sent.clear();
    const int64_t start = now();
    block(press(60, 100, 200));
    runPast(start + 3 * 6000);
    const auto ons = onsOf(sent);
    ASSERT_GE(ons.size(), 4u);
    const int32_t walk[] = {60, 64, 67, 79};
    for (size_t k = 0; k < 4; ++k)
        EXPECT_EQ(ons[k], on(start + (int64_t)k * 6000, walk[k])) << k;
}

TEST_F(ClockRestart, ModifierChordsKeepTheirOwnLengths)
{
    useCMajor();
    runPast(40 * second);
    // The hold switched on with nothing held sounds the latched chord for 0.8 s; the restart
    // comes while it sounds.
    set("plate_hold", 1);
    block();
    ASSERT_TRUE(processor->modifierChordActive);
    const int64_t oldRelease = processor->modifierChordReleaseTime;
    ASSERT_GT(oldRelease, 40 * second);

    reprepare();
    set("plate_hold", 0);
    runPast(second);

    // A modifier held alone sounds its chord until it is let go, past the old release time.
    block(press(53)); // F of the C2 zone: MAJ on D, the note played last
    ASSERT_TRUE(processor->modifierChordActive);
    runPast(oldRelease + second);
    EXPECT_TRUE(processor->modifierChordActive);
    EXPECT_EQ(gatedNotes(), (std::multiset<int32_t>{62, 66, 69, 81}));
    block(release(53));
    EXPECT_TRUE(gatedNotes().empty());

    // A latch change with nothing held sounds its chord for 0.8 s, no longer.
    set("plate_hold", 1);
    const int64_t latched = now();
    block();
    EXPECT_EQ(processor->modifierChordReleaseTime, latched + (int64_t)(0.8 * 48000));
    runPast(latched + (int64_t)(0.8 * 48000));
    EXPECT_FALSE(processor->modifierChordActive);
    EXPECT_TRUE(gatedNotes().empty());
}
