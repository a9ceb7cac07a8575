#include "engine/TK88Processor.h"

#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

// However a DSP state came to hold no number, it does not keep it: the stage that finds one
// starts again from silence, and a re-activation starts every stage again.

namespace
{
constexpr double bad = std::numeric_limits<double>::quiet_NaN();

// Every state of the master bus and the effects, left holding no number.
void spoil(TK88Processor& p)
{
    p.hpfStage.hpState = p.hpfStage.shelfState = bad;
    for (auto& tap : p.chorusTapFilters)
        tap.state = bad;
    p.satchSmoothed = p.delayMixSmoothed = p.delayFeedbackSmoothed = (float)bad;
}

// The output of blocks of a chord, from a seeded processor with these settings.
std::vector<float> chordOutput(bool spoiled, float hpfMode)
{
    ProcessorHarness h;
    h->random.setSeed(11);
    h.set("hpf", hpfMode);
    h.set("satch", 40.0f);
    h.set("del_mix", 50.0f);
    h.set("chorus", 2.0f);
    if (spoiled)
        spoil(*h);
    std::vector<float> out;
    juce::AudioBuffer<float> audio(2, 512);
    h.run(audio, press(62));
    for (int b = 0; b < 12; ++b)
    {
        h.run(audio);
        for (int c = 0; c < 2; ++c)
            out.insert(out.end(), audio.getReadPointer(c), audio.getReadPointer(c) + 512);
    }
    return out;
}
} // namespace

// Each stage finds its spoiled state at the start of the block and plays, from its first sample,
// exactly what it would have played from silence.
TEST(NonFiniteStates, EachStageStartsAgainFromSilenceInTheFirstBlock)
{
    for (const float mode : {0.0f, 2.0f}) // the low boost's state and the high-pass's
    {
        SCOPED_TRACE(mode);
        const auto fresh = chordOutput(false, mode);
        const auto spoiled = chordOutput(true, mode);
        ASSERT_EQ(fresh.size(), spoiled.size());
        EXPECT_EQ(std::memcmp(fresh.data(), spoiled.data(), fresh.size() * sizeof(float)), 0);
    }
}

TEST(NonFiniteStates, PrepareStartsEveryStateAgain)
{
    ProcessorHarness h;
    spoil(*h);
    h->voiceSumGain = bad;
    h->noiseState = bad;
    h->delayClearing.clear();
    h->prepareToPlay(44100.0, 256);

    EXPECT_EQ(h->hpfStage.hpState, 0.0);
    EXPECT_EQ(h->hpfStage.shelfState, 0.0);
    for (const auto& tap : h->chorusTapFilters)
        EXPECT_EQ(tap.state, 0.0);
    EXPECT_EQ(h->voiceSumGain, 1.0);
    EXPECT_EQ(h->noiseState, 0.0);
    for (const float s : {h->satchSmoothed, h->delayMixSmoothed, h->delayFeedbackSmoothed})
        EXPECT_EQ(s, 0.0f);
    EXPECT_EQ(h->delayClearing.pushesSinceClear, EchoClearing::none);
}
