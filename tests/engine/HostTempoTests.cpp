#include "support/FixedTempo.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace
{
constexpr double fs = 48000.0;
constexpr int blockSize = 480; // two seconds are 200 whole blocks
constexpr int seconds = 2;

// What a render left: every output sample and the sample time of every note-on sent.
struct Played
{
    std::vector<float> audio;
    std::vector<int64_t> noteOns;
};

// The default patch with an audible synced echo, one key held from the first sample, under a
// host that reports the given tempo; the noise and drift draw from one seed in every render.
Played playHeldKey(std::optional<double> bpm, bool arp)
{
    ProcessorHarness h(fs, blockSize);
    h.set("del_mix", 64.0f);
    h.set("arp", arp ? 1.0f : 0.0f);
    h->random.setSeed(88);
    FixedTempo tempo(bpm);
    h->setPlayHead(&tempo);

    Played played;
    juce::AudioBuffer<float> buffer(2, blockSize);
    juce::MidiBuffer input = press(60);
    for (int64_t start = 0; start < (int64_t)(seconds * fs); start += blockSize)
    {
        const auto out = h.run(buffer, input);
        input.clear();
        for (const auto m : out)
            if (m.getMessage().isNoteOn())
                played.noteOns.push_back(start + m.samplePosition);
        for (int ch = 0; ch < 2; ++ch)
            played.audio.insert(played.audio.end(), buffer.getReadPointer(ch),
                                buffer.getReadPointer(ch) + blockSize);
    }
    h->setPlayHead(nullptr);
    return played;
}

struct TempoCase
{
    const char* what;
    std::optional<double> reported;
    double countsAs;
    size_t arpNoteOns; // steps of 1/16 in two seconds at the tempo it counts as
};

constexpr double inf = std::numeric_limits<double>::infinity();
const TempoCase tempoCases[] = {
    // A tempo that is no number says no more than a position without one: 120.
    {"NaN", std::numeric_limits<double>::quiet_NaN(), 120.0, 16},
    {"+inf", inf, 120.0, 16},
    {"-inf", -inf, 120.0, 16},
    {"no tempo", std::nullopt, 120.0, 16},
    // Slow, zero and negative tempi count as the 20 bpm floor.
    {"0", 0.0, 20.0, 3},
    {"negative", -120.0, 20.0, 3},
    {"1", 1.0, 20.0, 3},
    {"1e-300", 1e-300, 20.0, 3},
    {"999", 999.0, 999.0, 134},
};
} // namespace

// Whatever a host's position reports as its tempo, the instrument plays finite sound and
// plays it, strum, arpeggiator, synced delay and LFO alike, exactly as at the tempo the
// report counts as.
TEST(HostTempo, EveryReportedTempoPlaysAsTheTempoItCountsAs)
{
    for (const auto& c : tempoCases)
    {
        for (const bool arp : {false, true})
        {
            SCOPED_TRACE(testing::Message() << c.what << (arp ? ", arpeggiator" : ", strum"));
            const Played played = playHeldKey(c.reported, arp);
            for (const float x : played.audio)
                ASSERT_TRUE(std::isfinite(x) && std::abs(x) <= 1.2f) << x;

            const Played expected = playHeldKey(c.countsAs, arp);
            EXPECT_EQ(played.noteOns, expected.noteOns);
            EXPECT_TRUE(played.audio == expected.audio);
            if (arp)
            {
                EXPECT_EQ(played.noteOns.size(), c.arpNoteOns);
            }
        }
    }
}
