#pragma once

#include "engine/EnvelopeLanes.h"
#include "engine/LadderConstants.h"
#include "engine/LaneVector.h"
#include "engine/VoiceRender.h"

#include <algorithm>

// The six voices' state as rows of lanes while the voice render runs, loaded from the
// voices at the start of a run and stored back at its end.
namespace lanevec
{
constexpr int chunkLength = 32; // samples whose front runs before their filters

// The voices as rows of lanes; a lane without a voice is never rendered.
template <int W> struct LaneState
{
    Row<W> frequency, targetFrequency, glideCoeff, sampleRate, sampleStep;
    Row<W> timeSinceNoteOn, lfoPhase, lfoIncrement, lfoDelay, lfoFade;
    Row<W> oscPhase, oscIncrement, subPhase, subIncrement;
    Row<W> drift, driftTarget, vcaGain, levelGain, cutoffCents, keyOctaves;
    Row<W> stage[4], filterG;
    EnvelopeLanes<W> env;
    Mask<W> gate, present, rendered;
};

template <int W>
TALVIK_LANES void loadLanes(LaneState<W>& st, Voice* const* group, int count, const VoiceBlockParams& p)
{
    st = LaneState<W>{};
    st.sampleRate = splat<W>(1.0);
    st.lfoFade = splat<W>(0.05);
    for (int l = 0; l < count; ++l)
    {
        const Voice& v = *group[l];
        st.frequency.set(l, v.frequency);
        st.targetFrequency.set(l, v.targetFrequency);
        st.glideCoeff.set(l, v.glideCoeff);
        st.sampleRate.set(l, v.sampleRate);
        st.sampleStep.set(l, 1.0 / v.sampleRate);
        st.timeSinceNoteOn.set(l, v.timeSinceNoteOn);
        st.lfoPhase.set(l, v.lfoPhase);
        st.lfoIncrement.set(l, v.lfoIncrement);
        st.lfoDelay.set(l, v.lfoDelay);
        st.lfoFade.set(l, std::max(v.lfoFade, 0.05));
        st.oscPhase.set(l, v.oscPhase);
        st.oscIncrement.set(l, v.oscIncrement);
        st.subPhase.set(l, v.subPhase);
        st.subIncrement.set(l, v.subIncrement);
        st.env.load(l, v);
        st.drift.set(l, v.drift);
        st.driftTarget.set(l, v.driftTarget);
        st.vcaGain.set(l, v.vcaGain);
        st.levelGain.set(l, voiceLevelGain(v.voiceIndex));
        st.cutoffCents.set(l, (double)voiceCutoffCents[v.voiceIndex]);
        st.keyOctaves.set(l, ((double)v.note - 60.0) * p.keyboardTrack / 12.0);
        for (int j = 0; j < 4; ++j)
            st.stage[j].set(l, v.filterStage[j]);
        st.filterG.set(l, v.filterG);
        st.gate.set(l, v.gate);
        st.present.set(l, true);
    }
}

template <int W>
TALVIK_LANES void storeLanes(const LaneState<W>& st, Voice* const* group, int count,
                             const VoiceBlockParams& p)
{
    for (int l = 0; l < count; ++l)
    {
        Voice& v = *group[l];
        v.frequency = st.frequency[l];
        v.timeSinceNoteOn = st.timeSinceNoteOn[l];
        v.lfoPhase = st.lfoPhase[l];
        v.oscPhase = st.oscPhase[l];
        v.oscIncrement = st.oscIncrement[l];
        v.subPhase = st.subPhase[l];
        v.subIncrement = st.subIncrement[l];
        st.env.store(l, v);
        v.drift = st.drift[l];
        v.driftTarget = st.driftTarget[l];
        v.vcaGain = st.vcaGain[l];
        for (int j = 0; j < 4; ++j)
            v.filterStage[j] = st.stage[j][l];
        if (st.rendered[l])
        {
            v.filterG = st.filterG[l];
            v.filterK = p.resonanceK;
            v.filterGainComp = 1.0 + ladder::gainCompensation * p.resonanceK;
        }
    }
}

// A voice sounds while it is held, its envelope runs, or its amplifier has not died away.
template <int W> TALVIK_LANES Mask<W> activeLanes(const LaneState<W>& st)
{
    return st.present & (st.gate | (st.env.stage != 0.0) | ~(st.vcaGain < 0.00001));
}

// The lanes added up in voice order, as the voices add into their sums one after another.
// A silent lane holds +0, which changes no sum (a sum that starts at +0 is never -0).
template <int W> TALVIK_LANES double sumInVoiceOrder(Row<W> x, int count)
{
    alignas(32) double lanes[voiceLanes];
    store(lanes, x);
    double sum = 0.0;
    for (int l = 0; l < count; ++l)
        sum += lanes[l];
    return sum;
}
} // namespace lanevec
