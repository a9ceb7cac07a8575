#pragma once

#include "engine/LadderConstants.h"
#include "engine/VectorMaths.h"
#include "engine/VoiceLaneState.h"

// The voice filters of the voice render: the four-pole ladders with their saturating
// feedback, one voice per lane, over a chunk of samples.
namespace lanevec
{
// Everything of a chunk's filters that does not wait for the previous sample.
template <int W> struct FilterChunk
{
    double cutoff[chunkLength][voiceLanes]; // then g = tan(pi fc / fs)
    double drive[chunkLength][voiceLanes];  // then the saturated input
    double vca[chunkLength][voiceLanes];
    Mask<W> act[chunkLength];
    Row<W> G[chunkLength], onePlusG[chunkLength], denominator[chunkLength];
};

template <int W> TALVIK_LANES void prepareFilters(FilterChunk<W>& c, const LaneState<W>& st, int n, double k)
{
    constexpr double pi = 3.141592653589793;
    exp2Lanes(&c.cutoff[0][0], n);
    for (int s = 0; s < n; ++s)
    {
        // Between the floor (also for a non-finite value) and the ceiling.
        Row<W> fc = ladder::cutoffBaseHz * load<W>(c.cutoff[s]);
        fc = pick((fc >= ladder::cutoffFloorHz) & (fc - fc == 0.0), fc, splat<W>(ladder::cutoffFloorHz));
        const Row<W> limit = ladder::cutoffCeilingOfRate * st.sampleRate;
        fc = pick(limit < fc, limit, fc);
        store(c.cutoff[s], pi * fc / st.sampleRate);
    }
    tanLanes(&c.cutoff[0][0], n);
    tanhLanes(&c.drive[0][0], n);
    for (int s = 0; s < n; ++s)
    {
        const Row<W> g = load<W>(c.cutoff[s]);
        const Row<W> G = g / (1.0 + g);
        c.G[s] = G;
        c.onePlusG[s] = 1.0 + g;
        const Row<W> G2 = G * G;
        c.denominator[s] = 1.0 + k * (G2 * G2);
        store(c.drive[s], toSingle(load<W>(c.drive[s]) / ladder::drive));
    }
}

#ifdef TALVIK_X86_LANES
// These two are built for their kind, since clang passes vector registers only between code
// built for them, and are not forced inline, since the lane templates that call them are
// built for no kind; the kind's own render inlines them.
//
// The AVX-512 routine of the lanes' tanh on a row held in two four-lane registers, for the
// build for AVX-512, which passes the row in one register.
__attribute__((target(TALVIK_AVX512_TARGET))) static inline void wideTanhOf(Row<4>& x)
{
    const __m512d wide = _ZGVeN8v_tanh(__builtin_shufflevector(x.p[0], x.p[1], 0, 1, 2, 3, 4, 5, 6, 7));
    x.p[0] = __builtin_shufflevector(wide, wide, 0, 1, 2, 3);
    x.p[1] = __builtin_shufflevector(wide, wide, 4, 5, 6, 7);
}

// The AVX2 routine, four lanes at a time, for the build for AVX2.
__attribute__((target(TALVIK_AVX2_TARGET))) static inline void halfTanhOf(Row<4>& x)
{
    x.p[0] = _ZGVdN4v_tanh(x.p[0]);
    x.p[1] = _ZGVdN4v_tanh(x.p[1]);
}
#endif

// Which routine the ladder's feedback goes to: the lanes' own table, or one of the vector
// routines straight from the registers.
enum class FeedbackTanh
{
    table,
    half,
    wide
};

// One sample of the four-pole ladders with their saturating feedback, and the amplifiers;
// returns the sample's voice sum.
template <int W, FeedbackTanh tanhKind>
TALVIK_LANES double runFilters(const FilterChunk<W>& c, int s, LaneState<W>& st, double k, int count)
{
    const Mask<W> act = c.act[s];
    if (!any(act))
        return 0.0;
    const Row<W> G = c.G[s];
    const Row<W> S = (((G * st.stage[0] + st.stage[1]) * G + st.stage[2]) * G + st.stage[3]) / c.onePlusG[s];
    Row<W> feedback = ladder::feedbackScale * S;
    if constexpr (tanhKind == FeedbackTanh::wide)
        wideTanhOf(feedback);
    else if constexpr (tanhKind == FeedbackTanh::half)
        halfTanhOf(feedback);
    else
    {
        alignas(64) double lanes[voiceLanes];
        store(lanes, feedback);
        tanhLanes(lanes);
        feedback = load<W>(lanes);
    }
    const Row<W> fb = k * feedback / ladder::feedbackScale;

    Row<W> y = (load<W>(c.drive[s]) - fb) / c.denominator[s];
    Row<W> stages[4];
    for (int j = 0; j < 4; ++j)
    {
        const Row<W> v = (y - st.stage[j]) * G;
        y = st.stage[j] + v;
        stages[j] = y + v;
    }
    Row<W> out = toSingle(y * (1.0 + ladder::gainCompensation * k));
    const Mask<W> brokenOut = ~isFinite(out);
    out = pick(brokenOut, splat<W>(0.0), out);
    Row<W> voiceOut = out * load<W>(c.vca[s]);
    const Mask<W> brokenVoice = ~isFinite(voiceOut);
    voiceOut = pick(brokenVoice, splat<W>(0.0), voiceOut);

    for (int j = 0; j < 4; ++j)
        st.stage[j] = pick(act, pick(brokenOut | brokenVoice, splat<W>(0.0), stages[j]), st.stage[j]);
    st.filterG = pick(act, load<W>(c.cutoff[s]), st.filterG);

    return sumInVoiceOrder(pick(act, voiceOut, splat<W>(0.0)), count);
}
} // namespace lanevec
