#include "engine/MasterEffects.h"

#include <gtest/gtest.h>

#include <cmath>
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
                             delayLine);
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
