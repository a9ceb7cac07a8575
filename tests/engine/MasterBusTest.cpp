#include "engine/MasterBus.h"

#include "SignalMeasure.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr double fs = 48000.0;
constexpr double pi = 3.141592653589793;

// Gain in dB of the high-pass stage for a steady sine, measured after it settles.
double hpfGainDb(int mode, double hz)
{
    HpfStage stage;
    setupHpf(stage, mode, fs);
    std::vector<double> in, out;
    for (int i = 0; i < 96000; ++i)
    {
        const double x = std::sin(2.0 * pi * hz * i / fs);
        in.push_back(x);
        out.push_back(processHpf(stage, x));
    }
    return measure::toDb(measure::rms(out, 48000) / measure::rms(in, 48000));
}

TEST(HighPassStage, FlatModePassesTheSignalUnchanged)
{
    HpfStage stage;
    setupHpf(stage, 1, fs);
    for (double x : {0.3, -1.7, 1e-9, 12.0})
        EXPECT_EQ(processHpf(stage, x), x);
}

TEST(HighPassStage, ModesShapeTheLows)
{
    struct Case
    {
        int mode;
        double hz, db, tolerance;
    };
    const Case cases[] = {
        {0, 20, 10.0, 0.3},  {0, 10000, 1.5, 0.05}, // low boost: 8.5 dB shelf plus 1.5 dB
        {2, 250, -3.0, 0.2}, {2, 62.5, -12.3, 0.3},  {2, 8000, 0.0, 0.1}, // 6 dB per octave below 250 Hz
        {3, 670, -3.0, 0.2}, {3, 167.5, -12.3, 0.3}, {3, 12000, 0.0, 0.1},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(hpfGainDb(c.mode, c.hz), c.db, c.tolerance)
            << "mode " << c.mode << " at " << c.hz << " Hz";
}

TEST(HighPassStage, ModeChangeKeepsTheStates)
{
    HpfStage stage;
    stage.hpState = 0.25;
    stage.shelfState = -0.5;
    setupHpf(stage, 3, fs);
    EXPECT_EQ(stage.hpState, 0.25);
    EXPECT_EQ(stage.shelfState, -0.5);
    processHpf(stage, 1.0);
    EXPECT_EQ(stage.shelfState, -0.5); // the branch not in use keeps its value
}

// A state that holds no number restarts from silence at the next block's setup; any other keeps.
TEST(HighPassStage, ANonFiniteStateRestartsAtTheNextSetup)
{
    for (const double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL})
    {
        HpfStage stage;
        stage.hpState = bad;
        stage.shelfState = 0.5;
        setupHpf(stage, 2, fs);
        EXPECT_EQ(stage.hpState, 0.0);
        EXPECT_EQ(stage.shelfState, 0.5);
        stage.shelfState = bad;
        setupHpf(stage, 0, fs);
        EXPECT_EQ(stage.shelfState, 0.0);
        EXPECT_TRUE(std::isfinite(processHpf(stage, 1.0)));
    }
}

class Chorus : public ::testing::Test
{
public:
    double voiceSumGain = 1.0;
    HpfStage hpf;
    ChorusState chorus;
    OnePole taps[6];

    void SetUp() override
    {
        chorus.buffer.assign(1024, 0.0f);
        chorus.mask = 1023;
        chorus.sampleRate = fs;
        for (auto& t : taps)
            t.coeff = onePoleCoefficient(6000.0, fs);
    }

    // One sample of the bus; the dry value is what 0.42 times the sum becomes.
    void run(double voiceSum, float& left, float& right)
    {
        processMasterSample({voiceSumGain, hpf, chorus, taps}, 1.0, voiceSum, 1.0, left, right);
    }
};

TEST_F(Chorus, ReadCubicIsExactOnStoredSamplesAndLines)
{
    for (int i = 0; i < 1024; ++i)
        chorus.buffer[(size_t)i] = (float)(i % 512) * 0.25f;
    chorus.writeIndex = 300;
    EXPECT_EQ(readCubic(chorus, 100.0), chorus.buffer[200]);
    EXPECT_FLOAT_EQ(readCubic(chorus, 100.5), 0.25f * 199.5f); // a line is interpolated exactly
    chorus.writeIndex = 2;
    EXPECT_EQ(readCubic(chorus, 4.0), chorus.buffer[1022]); // wraps round the buffer
}

