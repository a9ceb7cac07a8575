/*
 * Drives single voices and groups of six directly through the render functions, without a
 * processor, and measures what they produce: oscillator pitch, pulse and sub thresholds, filter
 * cutoff and self-oscillation, small differences between voices, LFO delay and fade, drift bounds,
 * and release down to skipping. It also checks recovery from non-finite or huge state. Other tests
 * check that the six-voice and long-run renders give bit-identical sums, voice state and random
 * draws to the one-voice, one-sample path. The fixture numbers its voices and turns sync off. Each
 * test sets controls, calls prepare, uses strike to set the fields a note start leaves, and
 * collects voiceSum sample by sample with render.
 */
#include "engine/VoiceRender.h"

#include "SignalMeasure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
// All timings below are in samples at this rate: 4800 is 0.1 s and 9600 is 0.2 s.
constexpr double fs = 48000.0;

// One voice (or six) driven directly, without a processor.
class VoiceRender : public ::testing::Test
{
public:
    Voice voices[6];
    VoiceControls controls;
    VoiceBlockParams params;
    // A fixed seed, so noise and drift draws repeat from run to run.
    juce::Random random{1234};

    void SetUp() override
    {
        // Tests that compare two voices on the same note depend on each voice having its own
        // index.
        for (int i = 0; i < 6; ++i)
            voices[i].voiceIndex = i;
        // With sync off the LFO runs at its free rate; the block parameters then carry -1 as the
        // sync rate.
        controls.sync = 0;
    }

    void prepare()
    {
        params = computeVoiceBlockParams(controls, 120.0);
        prepareVoicesForBlock(voices, params, controls, fs);
    }

    // What startVoice leaves for the render, on a note at a frequency.
    static void strike(Voice& v, int note, double hz)
    {
        v.note = note;
        v.frequency = v.targetFrequency = hz;
        v.glideCoeff = 1.0;
        v.timeSinceNoteOn = 0.0;
        v.lfoPhase = 0.0;
        // Stage 1 is the attack, so the render starts the envelope rising from the current level.
        v.envStage = 1;
        v.gate = true;
    }

    // The same noise value is fed to every sample; the random generator is the fixture's own.
    std::vector<double> render(Voice& v, int samples, double noise = 0.0)
    {
        std::vector<double> out((size_t)samples);
        for (auto& s : out)
        {
            // renderVoiceSample adds into the sums it is given, so a fresh VoiceSums each sample
            // keeps only this sample's output.
            VoiceSums sums;
            renderVoiceSample(v, params, noise, random, sums);
            s = sums.voiceSum;
        }
        return out;
    }
};

// With dt = 0.1, at t = 0.05 the correction is 2 * 0.5 - 0.25 - 1 = -0.25. It is nonzero only
// within one dt of the wrap on either side.
TEST(PolyBlep, CorrectsOnlyNearTheStep)
{
    EXPECT_DOUBLE_EQ(polyBlep(0.0, 0.1), -1.0);
    EXPECT_DOUBLE_EQ(polyBlep(0.05, 0.1), -0.25);
    EXPECT_NEAR(polyBlep(0.95, 0.1), 0.25, 1e-12);
    EXPECT_DOUBLE_EQ(polyBlep(0.5, 0.1), 0.0);
}

// The expected value repeats the noise filter step by step; EXPECT_EQ needs the same order of
// arithmetic, not just the same result.
TEST(NoiseSource, OneDrawPerSampleThroughTheLowPass)
{
    juce::Random a(7), b(7);
    double state = 0.0;
    const double coeff = 0.2;
    double expectedState = 0.0;
    for (int i = 0; i < 100; ++i)
    {
        const double white = 2.0 * b.nextDouble() - 1.0;
        const double v = (white - expectedState) * coeff;
        const double lp = expectedState + v;
        expectedState = lp + v;
        // v = (white - state) * coeff, lp = state + v, and the new state is lp + v; the output is
        // the level times lp.
        EXPECT_EQ(nextNoiseSample(state, coeff, 0.35, a), 0.35 * lp);
    }
    // A silent noise level still advances the shared generator.
    nextNoiseSample(state, coeff, 0.0, a);
    b.nextDouble();
    EXPECT_EQ(a.nextInt(), b.nextInt());
}

