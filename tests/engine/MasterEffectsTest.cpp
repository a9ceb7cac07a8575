#include "engine/MasterEffects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <vector>

namespace
{
constexpr double fs = 48000.0;

// The satch and delay stage with its smoothed amounts, on a delay line of the instrument's size.
class SatchAndDelay : public ::testing::Test
{
protected:
    float satch = 0, mix = 0, feedback = 0;
    juce::dsp::DelayLine<float> delayLine{192000};
    EchoClearing clearing;
    EffectTargets targets;

    void SetUp() override
    {
        delayLine.prepare({fs, 512, 2});
        delayLine.reset();
        targets = effectTargetsFor(0, 0, 0, fs);
    }

    // Settled amounts, as after the 10 ms smoothing has run its course.
    void settle(float satchRaw, float mixRaw, float feedbackRaw)
    {
        targets = effectTargetsFor(satchRaw, mixRaw, feedbackRaw, fs);
        satch = targets.satch;
        mix = targets.mix;
        feedback = targets.feedback;
    }

    void run(std::vector<float>& left, std::vector<float>& right)
    {
        processSatchAndDelay(left.data(), right.data(), (int)left.size(), targets, {satch, mix, feedback},
                             delayLine, clearing);
    }
};

TEST_F(SatchAndDelay, FullSatchStaysWithinItsLevel)
{
    targets = effectTargetsFor(127, 0, 0, fs);
    std::vector<float> left(48000), right(48000);
    for (size_t i = 0; i < left.size(); ++i)
        left[i] = right[i] = (float)std::sin((double)i * 0.02);
    run(left, right);
    EXPECT_GT(satch, 0.999f);
    float most = 0;
    for (size_t i = 24000; i < left.size(); ++i)
        most = std::max(most, std::abs(left[i]));
    // The single-precision smoother settles about 1.4e-5 short of 1: that much dry remains.
    EXPECT_LE(most, 0.26f + 2e-5f);
    EXPECT_GT(most, 0.25f);
}

TEST_F(SatchAndDelay, NothingSetLeavesTheSignalAlone)
{
    std::vector<float> left(4800), right(4800);
    for (size_t i = 0; i < left.size(); ++i)
    {
        left[i] = (float)std::sin((double)i * 0.01);
        right[i] = -left[i];
    }
    const auto l0 = left, r0 = right;
    run(left, right);
    EXPECT_EQ(left, l0);
    EXPECT_EQ(right, r0);
}

TEST(DelayTime, SyncedAndFreeTimes)
{
    EXPECT_FLOAT_EQ(delayTimeSamples(0, true, 120, fs), 3000.0f);    // 1/32 note
    EXPECT_FLOAT_EQ(delayTimeSamples(127, true, 120, fs), 91200.0f); // four beats, held at 1.9 s
    EXPECT_FLOAT_EQ(delayTimeSamples(127, true, 130, fs), (float)(4 * 60.0 / 130 * fs));
    EXPECT_FLOAT_EQ(delayTimeSamples(127, true, 5, fs), 91200.0f); // tempo floor of 20 bpm
    EXPECT_FLOAT_EQ(delayTimeSamples(0, false, 120, fs), 960.0f);
    EXPECT_FLOAT_EQ(delayTimeSamples(127, false, 120, fs), 44160.0f);
    EXPECT_FLOAT_EQ(delayTimeSamples(0, false, 120, 10.0), 1.0f); // never below one sample
}

TEST_F(SatchAndDelay, EchoArrivesAfterTheDelayTime)
{
    settle(0, 127, 0);
    delayLine.setDelay(delayTimeSamples(0, true, 120, fs));
    std::vector<float> left(8000, 0.0f), right(8000, 0.0f);
    left[10] = right[10] = 1.0f;
    run(left, right);
    // A full mix halves the centred dry impulse and adds the echo 3000 samples later.
    EXPECT_FLOAT_EQ(left[10], 0.5f);
    EXPECT_FLOAT_EQ(left[3010], 1.0f);
    EXPECT_FLOAT_EQ(right[3010], 1.0f);
    EXPECT_EQ(left[3009], 0.0f);
    EXPECT_EQ(left[6010], 0.0f); // no feedback, one echo
}

TEST_F(SatchAndDelay, FullFeedbackDiesOut)
{
    settle(0, 127, 127);
    delayLine.setDelay(100.0f);
    std::vector<float> left(100 * 60 + 1, 0.0f), right(left.size(), 0.0f);
    left[0] = right[0] = 1.0f;
    run(left, right);
    for (int echo = 1; echo < 60; ++echo)
        ASSERT_NEAR(left[(size_t)(100 * echo)], std::pow(0.85f, echo - 1), 1e-4) << echo;
    EXPECT_LT(std::abs(left.back()), 1e-4f);
}

TEST_F(SatchAndDelay, NonFiniteSampleClearsBothSidesAndTheEcho)
{
    settle(0, 64, 100);
    delayLine.setDelay(1000.0f);
    std::vector<float> left(3000, 0.0f), right(3000, 0.0f);
    left[0] = right[0] = 1.0f;
    left[500] = std::numeric_limits<float>::quiet_NaN();
    right[700] = std::numeric_limits<float>::infinity();
    run(left, right);
    EXPECT_EQ(left[500], 0.0f);
    EXPECT_EQ(right[500], 0.0f);
    EXPECT_EQ(left[700], 0.0f);
    EXPECT_EQ(right[700], 0.0f);
    for (size_t i = 701; i < left.size(); ++i)
        ASSERT_EQ(left[i], 0.0f) << i; // the impulse's echoes went with the cleared memory
}

// A smoothed amount that holds no number starts again from 0 and glides to its target.
TEST_F(SatchAndDelay, SmoothedAmountsThatAreNoNumberStartAgain)
{
    settle(60, 64, 100);
    const auto settled = targets;
    satch = std::numeric_limits<float>::quiet_NaN();
    mix = std::numeric_limits<float>::infinity();
    feedback = std::numeric_limits<float>::quiet_NaN();
    delayLine.setDelay(1000.0f);
    std::vector<float> left(4800, 0.1f), right(4800, 0.1f);
    run(left, right);
    EXPECT_NEAR(satch, settled.satch, 1e-4f);
    EXPECT_NEAR(mix, settled.mix, 1e-4f);
    EXPECT_NEAR(feedback, settled.feedback, 1e-4f);
    for (size_t i = 0; i < left.size(); ++i)
        ASSERT_TRUE(std::isfinite(left[i]) && std::isfinite(right[i])) << i;
}

// Clearing the echo memory costs a few operations, not the line's length, and leaves the delay
// giving, bit for bit, what the framework's reset of the whole line would leave it giving: at
// every delay, whole or not, over reads that reach behind the clear, across it and past it. Any
// change to how the framework's line is written, read or interpolated fails this.
TEST(EchoClearing, ClearsAsTheFrameworksResetDoes)
{
    juce::dsp::DelayLine<float> reset{192000}, cleared{192000};
    for (auto* line : {&reset, &cleared})
        line->prepare({fs, 512, 2});
    EchoClearing clearing;
    juce::Random random(30);
    const float delays[] = {1.0f, 1.5f, 2.0f, 7.25f, 100.75f, 999.0f, 3000.5f, 60000.3f, 192000.0f};
    int sample = 0;
    for (int block = 0; block < 400; ++block)
    {
        const float delay = delays[random.nextInt((int)std::size(delays))];
        reset.setDelay(delay);
        cleared.setDelay(delay);
        const int length = 1 + random.nextInt(3000);
        const int clearAt = random.nextInt(4) == 0 ? random.nextInt(length) : -1;
        for (int i = 0; i < length; ++i, ++sample)
        {
            const float in = random.nextFloat() * 2.0f - 1.0f;
            const float a = reset.popSample(0);
            const float b = clearing.echo(cleared.popSample(0), cleared);
            ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0) << "sample " << sample << " delay " << delay;
            reset.pushSample(0, in + 0.5f * a);
            cleared.pushSample(0, in + 0.5f * b);
            clearing.pushed(in + 0.5f * b, cleared);
            if (i == clearAt)
            {
                reset.reset();
                clearing.clear();
            }
        }
    }
}

