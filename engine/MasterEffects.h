#pragma once

#include <juce_dsp/juce_dsp.h>

// The block effects' targets for one block, from "satch", "del_mix" and "del_fb", with
// the 10 ms smoothing coefficient.
struct EffectTargets
{
    float satch = 0.0f;
    float mix = 0.0f;
    float feedback = 0.0f;
    float smoothing = 0.0f;
};
EffectTargets effectTargetsFor(float satch, float delayMix, float delayFeedback, double sampleRate);

// The delay time in samples: a note length from the tempo with "sync" on, else 20 ms to
// 0.92 s; never below one sample nor above 1.9 s.
float delayTimeSamples(float delayTime, bool sync, double hostBpm, double sampleRate);

// The smoothed amounts the block effects carry from block to block.
struct EffectSmoothing
{
    float& satch;
    float& mix;
    float& feedback;
};

// "satch" and the mono-fed delay, in place over n samples; right is null for a mono bus.
// A non-finite result silences its sample on both sides and clears the echo memory.
void processSatchAndDelay(float* left, float* right, int n, const EffectTargets& targets,
                          EffectSmoothing smoothed, juce::dsp::DelayLine<float>& delayLine);

// The framework's reverb over the block, run only when its mix is above 0.001.
void processReverb(juce::Reverb& reverb, float* left, float* right, int n, float revTime, float revSize,
                   float revMix);

// The master gain and its soft knee above 0.8, which never passes 1.2.
float masterKnee(float s);
void processMasterGain(float* samples, int n, double masterGain);
