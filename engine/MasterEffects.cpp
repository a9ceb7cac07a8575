/*
 * A per-sample drive ("satch") and a mono-fed feedback delay, then the framework's reverb, then
 * the master gain with its soft knee, all in place over a block. The three smoothed amounts belong
 * to the caller and carry over from block to block through references. Each sample pops the delay
 * line before pushing to it, and EchoClearing filters every pop so that a clear sounds like a
 * reset of the whole line.
 */
#include "engine/MasterEffects.h"

#include "engine/TempoSync.h"
#include "engine/VoiceCurves.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Six breakpoints over 0..127: the drive rises from 1 to 22 while the level falls from 1 to 0.26.
constexpr int32_t satchPoints[] = {0, 25, 51, 76, 102, 127};
constexpr float satchDriveValues[] = {1, 3.5f, 9, 14, 18, 22};
constexpr float satchLevelValues[] = {1, 0.6f, 0.38f, 0.3f, 0.27f, 0.26f};
const BreakpointCurve satchDriveCurve{satchPoints, satchDriveValues, 6, false, false};
const BreakpointCurve satchLevelCurve{satchPoints, satchLevelValues, 6, false, false};

float saturate(float s, float drive, float level, float amount)
{
    // The cubic y - y³/3 reaches 2/3 at full clip, and the 1.5 brings that to 1. For example, s =
    // 0.5 with drive 3.5 clamps to 1 and gives 0.6 at level 0.6, before the crossfade with the dry
    // sample by amount.
    const float y = std::clamp(drive * s, -1.0f, 1.0f);
    return ((y - y * y * y / 3.0f) * 1.5f * level - s) * amount + s;
}
} // namespace

EffectTargets effectTargetsFor(float satch, float delayMix, float delayFeedback, double sampleRate)
{
    EffectTargets t;
    t.satch = satch / 127.0f;
    t.mix = delayMix / 127.0f;
    // At most 0.85 of the echo is fed back.
    t.feedback = delayFeedback / 127.0f * 0.85f;
    // A one-pole coefficient with a 10 ms time constant: 480 samples at 48 kHz, about 0.00208.
    t.smoothing = 1.0f - std::exp(-1.0f / ((float)sampleRate * 0.01f));
    return t;
}

float delayTimeSamples(float delayTime, bool sync, double hostBpm, double sampleRate)
{
    // 0..127 spans 20 ms to 0.92 s.
    double seconds = (double)delayTime / 127.0 * 0.9 + 0.02;
    if (sync)
        seconds = beatsToSeconds(delaySync[syncNoteIndex(delayTime)], hostBpm);
    const double samples = seconds * sampleRate;
    return (float)(samples < 1.0 ? 1.0 : std::min(samples, 1.9 * sampleRate));
}

float EchoClearing::echo(float popped, const juce::dsp::DelayLine<float>& line) const
{
    // With no clear pending, the popped value is the line's own.
    if (pushesSinceClear == none)
        return popped;
    // As the framework splits the delay and interpolates between the two samples.
    const float delay = line.getDelay();
    const int whole = (int)std::floor(delay);
    // Both samples read were pushed after the clear.
    if (whole + 1 <= pushesSinceClear)
        return popped;
    // Both samples read are older than the clear and count as silence. The delay is at least one
    // sample, so every read right after the clear lands here.
    if (whole > pushesSinceClear)
        return 0.0f;
    const float fraction = delay - (float)whole;
    // The newer sample is the first one pushed and the older one counts as zero. For example, 10
    // pushes and a delay of 10.25 give 0.75 × firstPushed.
    return firstPushed + fraction * (0.0f - firstPushed);
}

void EchoClearing::pushed(float sample, const juce::dsp::DelayLine<float>& line)
{
    if (pushesSinceClear == none)
        return;
    if (pushesSinceClear == 0)
        firstPushed = sample;
    // Once the line is written over, nothing of what it held is left.
    pushesSinceClear = pushesSinceClear > line.getMaximumDelayInSamples() ? none : pushesSinceClear + 1;
}

