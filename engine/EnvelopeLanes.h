#pragma once

#include "engine/LaneVector.h"
#include "engine/VoiceEnvelope.h"

// The envelopes of a row of voices, one voice per lane, for the voice render.
namespace lanevec
{
template <int W> struct EnvelopeLanes
{
    Row<W> stage, level, output, counter, divider, attackCoeff, releaseCoeff;
    Mask<W> gateMode;
    bool anyGateMode;

    void load(int l, const Voice& v)
    {
        stage.set(l, v.envStage);
        level.set(l, v.envLevel);
        output.set(l, v.envOutput);
        counter.set(l, v.controlCounter);
        divider.set(l, v.controlDivider);
        attackCoeff.set(l, v.gateAttackCoeff);
        releaseCoeff.set(l, v.gateReleaseCoeff);
        gateMode.set(l, v.gateMode);
        anyGateMode = anyGateMode || v.gateMode;
    }

    void store(int l, Voice& v) const
    {
        v.envStage = (int32_t)stage[l];
        v.envLevel = level[l];
        v.envOutput = output[l];
        v.controlCounter = (int32_t)counter[l];
    }
};

// One sample of the envelope (or, in gate mode, the gate follower) of every lane in `act`;
// returns the amplitude of the sample, rounded to single precision. The control ticks
// run lane by lane with the times of the lane's voice in `group`.
template <int W>
TALVIK_LANES Row<W> stepEnvelopes(EnvelopeLanes<W>& e, Mask<W> act, Voice* const* group, int count)
{
    // A non-finite level starts idle.
    const Mask<W> broken = ~isFinite(e.level);
    const Row<W> level = pick(broken, splat<W>(0.0), e.level);
    const Row<W> stage = pick(broken, splat<W>(0.0), e.stage);

    // In gate mode the level follows the key with short rise and fall times.
    Row<W> gateLevel = level, gateStage = stage;
    if (e.anyGateMode)
    {
        const Row<W> target = pick((stage >= 1.0) & (stage <= 3.0), splat<W>(1.0), splat<W>(0.0));
        const Row<W> coeff = pick(target > level, e.attackCoeff, e.releaseCoeff);
        gateLevel = level + (target - level) * coeff;
        const Mask<W> ended = (stage == 4.0) & (gateLevel < 1e-5);
        gateLevel = pick(ended, splat<W>(0.0), gateLevel);
        gateStage = pick(ended, splat<W>(0.0), stage);
    }

    // Otherwise the envelope proper moves on a control tick and is held in between.
    Row<W> counter = e.counter + 1.0;
    Row<W> envLevel = level, envStage = stage, envOutput = e.output;
    const Mask<W> tick = (counter >= e.divider) & ~e.gateMode & act;
    if (any(tick))
    {
        counter = pick(tick, splat<W>(0.0), counter);
        for (int l = 0; l < count; ++l)
            if (tick[l])
            {
                int32_t tickStage = (int32_t)envStage[l];
                double tickLevel = envLevel[l];
                envelopeTick(*group[l], tickStage, tickLevel);
                envStage.set(l, tickStage);
                envLevel.set(l, tickLevel);
                envOutput.set(l, tickLevel);
            }
    }

    e.level = pick(act, pick(e.gateMode, gateLevel, envLevel), e.level);
    e.stage = pick(act, pick(e.gateMode, gateStage, envStage), e.stage);
    e.output = pick(act & ~e.gateMode, envOutput, e.output);
    e.counter = pick(act & ~e.gateMode, counter, e.counter);
    return toSingle(pick(e.gateMode, gateLevel, envOutput));
}
} // namespace lanevec
