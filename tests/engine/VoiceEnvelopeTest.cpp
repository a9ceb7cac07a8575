#include "engine/VoiceEnvelope.h"
#include "engine/VoiceBlockParams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
class Envelope : public ::testing::Test
{
protected:
    Voice voices[6];
    VoiceControls controls;
    Voice& v = voices[0];

    void prepare(double sampleRate = 48000.0)
    {
        prepareVoicesForBlock(voices, computeVoiceBlockParams(controls, 120.0), controls, sampleRate);
    }

    // Samples until the stage changes away from the given one (or the limit).
    int samplesInStage(int stage, int limit = 48000 * 30)
    {
        int n = 0;
        while (v.envStage == stage && n < limit)
        {
            stepEnvelope(v);
            ++n;
        }
        return n;
    }
};

TEST_F(Envelope, DefaultAttackDecayAndReleaseTimes)
{
    prepare();
    v.envStage = 1;

    // The attack rises by whole 240 Hz ticks of 200 samples: 14 ticks for 55.3 ms.
    const int ticks = (int)std::ceil(1.0 / v.attackIncrement);
    EXPECT_EQ(samplesInStage(1), ticks * 200);
    EXPECT_EQ(v.envLevel, 1.0);

    // Decay from 1 towards -0.04 with 0.933 s: sustain 90/127 after about 0.307 s.
    const double decaySeconds =
        v.decayTime * std::log((1.0 + v.decayOffset) / (v.sustainLevel + v.decayOffset));
    EXPECT_NEAR(samplesInStage(2) / 48000.0, decaySeconds, 1.0 / 240.0);
    EXPECT_NEAR(decaySeconds, 0.307, 0.001);
    EXPECT_EQ(v.envStage, 3);
    EXPECT_EQ(v.envLevel, v.sustainLevel);

    // Release from the sustain level towards -0.02 with 0.296 s, ending at 0.0005.
    v.envStage = 4;
    const double releaseSeconds =
        v.releaseTime * std::log((v.sustainLevel + v.releaseOffset) / (0.0005 + v.releaseOffset));
    EXPECT_NEAR(samplesInStage(4) / 48000.0, releaseSeconds, 1.0 / 240.0);
    EXPECT_NEAR(releaseSeconds, 1.056, 0.002);
    EXPECT_EQ(v.envStage, 0);
    EXPECT_EQ(v.envLevel, 0.0);
}

TEST_F(Envelope, LevelIsHeldBetweenControlTicks)
{
    prepare();
    v.envStage = 1;
    for (int i = 0; i < 199; ++i)
        EXPECT_EQ(stepEnvelope(v), 0.0f);
    const float first = stepEnvelope(v);
    EXPECT_EQ(first, (float)v.attackIncrement);
    for (int i = 0; i < 199; ++i)
        EXPECT_EQ(stepEnvelope(v), first);
}

TEST_F(Envelope, SustainFollowsAChangedControl)
{
    prepare();
    v.envStage = 3;
    v.envLevel = v.sustainLevel;
    controls.envS = 30;
    prepare();
    for (int i = 0; i < 200; ++i)
        stepEnvelope(v);
    EXPECT_DOUBLE_EQ(v.envLevel, 30.0 / 127.0);
}

TEST_F(Envelope, RetriggerRisesFromTheCurrentLevel)
{
    prepare();
    v.envStage = 4;
    v.envLevel = 0.4;
    v.controlCounter = 0;
    v.envStage = 1; // struck again during the release
    for (int i = 0; i < 200; ++i)
        stepEnvelope(v);
    EXPECT_DOUBLE_EQ(v.envLevel, 0.4 + v.attackIncrement);
}

TEST_F(Envelope, GateModeTimeConstants)
{
    controls.vcaMode = 1;
    prepare();
    v.envStage = 1;
    // 1.8 ms rise: 1 - 1/e of the way after 86.4 samples.
    for (int i = 0; i < 86; ++i)
        stepEnvelope(v);
    EXPECT_NEAR(v.envLevel, 1.0 - std::exp(-86.0 / 86.4), 1e-9);
    for (int i = 0; i < 48000; ++i)
        stepEnvelope(v);
    EXPECT_EQ(v.envStage, 1); // a held key stays in the attack stage
    EXPECT_NEAR(v.envLevel, 1.0, 1e-9);

    // 2.2 ms fall, then idle once below 1e-5.
    v.envStage = 4;
    const double start = v.envLevel;
    for (int i = 0; i < 106; ++i)
        stepEnvelope(v);
    EXPECT_NEAR(v.envLevel / start, std::exp(-106.0 / 105.6), 1e-6);
    EXPECT_GT(samplesInStage(4), 0);
    EXPECT_EQ(v.envStage, 0);
    EXPECT_EQ(v.envLevel, 0.0);
}

TEST_F(Envelope, NonFiniteLevelResetsToIdle)
{
    prepare();
    v.envStage = 3;
    v.envLevel = std::numeric_limits<double>::quiet_NaN();
    stepEnvelope(v);
    EXPECT_EQ(v.envStage, 0);
    EXPECT_EQ(v.envLevel, 0.0);
}
} // namespace
