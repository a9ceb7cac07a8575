/*
 * Wires TK88Processor's effect states into the master effects. silenceEffects zeroes each state of
 * the high-pass stage, the chorus, its tap filters, the delay and the reverb. runBlockEffects runs
 * satch and the delay, then the reverb, then the master gain, in place on the first one or two
 * channels.
 */
#include "engine/MasterEffects.h"
#include "engine/TK88Processor.h"

#include <algorithm>

void TK88Processor::silenceEffects()
{
    hpfStage.hpState = 0.0;
    hpfStage.shelfState = 0.0;
    // The chorus buffer is zeroed, not resized, so it keeps its size and its mask.
    std::fill(chorusState.buffer.begin(), chorusState.buffer.end(), 0.0f);
    for (auto& tap : chorusTapFilters)
        tap.state = 0.0;
    delayLine.reset();
    // The full reset has already silenced the line, so no pending clear is kept.
    delayClearing = {};
    reverb.reset();
}

void TK88Processor::runBlockEffects(juce::AudioBuffer<float>& buffer, int numSamples, double masterGain)
{
    // An empty block or a buffer with no channels is left as it is.
    if (numSamples <= 0 || buffer.getNumChannels() == 0)
        return;
    float* left = buffer.getWritePointer(0);
    float* right = buffer.getNumChannels() > 1 ? buffer.getWritePointer(1) : nullptr;

    // The delay line has its memory only once prepareToPlay has run (as the chorus does).
    if (!chorusState.buffer.empty())
    {
        const EffectTargets targets = effectTargetsFor(paramRaw(sound.satch), paramRaw(sound.delMix),
                                                       paramRaw(sound.delFb), sampleRate);
        // The delay time is set once per block from the parameters, and "sync" counts as on above
        // 0.5.
        delayLine.setDelay(
            delayTimeSamples(paramRaw(sound.delTime), paramRaw(sound.sync) > 0.5f, hostBpm, sampleRate));
        processSatchAndDelay(left, right, numSamples, targets,
                             {satchSmoothed, delayMixSmoothed, delayFeedbackSmoothed}, delayLine,
                             delayClearing);
    }

    processReverb(reverb, left, right, numSamples, paramRaw(sound.revTime), paramRaw(sound.revSize),
                  paramRaw(sound.revMix));

    // The gain and knee run on each channel separately, after the reverb.
    processMasterGain(left, numSamples, masterGain);
    if (right != nullptr)
        processMasterGain(right, numSamples, masterGain);
}
