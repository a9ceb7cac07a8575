/*
 * Checks the maths that turns panel controls into voice settings: resonance feedback calibration
 * and its table, breakpoint curve lookups with their end rules and interpolation, tempo-synced LFO
 * rates, the block parameters computed from default and altered controls, and what
 * prepareVoicesForBlock then writes into each voice's envelope, LFO, control-rate and filter
 * state. The VoiceSetup fixture keeps six voices and one VoiceControls; each test changes controls
 * and then calls prepare, which recomputes the block parameters from them, so a change made after
 * prepare has no effect until prepare runs again.
 */
#include "engine/VoiceCurves.h"
#include "engine/VoiceBlockParams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// One vcf_res control value and the feedback k it should calibrate to.
struct ResonanceCase
{
    float vcfRes;
    double k;
};

TEST(ResonanceCalibration, GivesTheFeedbackForThePeakWanted)
{
    // The calibration is flat at both ends of the search: 0 and 8 share 0.334, and 120 and 121
    // share 3.763; from 122 it climbs to 4.04 at 127.
    const ResonanceCase cases[] = {{0, 0.334},  {8, 0.334},   {20, 1.240},  {40, 1.733},
                                   {64, 2.487}, {90, 3.098},  {120, 3.763}, {121, 3.763},
                                   {122, 3.98}, {124, 4.004}, {127, 4.04}};
    for (const auto& c : cases)
        EXPECT_NEAR(calibrateResonance(c.vcfRes), c.k, 0.0015) << "vcf_res " << c.vcfRes;
}

// EXPECT_DOUBLE_EQ allows only a few ulps, so from 122 up the value must come from the formula
// itself rather than a bisection that stops within a tolerance.
TEST(ResonanceCalibration, DirectFormulaFrom122Up)
{
    EXPECT_DOUBLE_EQ(calibrateResonance(122), 3.98);
    EXPECT_DOUBLE_EQ(calibrateResonance(127), 4.04);
    // 121 still bisects towards its 28.4 dB target, well below the direct 3.98.
    EXPECT_LT(calibrateResonance(121), 3.9);
}

// Exact comparison over all 128 integer settings means the table must store calibrateResonance's
// results bit for bit, not an approximation of them.
TEST(ResonanceCalibration, TableHoldsExactlyTheCalibratedValues)
{
    for (int r = 0; r < 128; ++r)
        EXPECT_EQ(resonanceFeedback((float)r), calibrateResonance((float)r)) << r;
    // A fractional setting must also match exactly, so the lookup cannot blend neighbouring table
    // entries.
    EXPECT_EQ(resonanceFeedback(20.5f), calibrateResonance(20.5f));
}

// One lookup: the curve, the control value, the expected output, and a label for the failure
// message.
struct CurveCase
{
    const BreakpointCurve* curve;
    float v;
    float expected;
    const char* name;
};