TEST_F(VoiceRender, SkippedVoiceDoesNoWork)
{
    prepare();
    // A prepared but never struck voice is compared byte for byte after one sample: no field may
    // change, the sums stay zero and no random number is drawn, even with noise offered.
    Voice before = voices[2];
    VoiceSums sums;
    juce::Random untouched(1234);
    renderVoiceSample(voices[2], params, 0.3, random, sums);
    EXPECT_EQ(std::memcmp(&before, &voices[2], sizeof(Voice)), 0);
    EXPECT_EQ(sums.voiceSum, 0.0);
    EXPECT_EQ(sums.envSum, 0.0);
    EXPECT_EQ(random.nextInt(), untouched.nextInt());
}

TEST_F(VoiceRender, PitchOfTheOscillator)
{
    prepare();
    for (double hz : {110.0, 440.0, 1000.0})
    {
        // A copy of the prepared voice, so each frequency starts from the same state.
        Voice v = voices[0];
        strike(v, 69, hz);
        const auto out = render(v, 48000);
        // The first 0.1 s is skipped, and pitch must be within 1e-4 of the target, which is 0.044
        // Hz at 440.
        EXPECT_NEAR(measure::pitchFromZeroCrossings(out, fs, 4800), hz, hz * 1e-4) << hz;
    }
}

// Saw is off and noise is zero by default, so only the pulse or the sub can sound. The pulse is
// silent from PWM 111, and the sub is silent up to 11 and sounds from 12. Silence here means an
// RMS of exactly zero.
TEST_F(VoiceRender, SilentPulseAndSubThresholds)
{
    controls.waveSaw = 0;
    controls.wavePulse = 1;
    struct Case
    {
        float pwm, sub;
        bool wavePulse, sounds;
    };
    const Case cases[] = {{110, 0, true, true},   {111, 0, true, false}, {127, 0, true, false},
                          {40, 11, false, false}, {40, 12, false, true}, {40, 0, false, false}};
    for (const auto& c : cases)
    {
        controls.dcoPwm = c.pwm;
        controls.dcoSub = c.sub;
        controls.wavePulse = c.wavePulse ? 1.0f : 0.0f;
        prepare();
        Voice v = voices[1];
        strike(v, 60, 261.6);
        const double level = measure::rms(render(v, 9600));
        if (c.sounds)
            EXPECT_GT(level, 1e-3) << c.pwm << " " << c.sub;
        else
            EXPECT_EQ(level, 0.0) << c.pwm << " " << c.sub;
    }
}

// The filter's response at the harmonics of a low saw, relative to the lowest ones:
// the first harmonic frequency at which it has fallen by 12 dB.
double frequencyTwelveDbDown(const std::vector<double>& out, double f0)
{
    // The fundamental, measured after the first 0.2 s so the filter has settled.
    const double reference = measure::amplitudeAt(out, f0, fs, 9600);
    for (int h = 2; h * f0 < 20000.0; ++h)
    {
        // A saw's harmonics fall as 1/h, so multiplying by h removes the source slope and leaves
        // the filter's own response. At f0 = 55 the search tries 110, 165 and so on, and returns
        // 20000 if nothing falls 12 dB.
        const double response = measure::amplitudeAt(out, h * f0, fs, 9600) * h / reference;
        if (measure::toDb(response) < -12.0)
            return h * f0;
    }
    return 20000.0;
}

