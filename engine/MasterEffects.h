#pragma once

#include <juce_dsp/juce_dsp.h>

#include <cstdint>
#include <limits>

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

// The delay line's echo memory cleared at once. The framework's reset fills the whole line, 192,000
// samples and more: at every bad sample that takes a block's whole time. A clear instead counts
// what the line held before it as the reset's silence, read by read, until the line is written
// over. That is right by how the framework's line works (juce_DelayLine.h): a pop before each push
// reads, for a delay of d samples (one or more), the samples d and d + 1 pushes old and takes
// value1 + fraction * (value2 - value1). tests/engine/MasterEffectsTest.cpp fails if that changes.
struct EchoClearing
{
    static constexpr int32_t none = std::numeric_limits<int32_t>::max();
    int32_t pushesSinceClear = none; // none: the line holds only what was pushed into it
    float firstPushed = 0.0f;        // the first sample pushed after the clear

    void clear() { pushesSinceClear = 0; }
    // The popped echo as the line would give it had it been reset at the clear.
    float echo(float popped, const juce::dsp::DelayLine<float>& line) const;
    void pushed(float sample, const juce::dsp::DelayLine<float>& line);
};

// "satch" and the mono-fed delay, in place over n samples; right is null for a mono bus.
// A non-finite result silences its sample on both sides and clears the echo memory. A smoothed
// amount that is no finite number starts again from 0.
void processSatchAndDelay(float* left, float* right, int n, const EffectTargets& targets,
                          EffectSmoothing smoothed, juce::dsp::DelayLine<float>& delayLine,
                          EchoClearing& clearing);

// The framework's reverb over the block, run only when its mix is above 0.001.
void processReverb(juce::Reverb& reverb, float* left, float* right, int n, float revTime, float revSize,
                   float revMix);

// The master gain and its soft knee above 0.8, which never passes 1.2.
float masterKnee(float s);
void processMasterGain(float* samples, int n, double masterGain);