void processSatchAndDelay(float* left, float* right, int n, const EffectTargets& t, EffectSmoothing smoothed,
                          juce::dsp::DelayLine<float>& delayLine, EchoClearing& clearing)
{
    // A smoothed amount that held no number would hold it for ever.
    for (float* amount : {&smoothed.satch, &smoothed.mix, &smoothed.feedback})
        if (!std::isfinite(*amount))
            *amount = 0.0f;

    // Once the smoothed amount has settled it stays the same, and so do its curve values.
    float curvesAt = std::numeric_limits<float>::quiet_NaN(), drive = 1.0f, level = 1.0f;
    for (int i = 0; i < n; ++i)
    {
        smoothed.satch += (t.satch - smoothed.satch) * t.smoothing;
        smoothed.mix += (t.mix - smoothed.mix) * t.smoothing;
        smoothed.feedback += (t.feedback - smoothed.feedback) * t.smoothing;

        float l = left[i];
        // A mono bus treats left as both sides, so mono equals left.
        float r = right != nullptr ? right[i] : l;

        // The smoothed amount is both the drive position and the wet share.
        if (smoothed.satch > 0.001f)
        {
            const float w = smoothed.satch * 127.0f;
            if (!(w == curvesAt))
            {
                curvesAt = w;
                drive = lookupCurve(w, satchDriveCurve);
                level = lookupCurve(w, satchLevelCurve);
            }
            l = saturate(l, drive, level, smoothed.satch);
            r = saturate(r, drive, level, smoothed.satch);
        }

        // A full mix halves a centred dry signal and adds the echo.
        const float mono = (l + r) * 0.5f;
        // The pop comes before the push. EchoClearing relies on this order.
        const float echo = clearing.echo(delayLine.popSample(0), delayLine);
        const float fed = mono + echo * smoothed.feedback;
        delayLine.pushSample(0, fed);
        clearing.pushed(fed, delayLine);
        // For centred l = r = m, a full mix gives 0.5m + echo.
        l += (echo - 0.5f * mono) * smoothed.mix;
        r += (echo - 0.5f * mono) * smoothed.mix;

        if (!std::isfinite(l) || !std::isfinite(r))
        {
            l = r = 0.0f;
            // The bad sample is already in the line, but it is older than the clear, so it reads
            // as silence.
            clearing.clear();
        }
        left[i] = l;
        if (right != nullptr)
            right[i] = r;
    }
}

void processReverb(juce::Reverb& reverb, float* left, float* right, int n, float revTime, float revSize,
                   float revMix)
{
    const float mix = revMix / 127.0f;
    // The samples pass through untouched.
    if (mix <= 0.001f)
        return; // its tail stays frozen until the mix comes back

    juce::Reverb::Parameters p;
    p.roomSize = revSize / 127.0f;
    // A longer "rev_time" means less damping: 127 gives 0.1, 0 gives 1.
    p.damping = 1.0f - revTime / 127.0f * 0.9f;
    p.wetLevel = mix * 0.36f;
    p.dryLevel = (1.0f - mix * 0.35f) * 0.5f;
    p.width = 1.0f;
    p.freezeMode = 0.0f;
    reverb.setParameters(p);
    if (right != nullptr)
        reverb.processStereo(left, right, n);
    else
        reverb.processMono(left, n);
}

float masterKnee(float s)
{
    const float magnitude = std::abs(s);
    if (magnitude <= 0.8f)
        return s;
    // The slope is 1 at the knee, and the curve approaches 1.2. For example, 1.0 becomes about
    // 0.985.
    return std::copysign(0.8f + std::tanh((magnitude - 0.8f) * 2.5f) / 2.5f, s);
}

void processMasterGain(float* samples, int n, double masterGain)
{
    const float gain = (float)masterGain;
    for (int i = 0; i < n; ++i)
        samples[i] = masterKnee(gain * samples[i] * 1.15f);
}