TEST(BreakpointCurves, EndRulesAndBreakpoints)
{
    // Values below the range (-5) and above it (300) take the end values. Flat stretches hold:
    // decay stays at 68 from 0 to 16. Some curves step at the start: LFO delay is 0 at 0 and 0.5
    // but 0.02 at 1, and DCO LFO cents jump from 0 to 19 between 0 and 1.
    const CurveCase cases[] = {
        {&attackMsCurve, -5, 13, "attack below"},
        {&attackMsCurve, 0, 13, "attack 0"},
        {&attackMsCurve, 127, 3183, "attack 127"},
        {&attackMsCurve, 300, 3183, "attack above"},
        {&attackMsCurve, 64, 522, "attack 64"},
        {&decayMsCurve, 0, 68, "decay 0"},
        {&decayMsCurve, 16, 68, "decay 16"},
        {&decayMsCurve, 127, 18990, "decay 127"},
        {&envOffsetCurve, 3, 0.01f, "offset low"},
        {&envOffsetCurve, 127, 0.3f, "offset 127"},
        {&envOffsetCurve, 80, 0.035f, "offset 80"},
        {&lfoRateCurve, 0, 0.05f, "rate 0"},
        {&lfoRateCurve, 127, 29.51f, "rate 127"},
        {&lfoDelayCurve, 0, 0, "delay 0"},
        {&lfoDelayCurve, 0.5f, 0, "delay 0.5"},
        {&lfoDelayCurve, 1, 0.02f, "delay 1"},
        {&lfoDelayCurve, 32, 0.02f, "delay 32"},
        {&lfoDelayCurve, 127, 3.0f, "delay 127"},
        {&lfoFadeCurve, 0, 0.4f, "fade 0"},
        {&lfoFadeCurve, 32, 0.4f, "fade 32"},
        {&lfoFadeCurve, 100, 0.9f, "fade 100"},
        {&lfoFadeCurve, 127, 0.9f, "fade 127"},
        {&dcoLfoCentsCurve, 0, 0, "cents 0"},
        {&dcoLfoCentsCurve, 1, 19, "cents 1"},
        {&dcoLfoCentsCurve, 16, 19, "cents 16"},
        {&dcoLfoCentsCurve, 127, 375, "cents 127"},
        {&resonancePeakCurve, 0, 1.2f, "peak 0"},
        {&resonancePeakCurve, 56, 7.9f, "peak 56"},
        {&resonancePeakCurve, 120, 29.6f, "peak 120"},
        {&resonancePeakCurve, 121, 29.6f, "peak 121"},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(lookupCurve(c.v, *c.curve), c.expected) << c.name;
}

// sqrt(142 * 616) = sqrt(87472), about 295.8 ms, well below the linear midpoint of 379 ms.
TEST(BreakpointCurves, GeometricAndLinearInterpolation)
{
    // Geometric: halfway between 32 (142 ms) and 48 (616 ms) is the geometric mean.
    EXPECT_NEAR(lookupCurve(40, decayMsCurve), std::sqrt(142.0 * 616.0), 0.01);
    // Linear, and falling between 64 and 80.
    EXPECT_FLOAT_EQ(lookupCurve(72, envOffsetCurve), 0.04f);
    // Linear interpolation halfway between 48 and 56 on a curve that falls over that span.
    EXPECT_FLOAT_EQ(lookupCurve(52, resonancePeakCurve), 8.65f);
    // The resonance law is uneven: it falls from 48 to 56.
    EXPECT_GT(lookupCurve(48, resonancePeakCurve), lookupCurve(56, resonancePeakCurve));
}

// NaN fails every ordered comparison, and the lookup sends it to the top breakpoint.
TEST(BreakpointCurves, NonFiniteValueGivesTheTopValue)
{
    EXPECT_FLOAT_EQ(lookupCurve(std::numeric_limits<float>::quiet_NaN(), attackMsCurve), 3183.0f);
}

// At 120 bpm there are two beats a second, so 0.5 Hz is one cycle every four beats and 16 Hz is
// eight cycles a beat.
TEST(LfoSync, NoteLengthsFromTheTempo)
{
    EXPECT_DOUBLE_EQ(lfoSyncRateHz(0, 120), 0.5);
    EXPECT_DOUBLE_EQ(lfoSyncRateHz(127, 120), 16.0);
    EXPECT_NEAR(lfoSyncRateHz(40, 120), 120.0 / 45.0, 1e-12);
    // Tempos below 20 bpm count as 20.
    EXPECT_DOUBLE_EQ(lfoSyncRateHz(0, 5), lfoSyncRateHz(0, 20));
}

// The default patch gives lfoSyncHz equal to lfoSyncRateHz(40, 120) and resonanceK equal to the
// calibration at 20.
TEST(VoiceBlockParams, DefaultPatch)
{
    const VoiceControls controls;
    const auto p = computeVoiceBlockParams(controls, 120.0);
    EXPECT_NEAR(p.lfoSyncHz, 2.6667, 1e-4);
    EXPECT_NEAR(p.resonanceK, 1.240, 0.0015);
    EXPECT_EQ(p.subGain, 0.0);
    EXPECT_EQ(p.noiseGain, 0.0);
    EXPECT_EQ(p.dcoLfoCents, 0.0);
    EXPECT_NEAR(p.pwManual, 0.32, 1e-7);
    EXPECT_NEAR(p.pwDepth, 0.18, 1e-7);
    EXPECT_FALSE(p.pwmFromLfo);
    EXPECT_TRUE(p.waveSaw);
    EXPECT_FALSE(p.wavePulse);
    EXPECT_FALSE(p.gateMode);
    // Exact equality means the code must form this product in float with the same constant.
    EXPECT_EQ(p.cutoffBaseOctaves, 90.0f * 0.1099f);
    // 90 * 0.1099 = 9.891 octaves above 5.98 Hz: 5.98 * 2^9.891 is about 5678 Hz.
    EXPECT_NEAR(5.98 * std::exp2(p.cutoffBaseOctaves), 5678, 1.0);
    EXPECT_NEAR(p.keyboardTrack, 64.0 / 127.0, 1e-12);
    EXPECT_NEAR(p.envCutoffDepth, 4.0, 1e-6);
    EXPECT_EQ(p.lfoCutoffDepth, 0.0);
}

// Each control is pushed to a threshold or an end: sync 0 makes lfoSyncHz -1; sub 11 still gives
// no sub; PWM 111 leaves at most 0.002 of manual width; polarity 1 flips the envelope depth to -4
// octaves; pwmSrc 0 takes PWM from the LFO; vcaMode 1 selects gate mode.
TEST(VoiceBlockParams, SwitchesAndLevels)
{
    VoiceControls c;
    c.sync = 0;
    c.dcoSub = 11;
    c.dcoPwm = 111;
    c.vcfPol = 1;
    c.pwmSrc = 0;
    c.vcaMode = 1;
    c.dcoLfo = 1;
    c.dcoNoise = 127;
    c.vcfLfo = 127;
    auto p = computeVoiceBlockParams(c, 120.0);
    EXPECT_EQ(p.lfoSyncHz, -1.0);
    EXPECT_EQ(p.subGain, 0.0);
    EXPECT_LE(p.pwManual, 0.002);
    EXPECT_NEAR(p.envCutoffDepth, -4.0, 1e-6);
    EXPECT_TRUE(p.pwmFromLfo);
    EXPECT_TRUE(p.gateMode);
    EXPECT_FLOAT_EQ((float)p.dcoLfoCents, 19.0f);
    EXPECT_NEAR(p.noiseGain, 0.35, 1e-12);
    EXPECT_NEAR(p.lfoCutoffDepth, 3.5, 1e-12);

    // At the top of their ranges the sub reaches about 1.2274, the manual width reaches zero and
    // the PWM depth reaches 0.5.
    c.dcoSub = 127;
    c.dcoPwm = 127;
    p = computeVoiceBlockParams(c, 120.0);
    EXPECT_NEAR(p.subGain, 1.2274, 1e-4);
    EXPECT_EQ(p.pwManual, 0.0);
    EXPECT_EQ(p.pwDepth, 0.5);
}

// Six voices and the controls that prepareVoicesForBlock reads.
class VoiceSetup : public ::testing::Test
{
protected:
    Voice voices[6];
    VoiceControls controls;

    void prepare(double sampleRate, double bpm = 120.0)
    {
        prepareVoicesForBlock(voices, computeVoiceBlockParams(controls, bpm), controls, sampleRate);
    }
};

TEST_F(VoiceSetup, DefaultEnvelopeTimesAndOffsets)
{
    prepare(48000);
    for (const auto& v : voices)
    {
        // 48000 / 200 gives a 240 Hz control rate.
        EXPECT_EQ(v.controlDivider, 200);
        // The attack rises by attackIncrement per 240 Hz tick, so 1 / (increment * 240) is the
        // attack time in seconds.
        EXPECT_NEAR(1.0 / (v.attackIncrement * 240.0), 0.0553, 0.0001); // attack time in s
        EXPECT_NEAR(v.decayTime, 0.933, 0.001);
        EXPECT_NEAR(v.decayOffset, 0.04, 1e-6);
        EXPECT_NEAR(v.releaseTime, 0.296, 0.001);
        EXPECT_NEAR(v.releaseOffset, 0.02, 1e-6);
        EXPECT_NEAR(v.sustainLevel, 90.0 / 127.0, 1e-12);
        EXPECT_EQ(v.sampleRate, 48000.0);
        EXPECT_FALSE(v.gateMode);
        EXPECT_EQ(v.lfoDelay, 0.0);
        EXPECT_NEAR(v.lfoFade, 0.4, 1e-6);
    }
}

TEST_F(VoiceSetup, ControlRateAndGateTimeConstants)
{
    prepare(44100);
    // 44100 / 240 = 183.75, which comes out as 184.
    EXPECT_EQ(voices[0].controlDivider, 184);
    // One-pole coefficients with time constants of 1.8 ms for attack and 2.2 ms for release.
    EXPECT_NEAR(voices[0].gateAttackCoeff, 1.0 - std::exp(-1.0 / (44100 * 0.0018)), 1e-15);
    EXPECT_NEAR(voices[0].gateReleaseCoeff, 1.0 - std::exp(-1.0 / (44100 * 0.0022)), 1e-15);
    prepare(100);
    // Even at 100 Hz, below the control rate, the divider stays at least 1.
    EXPECT_EQ(voices[0].controlDivider, 1);
}

TEST_F(VoiceSetup, LfoRatesWithSyncOffAndOn)
{
    struct Case
    {
        float rate;
        float sync;
        double hz;
    };
    // With sync off the rate follows the free curve; with sync on the same values follow
    // lfoSyncRateHz at 120 bpm.
    const Case cases[] = {{40, 0, 2.779},  {0, 0, 0.1}, {127, 0, 29.51},
                          {40, 1, 2.6667}, {0, 1, 0.5}, {127, 1, 16}};
    for (const auto& c : cases)
    {
        controls.lfoRate = c.rate;
        controls.sync = c.sync;
        prepare(48000);
        // The LFO increment is cycles per sample, so multiplying by the sample rate gives Hz.
        EXPECT_NEAR(voices[3].lfoIncrement * 48000.0, c.hz, 0.001) << c.rate << " sync " << c.sync;
    }
}

TEST_F(VoiceSetup, LfoDelayAndFade)
{
    const float values[] = {0, 1, 32, 127};
    // These match lfoDelayCurve and lfoFadeCurve at the same control values.
    const double delays[] = {0, 0.02, 0.02, 3.0};
    const double fades[] = {0.4, 0.4, 0.4, 0.9};
    for (int i = 0; i < 4; ++i)
    {
        controls.lfoDelay = values[i];
        prepare(48000);
        EXPECT_NEAR(voices[0].lfoDelay, delays[i], 1e-6);
        EXPECT_NEAR(voices[0].lfoFade, fades[i], 1e-6);
    }
}

// Stages at magnitude 150, NaN or infinity are cleared, while 50 and -99 survive, so the limit
// lies between 99 and 150. A blown-up voice has all four stages zeroed, not just the bad one.
TEST_F(VoiceSetup, ClearsOnlyBlownUpFilters)
{
    voices[0].filterStage[2] = 150.0;
    voices[1].filterStage[0] = -150.0;
    voices[2].filterStage[3] = std::numeric_limits<double>::quiet_NaN();
    voices[3].filterStage[1] = std::numeric_limits<double>::infinity();
    voices[4].filterStage[0] = 50.0;
    voices[4].filterStage[3] = -99.0;
    prepare(48000);
    for (int v = 0; v < 4; ++v)
        for (double s : voices[v].filterStage)
            EXPECT_EQ(s, 0.0) << "voice " << v;
    EXPECT_EQ(voices[4].filterStage[0], 50.0);
    EXPECT_EQ(voices[4].filterStage[3], -99.0);
}
} // namespace