TEST_F(VoiceRender, CutoffMovesWithVcfFreq)
{
    // Envelope, keyboard tracking and resonance are off and sustain is full, so only vcf_freq sets
    // the cutoff.
    controls.vcfEnv = 0;
    controls.vcfKybd = 0;
    controls.vcfRes = 0;
    controls.envS = 127;
    const double f0 = 55.0;
    double corner[2];
    const float freqs[2] = {50, 70};
    for (int i = 0; i < 2; ++i)
    {
        controls.vcfFreq = freqs[i];
        prepare();
        Voice v = voices[4];
        strike(v, 60, f0);
        corner[i] = frequencyTwelveDbDown(render(v, 48000), f0);
    }
    // 20 steps of "vcf_freq" are 2.2 octaves.
    EXPECT_NEAR(std::log2(corner[1] / corner[0]), 20 * 0.1099, 0.25);
    // 5.98 * 2^(50 * 0.1099) = 5.98 * 2^5.495, about 270 Hz, allowed to be 35 % off.
    EXPECT_NEAR(corner[0], 5.98 * std::exp2(50 * 0.1099), 0.35 * corner[0]);
}

// A filter with no input, excited once: it rings on only when the loop gain is above one.
double ringLevel(VoiceRender& t, float resonance, double& pitch)
{
    t.controls.waveSaw = 0;
    t.controls.vcfRes = resonance;
    t.controls.vcfEnv = 0;
    t.controls.vcfKybd = 0;
    t.controls.vcfFreq = 70;
    t.controls.envS = 127;
    // prepare must come after the controls are changed.
    t.prepare();
    Voice v = t.voices[0];
    t.strike(v, 60, 261.6);
    v.filterStage[0] = 0.05;
    const auto out = t.render(v, 96000);
    pitch = measure::pitchFromZeroCrossings(out, fs, 86400);
    return measure::rms(out, 86400);
}

TEST_F(VoiceRender, SelfOscillationFrom124)
{
    double pitch = 0.0;
    EXPECT_LT(ringLevel(*this, 121, pitch), 1e-6);
    // 5.98 * 2^7.693 is about 1237 Hz; the pitch must lie within 0.15 octave of it.
    EXPECT_GT(ringLevel(*this, 124, pitch), 0.01);
    // It sings near the cutoff: 70 steps above 5.98 Hz (about 1.3 kHz, plus the voice's cents).
    EXPECT_NEAR(std::log2(pitch / (5.98 * std::exp2(70 * 0.1099))), 0.0, 0.15);
    EXPECT_GT(ringLevel(*this, 127, pitch), 0.01);
}

TEST_F(VoiceRender, TwoVoicesOnOneNoteDifferSlightly)
{
    prepare();
    // Voices 0 and 2 on the same note: outputs differ, levels differ by under 1 dB but not by
    // zero, and pitches agree within 0.05 Hz.
    Voice a = voices[0], b = voices[2];
    strike(a, 60, 261.6);
    strike(b, 60, 261.6);
    const auto outA = render(a, 24000);
    const auto outB = render(b, 24000);
    EXPECT_NE(outA, outB);
    const double levelDiffDb = measure::toDb(measure::rms(outA, 4800) / measure::rms(outB, 4800));
    EXPECT_NE(levelDiffDb, 0.0);
    EXPECT_LT(std::abs(levelDiffDb), 1.0);
    EXPECT_NEAR(measure::pitchFromZeroCrossings(outA, fs, 4800),
                measure::pitchFromZeroCrossings(outB, fs, 4800), 0.05);
}

TEST_F(VoiceRender, LevelOffsetsAreWorkedOutOnce)
{
    // Exact equality: the gain table must hold precisely pow(10, dB / 20) for each voice's entry.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(voiceLevelGain(i), std::pow(10.0, (double)voiceLevelDb[i] / 20.0));
}

