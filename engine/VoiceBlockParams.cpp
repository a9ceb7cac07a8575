/*
 * Turns one block's control values into the values the voices read during that block, then writes
 * the timing values into each of the six voices. computeVoiceBlockParams uses only the controls
 * and the host tempo. prepareVoicesForBlock takes that result, the controls and the sample rate.
 * From the result it reads only lfoSyncHz and gateMode. It works out the envelope, gate and LFO
 * values once, copies them into every voice, and clears the filter of any voice whose stages have
 * gone non-finite or grown past 100.
 */
#include "engine/VoiceBlockParams.h"

#include "engine/VoiceCurves.h"

#include <algorithm>
#include <cmath>

VoiceBlockParams computeVoiceBlockParams(const VoiceControls& c, double hostBpm)
{
    VoiceBlockParams p;
    // Sync counts as on above 0.5. The value -1 marks it as off, because prepareVoicesForBlock
    // uses lfoSyncHz only when it is positive.
    p.lfoSyncHz = c.sync > 0.5f ? lfoSyncRateHz(c.lfoRate, hostBpm) : -1.0;
    p.resonanceK = resonanceFeedback(c.vcfRes);
    // Zero up to 11, then linear in the control: dcoSub 127 gives (127 - 11) / 116 = 1, times 0.5
    // times 10 to the power of the float 0.39f.
    p.subGain =
        c.dcoSub <= 11.0f ? 0.0 : ((double)c.dcoSub - 11.0) / 116.0 * 0.5 * std::pow(10.0, (double)0.39f);
    p.noiseGain = (double)c.dcoNoise / 127.0 * 0.35;
    p.dcoLfoCents = c.dcoLfo < 1.0f ? 0.0 : (double)lookupCurve(c.dcoLfo, dcoLfoCentsCurve);
    // The width narrows from 0.5 by 0.0045 per step, floored at 0: dcoPwm 40 gives 0.5 - 0.18 =
    // 0.32, and 127 would give about -0.07, so it gives 0.
    p.pwManual = std::max(0.0, 0.5 - (double)0.0045f * (double)c.dcoPwm);
    // Manual width plus depth is always 0.5, so a full LFO swing never pushes the width past 0.5.
    p.pwDepth = 0.5 - p.pwManual;
    p.pwmFromLfo = (int)c.pwmSrc == 0;
    p.waveSaw = c.waveSaw > 0.5f;
    p.wavePulse = c.wavePulse > 0.5f;
    p.gateMode = (int)c.vcaMode == 1;
    p.cutoffBaseOctaves = c.vcfFreq * 0.1099f;
    p.keyboardTrack = (double)c.vcfKybd / 127.0;
    // The product is taken in float before widening: vcfEnv 40 gives 4.0. vcfPol 0 keeps the sign,
    // and any other value inverts it.
    p.envCutoffDepth = (double)(c.vcfEnv * 0.1f) * ((int)c.vcfPol == 0 ? 1.0 : -1.0);
    p.lfoCutoffDepth = (double)(c.vcfLfo * 3.5f) / 127.0;
    return p;
}

namespace
{
// A stage counts as blown up if it is NaN, infinite, or larger than 100 in magnitude.
bool filterBlownUp(const Voice& voice)
{
    for (double s : voice.filterStage)
        if (!std::isfinite(s) || std::abs(s) > 100.0)
            return true;
    return false;
}
} // namespace

void prepareVoicesForBlock(Voice (&voices)[6], const VoiceBlockParams& p, const VoiceControls& c,
                           double sampleRate)
{
    // The same for every voice: one curve lookup each per block.
    const int32_t controlDivider = (int32_t)std::max(1L, std::lround(sampleRate / 240.0));
    // Attack time comes from the curve in ms, floored at 1 ms, and is turned into a step per 240
    // Hz envelope tick: envA 0 gives 13 ms, so 1 / (13 * 0.001 * 240) ≈ 0.32 per tick, which
    // reaches full level in four ticks.
    const double attackIncrement =
        1.0 / (std::max((double)lookupCurve(c.envA, attackMsCurve), 1.0) * 0.001 * 240.0);
    const double decayTime = (double)lookupCurve(c.envD, decayMsCurve) * 0.001;
    const double releaseTime = (double)lookupCurve(c.envR, decayMsCurve) * 0.001;
    const double decayOffset = lookupCurve(c.envD, envOffsetCurve);
    const double releaseOffset = lookupCurve(c.envR, envOffsetCurve);
    const double sustainLevel = (double)c.envS / 127.0;
    // One-pole coefficients with 1.8 ms and 2.2 ms time constants: at 48000 Hz the attack gives 1
    // - exp(-1/86.4) ≈ 0.0115.
    const double gateAttackCoeff = 1.0 - std::exp(-1.0 / (sampleRate * 0.0018));
    const double gateReleaseCoeff = 1.0 - std::exp(-1.0 / (sampleRate * 0.0022));

    // Below 1 the rate is pinned to 0.1 Hz rather than taken from the curve. A positive sync rate
    // then replaces it.
    double lfoHz = c.lfoRate < 1.0f ? 0.1 : (double)lookupCurve(c.lfoRate, lfoRateCurve);
    if (p.lfoSyncHz > 0.0)
        lfoHz = p.lfoSyncHz;
    const double lfoIncrement = lfoHz / sampleRate;
    const double lfoDelay = lookupCurve(c.lfoDelay, lfoDelayCurve);
    const double lfoFade = lookupCurve(c.lfoDelay, lfoFadeCurve);

    for (auto& v : voices)
    {
        v.gateMode = p.gateMode;
        v.sampleRate = sampleRate;
        v.controlDivider = controlDivider;
        v.attackIncrement = attackIncrement;
        v.decayTime = decayTime;
        v.releaseTime = releaseTime;
        v.decayOffset = decayOffset;
        v.releaseOffset = releaseOffset;
        v.sustainLevel = sustainLevel;
        v.gateAttackCoeff = gateAttackCoeff;
        v.gateReleaseCoeff = gateReleaseCoeff;
        v.lfoIncrement = lfoIncrement;
        v.lfoDelay = lfoDelay;
        v.lfoFade = lfoFade;
        // Only a voice that fails the check is reset, so a ringing but finite filter keeps its
        // state.
        if (filterBlownUp(v))
            clearFilter(v);
    }
}