// Every sample no number: each is silenced, and each clears the echo memory in a moment, so the
// delay takes no longer than with sound; what it held before is gone when the sound comes back.
TEST_F(SatchAndDelay, EverySampleNoNumberIsSilencedAndTheEchoComesBackClean)
{
    settle(0, 127, 100);
    delayLine.setDelay(100.0f);
    std::vector<float> left(1000, 0.0f), right(1000, 0.0f);
    left[0] = right[0] = 1.0f;
    run(left, right);
    std::vector<float> bad(20000, std::numeric_limits<float>::quiet_NaN()), badRight = bad;
    run(bad, badRight);
    for (size_t i = 0; i < bad.size(); ++i)
        ASSERT_TRUE(bad[i] == 0.0f && badRight[i] == 0.0f) << i;

    std::vector<float> after(1000, 0.0f), afterRight(1000, 0.0f);
    after[0] = afterRight[0] = 1.0f;
    run(after, afterRight);
    EXPECT_FLOAT_EQ(after[0], 0.5f);
    EXPECT_FLOAT_EQ(after[100], 1.0f); // the new echo, and nothing of the old ones
    for (size_t i = 1; i < after.size(); ++i)
        if (i % 100 != 0)
            ASSERT_EQ(after[i], 0.0f) << i;
}

TEST(MasterKnee, ContinuousAtTheKneeAndBelowItsCeiling)
{
    EXPECT_EQ(masterKnee(0.5f), 0.5f);
    EXPECT_EQ(masterKnee(0.8f), 0.8f);
    EXPECT_NEAR(masterKnee(0.8001f), 0.8001f, 1e-6f);
    EXPECT_NEAR(masterKnee(1.15f), 1.0816f, 1e-4f); // a full-scale sample at "master" 127
    EXPECT_NEAR(masterKnee(-1.15f), -1.0816f, 1e-4f);
    EXPECT_LE(masterKnee(1000.0f), 1.2f);
    EXPECT_GT(masterKnee(1000.0f), 1.19f);

    float samples[] = {1.0f, -1.0f, 0.1f};
    processMasterGain(samples, 3, 1.0);
    EXPECT_NEAR(samples[0], 1.0816f, 1e-4f);
    EXPECT_NEAR(samples[1], -1.0816f, 1e-4f);
    EXPECT_FLOAT_EQ(samples[2], 0.115f);
}

TEST(Reverb, OffLeavesTheSignalUntouchedAndOnChangesIt)
{
    juce::Reverb reverb;
    reverb.setSampleRate(fs);
    std::vector<float> left(4800), right(4800);
    for (size_t i = 0; i < left.size(); ++i)
        left[i] = right[i] = (float)std::sin((double)i * 0.05);
    const auto dry = left;
    processReverb(reverb, left.data(), right.data(), (int)left.size(), 50, 60, 0);
    EXPECT_EQ(left, dry);
    processReverb(reverb, left.data(), right.data(), (int)left.size(), 50, 60, 64);
    EXPECT_NE(left, dry);
    for (float s : left)
        ASSERT_TRUE(std::isfinite(s));
}
} // namespace