// Nothing moves the pitch during the 0.3 s delay. After 2 s more the fade is done, and one second
// of per-sample readings must reach 440 * 2^(375/1200), about 546.4 Hz, and 440 / 2^(375/1200),
// about 354.3 Hz.
TEST_F(VoiceRender, LfoWaitsForItsDelayThenFadesIn)
{
    controls.dcoLfo = 127;  // 375 cents
    controls.lfoDelay = 64; // 0.3 s delay, 0.9 s fade
    controls.lfoRate = 64;
    prepare();
    Voice v = voices[0];
    strike(v, 69, 440.0);
    render(v, 14000); // 0.29 s
    EXPECT_EQ(v.oscIncrement, 440.0 / fs);
    double lowest = 1e9, highest = 0.0;
    render(v, 48000 * 2);
    for (int i = 0; i < 48000; ++i)
    {
        render(v, 1);
        lowest = std::min(lowest, v.oscIncrement * fs);
        highest = std::max(highest, v.oscIncrement * fs);
    }
    EXPECT_NEAR(highest, 440.0 * std::exp2(375.0 / 1200.0), 0.5);
    EXPECT_NEAR(lowest, 440.0 * std::exp2(-375.0 / 1200.0), 0.5);
}

TEST_F(VoiceRender, DriftStaysWithinThreeCents)
{
    prepare();
    Voice v = voices[5];
    strike(v, 60, 261.6);
    // The drift target starts just inside the edge, and must stay in [-3, 3) on every one of five
    // seconds of samples.
    v.driftTarget = 2.9;
    double most = 0.0;
    for (int i = 0; i < 48000 * 5; ++i)
    {
        render(v, 1);
        EXPECT_GE(v.driftTarget, -3.0);
        EXPECT_LT(v.driftTarget, 3.0);
        most = std::max(most, std::abs(v.drift));
    }
    EXPECT_GT(most, 0.1);
    EXPECT_LT(most, 3.0);
}

TEST_F(VoiceRender, ReleasedVoiceFadesOutThenIsSkipped)
{
    prepare();
    // A reference rather than a copy, so isVoiceSkipped sees the rendered state.
    Voice& v = voices[0];
    strike(v, 60, 261.6);
    render(v, 4800);
    v.gate = false;
    v.envStage = 4;
    // Time for the envelope to fall from its current level towards -releaseOffset until it reaches
    // 0.0005, the same law the envelope tests use.
    const double releaseSeconds =
        v.releaseTime * std::log((v.envLevel + v.releaseOffset) / (0.0005 + v.releaseOffset));
    int samples = 0;
    while (!isVoiceSkipped(v) && samples < 48000 * 3)
    {
        render(v, 1);
        ++samples;
    }
    EXPECT_TRUE(isVoiceSkipped(v));
    // The release, then the amplifier falling by 0.95 per sample to below 1e-5.
    EXPECT_GT(samples / fs, releaseSeconds);
    // Falling from full level at 0.95 per sample reaches 1e-5 after about 225 samples, about 4.7
    // ms, inside the 10 ms allowed.
    EXPECT_LT(samples / fs, releaseSeconds + 0.01);
}

TEST_F(VoiceRender, HostileStatesStayFiniteAndRecover)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    prepare();
    // Four corrupt states, one per pass: a NaN filter stage, a NaN envelope, an infinite
    // frequency, and a filter stage of 1e300. Output and filter stages must be finite throughout
    // 0.1 s.
    for (int c = 0; c < 4; ++c)
    {
        Voice v = voices[3];
        strike(v, 60, 261.6);
        if (c == 0)
            v.filterStage[1] = nan;
        if (c == 1)
            v.envLevel = nan;
        if (c == 2)
            v.frequency = v.targetFrequency = inf;
        if (c == 3)
            v.filterStage[3] = 1e300;
        for (double s : render(v, 4800))
            ASSERT_TRUE(std::isfinite(s)) << c;
        for (double s : v.filterStage)
            EXPECT_TRUE(std::isfinite(s)) << c;
    }
}

