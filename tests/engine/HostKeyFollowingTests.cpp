#include "engine/HostKeyFollowing.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace
{
struct Histogram
{
    float h[12] = {};
    Histogram(std::initializer_list<std::pair<int, float>> counts)
    {
        for (auto [pc, n] : counts)
            h[pc] = n;
    }
};

constexpr int C = 0, D = 2, E = 4, F = 5, G = 7, A = 9, B = 11;
constexpr int major = 0, minor = 1;
} // namespace

TEST(HostKeyEstimate, WorkedExamplesFromDMinor)
{
    struct Case
    {
        const char* what;
        Histogram counts;
        int currentScale;
        bool handOver;
        int root, scale;
    };
    const Case cases[] = {
        // C major 8.2 ties E minor 8.2 and wins; D minor 6.0 * 1.15 + 0.8 = 7.7 < 8.2.
        {"C E G at 2", {{C, 2}, {E, 2}, {G, 2}}, minor, true, C, major},
        // C major 8.1 is not above D minor's 7.1 * 1.15 + 0.8.
        {"C major scale at 1",
         {{C, 1}, {D, 1}, {E, 1}, {F, 1}, {G, 1}, {A, 1}, {B, 1}},
         minor,
         false,
         C,
         major},
        {"nothing played", {}, minor, false, C, major},
        // From DORIAN the current key scores 0: any best above 0.8 is handed over.
        {"D from dorian", {{D, 0.5f}}, 2, true, D, major},
        {"too little from dorian", {{D, 0.4f}}, 2, false, D, major},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto estimate = estimateKey(c.counts.h, D, c.currentScale);
        EXPECT_EQ(estimate.beatsCurrentKey, c.handOver);
        EXPECT_EQ(estimate.root, c.root);
        EXPECT_EQ(estimate.scale, c.scale);
    }
}

TEST(HostKeyEstimate, TheCurrentKeyIsNeverHandedOverAgain)
{
    const Histogram counts{{C, 5}, {E, 5}, {G, 5}};
    const auto estimate = estimateKey(counts.h, C, major);
    EXPECT_FALSE(estimate.beatsCurrentKey);
    EXPECT_EQ(estimate.root, C);
}

TEST(HostKeyCounting, NoteOnsCountByPitchClass)
{
    float h[12] = {};
    auto count = [&h](const juce::MidiMessage& m) { countPitchClass(h, m.getRawData(), m.getRawDataSize()); };
    count(juce::MidiMessage::noteOn(1, 48, (juce::uint8)100));
    count(juce::MidiMessage::noteOn(16, 60, (juce::uint8)1)); // octaves fold, any channel
    count(juce::MidiMessage::noteOn(1, 61, (juce::uint8)0));  // velocity 0 is a release
    count(juce::MidiMessage::noteOff(1, 62));
    count(juce::MidiMessage::programChange(1, 3));
    EXPECT_EQ(h[0], 2.0f);
    EXPECT_EQ(h[1], 0.0f);
    EXPECT_EQ(h[2], 0.0f);
    EXPECT_EQ(h[3], 0.0f);
}

TEST(HostKeyCounting, CountsFadeToAboutAThirdInEightSeconds)
{
    float h[12] = {};
    h[4] = 10.0f;
    for (int block = 0; block < 8 * 48000 / 512; ++block)
        decayPitchClassHistogram(h, 512, 48000.0);
    EXPECT_NEAR(h[4], 10.0f * std::exp(-1.0f), 0.01f);
}

// Half a second at 48 kHz is 24000 samples; an estimate stored ahead of the clock was made
// before the clock started again and is long past.
TEST(HostKeyDetection, DueMoreThanHalfASecondAfterTheLastOrAfterARestartOfTheClock)
{
    struct Case
    {
        int64_t clock, last;
        bool due;
    };
    const Case cases[] = {
        {24000, 0, false},
        {24001, 0, true},
        {1000024000, 1000000000, false},
        {1000024001, 1000000000, true},
        {0, 0, false},          // a fresh instrument waits its first half second
        {0, 1, true},           // restarted right after an estimate
        {0, 1920000, true},     // restarted after 40 s
        {23000, 1920000, true}, // and not yet back where it was
    };
    for (const auto& c : cases)
        EXPECT_EQ(keyDetectionDue(c.clock, c.last, 48000.0), c.due) << c.clock << " after " << c.last;
    EXPECT_FALSE(keyDetectionDue(22050, 0, 44100.0));
    EXPECT_TRUE(keyDetectionDue(22051, 0, 44100.0));
}