TEST_F(Chorus, OffGivesTheSameDrySignalOnBothSides)
{
    chorus.mode = 0;
    for (int i = 0; i < 2000; ++i)
    {
        float l = 0, r = 0;
        const double x = std::sin(i * 0.05);
        run(x, l, r);
        ASSERT_EQ(l, r);
        ASSERT_EQ(l, (float)(0.42 * x));
    }
    // The memory still fills, so switching on has valid delayed samples at once.
    EXPECT_EQ(chorus.writeIndex, 2000 & 1023);
    EXPECT_EQ(chorus.buffer[(size_t)((2000 - 1) & 1023)], (float)(0.42 * std::sin(1999 * 0.05)));
    EXPECT_EQ(chorus.lfoPhase, 0.0);
}

// The delay of each tap, from the first sample at which an impulse shows in its wet part.
void impulseArrivals(Chorus& t, int mode, int& earliest, int& latest)
{
    t.chorus.mode = mode;
    earliest = 100000;
    latest = 0;
    for (int impulse = 0; impulse < 60; ++impulse)
    {
        float l = 0, r = 0;
        t.run(1.0 / 0.42, l, r);
        int arrivedL = -1, arrivedR = -1;
        for (int i = 1; i < 2000; ++i)
        {
            t.run(0.0, l, r);
            if (arrivedL < 0 && std::abs(l) > 1e-3)
                arrivedL = i;
            if (arrivedR < 0 && std::abs(r) > 1e-3)
                arrivedR = i;
        }
        earliest = std::min({earliest, arrivedL, arrivedR});
        latest = std::max({latest, arrivedL, arrivedR});
    }
}

TEST_F(Chorus, TapsMoveBetweenOneAndAHalfAndFiveMilliseconds)
{
    for (int mode : {1, 2})
    {
        int earliest = 0, latest = 0;
        impulseArrivals(*this, mode, earliest, latest);
        EXPECT_GE(earliest, (int)(0.0015 * fs) - 2) << mode;
        EXPECT_LE(earliest, (int)(0.0015 * fs) + 10) << mode;
        EXPECT_LE(latest, (int)(0.0051 * fs) + 2) << mode;
        EXPECT_GE(latest, (int)(0.0051 * fs) - 12) << mode;
    }
}

TEST_F(Chorus, BothModesGiveDifferentSidesAtTheirOwnRates)
{
    for (int mode : {1, 2})
    {
        chorus.mode = mode;
        chorus.lfoPhase = 0.0;
        double difference = 0.0;
        for (int i = 0; i < 48000; ++i)
        {
            float l = 0, r = 0;
            run(std::sin(i * 0.03), l, r);
            difference += std::abs(l - r);
        }
        EXPECT_GT(difference / 48000.0, 0.01) << mode;
        EXPECT_NEAR(chorus.lfoPhase, mode == 1 ? 0.52 : 0.86, 1e-9) << mode;
    }
}

TEST_F(Chorus, NormaliserFollowsTheSquareRootOfTheVoices)
{
    chorus.mode = 0;
    float l = 0, r = 0;
    for (int i = 0; i < 20000; ++i)
        processMasterSample({voiceSumGain, hpf, chorus, taps}, 1.0, 0.0, 1.0, l, r);
    EXPECT_DOUBLE_EQ(voiceSumGain, 1.0); // one fully open voice
    for (int i = 0; i < 20000; ++i)
        processMasterSample({voiceSumGain, hpf, chorus, taps}, 1.0, 0.0, 6.0, l, r);
    EXPECT_NEAR(voiceSumGain, 1.0 / std::sqrt(0.55 * 6.0), 1e-6);
}

// A sample that is no number passes to its own outputs, never into the chorus memory: the taps
// read silence where it was and the sound goes on. A tap filter holding no number restarts.
TEST_F(Chorus, ASampleThatIsNoNumberLeavesNothingBehind)
{
    chorus.mode = 2;
    float l = 0, r = 0;
    for (int i = 0; i < 2000; ++i)
        run(std::sin(i * 0.05), l, r);
    run(std::nan(""), l, r);
    EXPECT_TRUE(std::isnan(l));
    taps[4].state = HUGE_VAL;
    for (int i = 0; i < 2000; ++i)
    {
        run(std::sin(i * 0.05), l, r);
        ASSERT_TRUE(std::isfinite(l) && std::isfinite(r)) << i;
    }
    for (float s : chorus.buffer)
        ASSERT_TRUE(std::isfinite(s));
    for (const auto& t : taps)
        EXPECT_TRUE(std::isfinite(t.state));
}

TEST(MasterGains, LevelAndMasterRanges)
{
    EXPECT_NEAR(measure::toDb(vcaLevelGainFor(0)), -24.0, 1e-9);
    EXPECT_NEAR(measure::toDb(vcaLevelGainFor(127)), 0.0, 1e-9);
    EXPECT_NEAR(measure::toDb(masterGainFor(0)), -30.0, 1e-9);
    EXPECT_DOUBLE_EQ(masterGainFor(127), 1.0);
}
} // namespace
