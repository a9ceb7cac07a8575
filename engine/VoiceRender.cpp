#include "engine/VoiceRender.h"

#include "engine/OnePole.h"
#include "engine/VoiceEnvelope.h"
#include "engine/VoiceFilter.h"
#include "engine/VoiceLanes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
// Filled when the library loads, so the audio thread never meets a first-use guard.
const std::array<double, 6> voiceLevelGains = []
{
    std::array<double, 6> g{};
    for (size_t i = 0; i < g.size(); ++i)
        g[i] = std::pow(10.0, (double)voiceLevelDb[i] / 20.0);
    return g;
}();
} // namespace

double voiceLevelGain(int32_t voiceIndex)
{
    return voiceLevelGains[(size_t)voiceIndex];
}

double polyBlep(double t, double dt)
{
    if (t < dt)
    {
        const double x = t / dt;
        return 2.0 * x - x * x - 1.0;
    }
    if (t > 1.0 - dt)
    {
        const double x = (t - 1.0) / dt;
        return x * x + 2.0 * x + 1.0;
    }
    return 0.0;
}

double nextNoiseSample(double& noiseState, double noiseCoeff, double noiseGain, juce::Random& random)
{
    const double white = 2.0 * random.nextDouble() - 1.0;
    return noiseGain * processOnePole(noiseState, noiseCoeff, white);
}

namespace
{
// What the oscillator section of one voice hands on to the filter.
struct FilterFeed
{
    double in = 0.0;  // oscillator, sub and noise mix
    double lfo = 0.0; // faded LFO, which also moves the cutoff
    float env = 0.0f; // amplitude of this sample
};

double wrapPhase(double phase)
{
    return phase >= 1.0 ? phase - 1.0 : phase;
}

// Glide, LFO, oscillators, envelope and drift of one voice.
FilterFeed runVoiceFront(Voice& v, const VoiceBlockParams& p, double noise, double sampleStep,
                         juce::Random& random)
{
    v.frequency += (v.targetFrequency - v.frequency) * v.glideCoeff;
    v.timeSinceNoteOn += sampleStep;

    v.lfoPhase = wrapPhase(v.lfoPhase + v.lfoIncrement);
    const double tri = 4.0 * std::abs(v.lfoPhase - 0.5) - 1.0;
    double fadeScale = 0.0;
    if (v.timeSinceNoteOn > v.lfoDelay)
    {
        // Once the fade is through the quotient is 1 or more, so min gives exactly 1.
        const double sinceDelay = v.timeSinceNoteOn - v.lfoDelay;
        const double fade = std::max(v.lfoFade, 0.05);
        fadeScale = sinceDelay >= fade ? 1.0 : std::min(1.0, sinceDelay / fade);
    }

    FilterFeed feed;
    feed.lfo = tri * fadeScale;

    const double factor = p.dcoLfoCents > 0.0 ? std::exp2(p.dcoLfoCents * feed.lfo / 1200.0) : 1.0;
    const double pw = p.pwmFromLfo ? 0.5 - (0.5 * feed.lfo + 0.5) * p.pwDepth : p.pwManual;
    v.oscIncrement = factor * v.frequency / v.sampleRate;
    v.subIncrement = v.oscIncrement * 0.5; // the same as factor * frequency * 0.5 / rate, bit for bit

    const double t = v.oscPhase;
    const double dt = v.oscIncrement;
    double osc = 0.0;
    if (p.waveSaw)
        osc += (float)(2.0 * t - 1.0 - polyBlep(t, dt));
    if (p.wavePulse && pw > 0.002)
    {
        const double t2 = wrapPhase(t + (1.0 - pw));
        const double naive = t < pw ? 1.0 : -1.0;
        // The last term takes out the wave's mean, so the width moves no DC.
        osc += (float)(naive + polyBlep(t, dt) - polyBlep(t2, dt) - (2.0 * pw - 1.0));
    }

    const double s = v.subPhase;
    const double ds = v.subIncrement;
    const double s2 = wrapPhase(s + 0.5);
    const double sub = (float)((s < 0.5 ? 1.0 : -1.0) + polyBlep(s, ds) - polyBlep(s2, ds));
    feed.in = sub * p.subGain + noise + osc;

    v.oscPhase = wrapPhase(v.oscPhase + v.oscIncrement);
    v.subPhase = wrapPhase(v.subPhase + v.subIncrement);

    feed.env = stepEnvelope(v);

    // A slow wander of the cutoff by a few cents; it never touches the pitch.
    v.drift += (v.driftTarget - v.drift) * 2e-6;
    if (std::abs(v.driftTarget - v.drift) < 0.05)
        v.driftTarget = (random.nextDouble() - 0.5) * 6.0;
    return feed;
}

// The amplifier and the failure rules after the filter, then the sums.
inline void runVoiceBack(Voice& v, double out, float env, VoiceSums& sums)
{
    if (!std::isfinite(out))
    {
        clearFilter(v);
        out = 0.0;
    }
    v.vcaGain += (voiceLevelGain(v.voiceIndex) * env - v.vcaGain) * 0.05;
    double voiceOut = out * v.vcaGain;
    if (!std::isfinite(voiceOut))
    {
        voiceOut = 0.0;
        clearFilter(v);
    }
    sums.voiceSum += voiceOut;
    sums.envSum += std::clamp(v.envLevel, 0.0, 1.0);
}

// One sample of the listed voices, none of them skipped, in list order.
void renderVoiceGroup(Voice* const* group, int count, const VoiceBlockParams& p, double noise,
                      juce::Random& random, VoiceSums& sums)
{
    FilterLanes lanes;
    lanes.clearLanes(count);
    float env[voiceLanes];
    double rate = 0.0, sampleStep = 0.0;
    for (int i = 0; i < count; ++i)
    {
        Voice& v = *group[i];
        if (v.sampleRate != rate)
        {
            rate = v.sampleRate;
            sampleStep = 1.0 / rate;
        }
        const FilterFeed feed = runVoiceFront(v, p, noise, sampleStep, random);
        lanes.note[i] = v.note;
        lanes.centsAndDrift[i] = (double)voiceCutoffCents[v.voiceIndex] + v.drift;
        lanes.lfo[i] = feed.lfo;
        lanes.env[i] = feed.env;
        lanes.in[i] = feed.in;
        lanes.rate[i] = v.sampleRate;
        for (int j = 0; j < 4; ++j)
            lanes.stage[j][i] = v.filterStage[j];
        env[i] = feed.env;
    }

    runFilterLanes(lanes, p);

    for (int i = 0; i < count; ++i)
    {
        Voice& v = *group[i];
        v.filterG = lanes.g[i];
        v.filterK = p.resonanceK;
        v.filterGainComp = 1.0 + 0.55 * p.resonanceK;
        for (int j = 0; j < 4; ++j)
            v.filterStage[j] = lanes.stage[j][i];
        runVoiceBack(v, lanes.out[i], env[i], sums);
    }
}
} // namespace

void renderVoiceSample(Voice& voice, const VoiceBlockParams& params, double noise, juce::Random& random,
                       VoiceSums& sums)
{
    if (isVoiceSkipped(voice))
        return;
    Voice* group[] = {&voice};
    renderVoiceGroup(group, 1, params, noise, random, sums);
}

void renderVoicesSample(Voice (&voices)[6], const VoiceBlockParams& params, double noise,
                        juce::Random& random, VoiceSums& sums)
{
    Voice* group[6];
    int count = 0;
    for (auto& v : voices)
        if (!isVoiceSkipped(v))
            group[count++] = &v;
    if (count > 0)
        renderVoiceGroup(group, count, params, noise, random, sums);
}