namespace
{
// C E G counted, the instrument still in D minor.
struct HostKeyFollowing : ::testing::Test
{
    ProcessorHarness h;
    void SetUp() override
    {
        h->pitchClassHistogram[C] = h->pitchClassHistogram[E] = h->pitchClassHistogram[G] = 3.0f;
    }
};
} // namespace

TEST_F(HostKeyFollowing, OffItNeverHandsOverButStillFades)
{
    for (int i = 0; i < 200; ++i)
        h.run(512);
    EXPECT_EQ(h->pendingKeyRoot.load(), -1);
    EXPECT_EQ(h->pendingKeyScale.load(), -1);
    EXPECT_LT(h->pitchClassHistogram[C], 3.0f);
    EXPECT_FLOAT_EQ(h->paramRaw("key_root"), 2.0f);
}

TEST_F(HostKeyFollowing, OnItHandsOverAtTheFirstBlockPastHalfASecond)
{
    h.set("key_host", 1.0f);
    // The detection runs once the block start lies more than 24000 samples after the last one.
    int blocks = 0;
    while (h->pendingKeyRoot.load() < 0 && blocks < 100)
    {
        h.run(1000);
        ++blocks;
    }
    EXPECT_EQ(blocks, 26); // starts 0, 1000, ..., 25000: the one at 25000 runs it
    EXPECT_EQ(h->lastKeyDetectTime, 25000);
    EXPECT_EQ(h->pendingKeyRoot.load(), C);
    EXPECT_EQ(h->pendingKeyScale.load(), major);
}

TEST_F(HostKeyFollowing, LongBlocksStretchTheInterval)
{
    h.set("key_host", 1.0f);
    h->lastKeyDetectTime = 0;
    h.run(20000);
    h.run(20000);
    EXPECT_EQ(h->pendingKeyRoot.load(), -1); // block at 20000: not yet
    h.run(20000);
    EXPECT_EQ(h->lastKeyDetectTime, 40000);
    EXPECT_EQ(h->pendingKeyRoot.load(), C);
}

TEST(HostKeyFollowingEndToEnd, PlayedNotesMoveTheKeyAndThePlateFollows)
{
    ProcessorHarness h;
    h.set("plate_mode", 1.0f); // the plate shows the scale
    h.set("key_host", 1.0f);
    h.run(512);
    auto platePitchClasses = [&h]
    {
        std::set<int> pcs;
        for (int n : h->strumplateNotes)
            pcs.insert(n % 12);
        return pcs;
    };
    EXPECT_EQ(platePitchClasses(), (std::set<int>{0, 2, 4, 5, 7, 9, 10})); // D minor

    juce::MidiBuffer chord;
    for (int n : {60, 64, 67, 72})
        chord.addEvent(juce::MidiMessage::noteOn(1, n, (juce::uint8)100), 0);
    h.run(512, chord);
    for (int i = 0; i < 60 && h->pendingKeyRoot.load() < 0; ++i)
        h.run(512);
    ASSERT_EQ(h->pendingKeyRoot.load(), C);
    ASSERT_EQ(h->pendingKeyScale.load(), major);

    const int revision = h->uiRevision.load();
    h->handleAsyncUpdate(); // what the message thread runs
    EXPECT_EQ(h->uiRevision.load(), revision + 1);
    EXPECT_EQ(h->pendingKeyRoot.load(), -1);
    EXPECT_EQ(h->pendingKeyScale.load(), -1);
    EXPECT_FLOAT_EQ(h->paramRaw("key_root"), 0.0f);
    EXPECT_FLOAT_EQ(h->paramRaw("key_scale"), 0.0f);

    h.run(512);
    EXPECT_EQ(platePitchClasses(), (std::set<int>{0, 2, 4, 5, 7, 9, 11})); // C major
}
