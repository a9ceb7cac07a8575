#pragma once

#include "engine/OnePole.h"
#include "engine/Voice.h"
#include "engine/VoiceBlockParams.h"
#include "engine/VoiceLanes.h"

#include <juce_core/juce_core.h>

// Each voice's small fixed difference of filter and level, by voice index.
inline constexpr float voiceCutoffCents[6] = {3.6f, -4.7f, 19.1f, 3.1f, -12.2f, -8.8f};
inline constexpr float voiceLevelDb[6] = {0.07f, -0.01f, -0.13f, 0.32f, 0.0f, -0.23f};

// 10^(voiceLevelDb / 20) for a voice index, worked out once.
double voiceLevelGain(int32_t voiceIndex);

// What the voices of one sample hand to the master bus.
struct VoiceSums
{
    double voiceSum = 0.0;
    double envSum = 0.0;
};

// The band-limiting correction for a unit step at phase 0.
double polyBlep(double t, double dt);

// One sample of the noise shared by all voices: white noise through a gentle low-pass.
inline double nextNoiseSample(double& noiseState, double noiseCoeff, double noiseGain, juce::Random& random)
{
    const double white = 2.0 * random.nextDouble() - 1.0;
    return noiseGain * processOnePole(noiseState, noiseCoeff, white);
}

// Where the voices' noise comes from: the shared source, drawn once per sample, or one
// fixed value for every sample.
struct NoiseFeed
{
    double* state = nullptr;
    double coeff = 0.1;
    double gain = 0.0;
    double fixed = 0.0;

    double next(juce::Random& random) const
    {
        return state != nullptr ? nextNoiseSample(*state, coeff, gain, random) : fixed;
    }
};

// Renders n samples of the listed voices (up to six, in index order), with no voice
// started or released in between, and writes each sample's sums.
void renderVoiceRun(Voice* const* group, int count, const VoiceBlockParams& params, const NoiseFeed& noise,
                    juce::Random& random, int n, VoiceSums* sums);

// The kind whose build of that render runs with the active lanes: the active kind itself
// where the library holds a build for it, else the two-lane one.
LanesKind runningVoiceKernel();

// One sample of one voice, added into the sums.
void renderVoiceSample(Voice& voice, const VoiceBlockParams& params, double noise, juce::Random& random,
                       VoiceSums& sums);

// One sample of all six voices in index order; the same result as six calls of
// renderVoiceSample.
void renderVoicesSample(Voice (&voices)[6], const VoiceBlockParams& params, double noise,
                        juce::Random& random, VoiceSums& sums);
