/*
 * Single-sample entry points over renderVoiceRun, plus per-voice level gains and a one-value
 * poly-BLEP. Each sample function lists its voices and renders one sample with a fixed-noise feed
 * (null state). It then adds that sample's sums into the caller's.
 */
#include "engine/VoiceRender.h"

#include "engine/PolyBlepLanes.h"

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
    // voiceIndex must lie in 0..5, since the cast does no range check.
    return voiceLevelGains[(size_t)voiceIndex];
}

double polyBlep(double t, double dt)
{
    using namespace lanevec;
    // Runs the row routine on t and dt splatted and keeps element 0.
    return polyBlepRow(splat<2>(t), splat<2>(dt))[0];
}

void renderVoiceSample(Voice& voice, const VoiceBlockParams& params, double noise, juce::Random& random,
                       VoiceSums& sums)
{
    Voice* group[] = {&voice};
    // The sums start fresh for the run, then are added in, so repeated calls accumulate into the
    // caller's sums.
    VoiceSums one;
    renderVoiceRun(group, 1, params, NoiseFeed{nullptr, 0.0, 0.0, noise}, random, 1, &one);
    sums.voiceSum += one.voiceSum;
    sums.envSum += one.envSum;
}

void renderVoicesSample(Voice (&voices)[6], const VoiceBlockParams& params, double noise,
                        juce::Random& random, VoiceSums& sums)
{
    Voice* group[6];
    for (int i = 0; i < 6; ++i)
        group[i] = &voices[i];
    VoiceSums all;
    renderVoiceRun(group, 6, params, NoiseFeed{nullptr, 0.0, 0.0, noise}, random, 1, &all);
    sums.voiceSum += all.voiceSum;
    sums.envSum += all.envSum;
}