TEST_F(VoiceRender, SixSideBySideEqualSixOneByOne)
{
    // Noise, LFO and resonance are on so the random and filter paths are both exercised.
    controls.dcoNoise = 60;
    controls.dcoLfo = 30;
    controls.vcfRes = 100;
    prepare();
    const int notes[6] = {48, 55, 60, 64, 67, 72};
    // Voice 5 is left unstruck so the grouped render also covers a skipped voice.
    for (int i = 0; i < 5; ++i) // voice 5 stays idle
        strike(voices[i], notes[i], 440.0 * std::exp2((notes[i] - 69) / 12.0));
    Voice copies[6];
    std::memcpy(copies, voices, sizeof(voices));
    juce::Random r1(99), r2(99);
    double noiseState1 = 0, noiseState2 = 0;
    for (int s = 0; s < 4800; ++s)
    {
        VoiceSums together, oneByOne;
        // Noise is drawn first each sample, then the voices draw from the same generator; both
        // sides keep that order so their random streams stay in step.
        renderVoicesSample(voices, params, nextNoiseSample(noiseState1, 0.2, params.noiseGain, r1), r1,
                           together);
        const double noise = nextNoiseSample(noiseState2, 0.2, params.noiseGain, r2);
        for (auto& v : copies)
            renderVoiceSample(v, params, noise, r2, oneByOne);
        ASSERT_EQ(together.voiceSum, oneByOne.voiceSum) << s;
        ASSERT_EQ(together.envSum, oneByOne.envSum) << s;
    }
    // Besides equal sums, the final state of all six voices must match byte for byte.
    EXPECT_EQ(std::memcmp(copies, voices, sizeof(voices)), 0);
}
// A long run between events (the block callback's way) leaves the same sums and state as
// the same samples rendered one at a time, also where voices fall silent within it.
TEST_F(VoiceRender, OneRunEqualsSampleBySample)
{
    // Both the envelope mode and gate mode, since they end voices differently.
    for (const float vcaMode : {0.0f, 1.0f})
    {
        controls.dcoNoise = 60;
        controls.dcoLfo = 30;
        controls.pwmSrc = 0;
        controls.wavePulse = 1;
        controls.dcoSub = 90;
        controls.vcaMode = vcaMode;
        prepare();
        const int notes[4] = {48, 55, 60, 64};
        for (int i = 0; i < 4; ++i)
            strike(voices[i], notes[i], 440.0 * std::exp2((notes[i] - 69) / 12.0));
        // Unstruck and just above the 1e-5 silence level, so it becomes skippable part way through
        // the run, which the end of the test checks.
        voices[4].vcaGain = 2e-5; // idle, dying away within the run
        voices[5].envStage = 4;   // in the last of its release
        voices[5].envLevel = 0.001;
        voices[5].vcaGain = 0.01;
        Voice copies[6];
        std::memcpy(copies, voices, sizeof(voices));

        constexpr int n = 1000;
        juce::Random r1(7), r2(7);
        double noiseState1 = 0, noiseState2 = 0;
        Voice* group[6];
        for (int i = 0; i < 6; ++i)
            group[i] = &voices[i];
        std::vector<VoiceSums> run((size_t)n);
        // renderVoiceRun draws noise itself through NoiseFeed, which holds the filter state, the
        // coefficient and the gain. It writes one VoiceSums per sample into run.
        renderVoiceRun(group, 6, params, NoiseFeed{&noiseState1, 0.2, params.noiseGain}, r1, n, run.data());
        for (int s = 0; s < n; ++s)
        {
            VoiceSums one;
            // The reference draws noise then renders all six voices, one sample at a time.
            renderVoicesSample(copies, params, nextNoiseSample(noiseState2, 0.2, params.noiseGain, r2), r2, one);
            ASSERT_EQ(run[(size_t)s].voiceSum, one.voiceSum) << vcaMode << " " << s;
            ASSERT_EQ(run[(size_t)s].envSum, one.envSum) << vcaMode << " " << s;
        }
        EXPECT_TRUE(isVoiceSkipped(voices[4]));
        EXPECT_EQ(std::memcmp(copies, voices, sizeof(voices)), 0) << vcaMode;
        // Equal next draws show the run consumed exactly as many random numbers as the per-sample
        // path.
        EXPECT_EQ(r1.nextInt(), r2.nextInt());
    }
}
} // namespace
