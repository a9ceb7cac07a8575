#pragma once

#include "engine/Voice.h"
#include "engine/VoiceBlockParams.h"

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
double nextNoiseSample(double& noiseState, double noiseCoeff, double noiseGain, juce::Random& random);

// One sample of one voice, added into the sums.
void renderVoiceSample(Voice& voice, const VoiceBlockParams& params, double noise, juce::Random& random,
                       VoiceSums& sums);

// One sample of all six voices in index order, rendered side by side; the same result
// as six calls of renderVoiceSample.
void renderVoicesSample(Voice (&voices)[6], const VoiceBlockParams& params, double noise,
                        juce::Random& random, VoiceSums& sums);
