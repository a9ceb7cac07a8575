#include "engine/LadderConstants.h"
#include "engine/LadderLanes.h"
#include "engine/LaneVector.h"
#include "engine/LanesFeatures.h"
#include "engine/OnePole.h"
#include "engine/PolyBlepLanes.h"
#include "engine/VoiceLaneState.h"
#include "engine/VoiceRender.h"

#include <algorithm>
#include <cmath>

// The six voices rendered side by side, one voice per lane, over a run of samples without
// events. Every lane takes exactly the steps one voice takes on its own, in the same order
// and rounding; a voice that is skipped keeps its state. The random draws of the drift
// happen in voice order after each sample's noise, as when the voices run one by one.
namespace
{
using namespace lanevec;

// What one sample of the voice fronts hands on to the filters.
template <int W> struct FrontRow
{
    Row<W> cutoff; // octaves above the filter's base, capped
    Row<W> drive;  // the filter's saturation input before tanh
    Row<W> vca;    // the amplifier gain of this sample
};

// Glide, LFO, oscillators, envelope, drift and amplifier gain of one sample; the state of
// every lane in `act` moves on. Returns the envelope sum of the sample.
template <int W>
TALVIK_LANES double runFronts(LaneState<W>& st, Mask<W> act, const VoiceBlockParams& p, double noise,
                              Voice* const* group, int count, juce::Random& random, FrontRow<W>& out)
{
    const Row<W> frequency = st.frequency + (st.targetFrequency - st.frequency) * st.glideCoeff;
    const Row<W> timeSinceNoteOn = st.timeSinceNoteOn + st.sampleStep;

    const Row<W> lfoPhase = wrapPhase(st.lfoPhase + st.lfoIncrement);
    const Row<W> tri = 4.0 * magnitude(lfoPhase - 0.5) - 1.0;
    const Mask<W> afterDelay = timeSinceNoteOn > st.lfoDelay;
    const Row<W> sinceDelay = timeSinceNoteOn - st.lfoDelay;
    const Mask<W> fadedIn = sinceDelay >= st.lfoFade;
    Row<W> fadeScale = pick(afterDelay & fadedIn, splat<W>(1.0), splat<W>(0.0));
    if (any(afterDelay & ~fadedIn & act))
    {
        const Row<W> q = sinceDelay / st.lfoFade;
        fadeScale = pick(afterDelay & ~fadedIn, pick(q < 1.0, q, splat<W>(1.0)), fadeScale);
    }
    const Row<W> lfo = tri * fadeScale;

    Row<W> factor = splat<W>(1.0);
    if (p.dcoLfoCents > 0.0)
        for (int l = 0; l < count; ++l)
            if (act[l])
                factor.set(l, std::exp2(p.dcoLfoCents * lfo[l] / 1200.0));
    const Row<W> pw = p.pwmFromLfo ? 0.5 - (0.5 * lfo + 0.5) * p.pwDepth : splat<W>(p.pwManual);
    const Row<W> oscIncrement = factor * frequency / st.sampleRate;
    const Row<W> subIncrement = oscIncrement * 0.5;

    const Row<W> t = st.oscPhase;
    const Row<W> blep = polyBlepRow(t, oscIncrement);
    Row<W> osc = splat<W>(0.0);
    if (p.waveSaw)
        osc = osc + toSingle(2.0 * t - 1.0 - blep);
    if (p.wavePulse)
    {
        const Row<W> t2 = wrapOnce(t + (1.0 - pw));
        const Row<W> naive = pick(t < pw, splat<W>(1.0), splat<W>(-1.0));
        // The last term takes out the wave's mean, so the width moves no DC.
        const Row<W> pulse = toSingle(naive + blep - polyBlepRow(t2, oscIncrement) - (2.0 * pw - 1.0));
        osc = pick(pw > 0.002, osc + pulse, osc);
    }

    const Row<W> s = st.subPhase;
    const Row<W> s2 = wrapOnce(s + 0.5);
    const Row<W> sub = toSingle(pick(s < 0.5, splat<W>(1.0), splat<W>(-1.0)) + polyBlepRow(s, subIncrement) -
                                polyBlepRow(s2, subIncrement));
    const Row<W> in = sub * p.subGain + noise + osc;

    const Row<W> env = stepEnvelopes(st.env, act, group, count);

    // A slow wander of the cutoff by a few cents; it never touches the pitch.
    const Row<W> drift = st.drift + (st.driftTarget - st.drift) * 2e-6;
    Row<W> driftTarget = st.driftTarget;
    const Mask<W> redraw = (magnitude(driftTarget - drift) < 0.05) & act;
    if (any(redraw))
        for (int l = 0; l < count; ++l)
            if (redraw[l])
                driftTarget.set(l, (random.nextDouble() - 0.5) * 6.0);

    const Row<W> vca = st.vcaGain + (st.levelGain * env - st.vcaGain) * 0.05;

    st.frequency = pick(act, frequency, st.frequency);
    st.timeSinceNoteOn = pick(act, timeSinceNoteOn, st.timeSinceNoteOn);
    st.lfoPhase = pick(act, lfoPhase, st.lfoPhase);
    st.oscIncrement = pick(act, oscIncrement, st.oscIncrement);
    st.subIncrement = pick(act, subIncrement, st.subIncrement);
    st.oscPhase = pick(act, wrapPhase(t + oscIncrement), st.oscPhase);
    st.subPhase = pick(act, wrapPhase(s + subIncrement), st.subPhase);
    st.drift = pick(act, drift, st.drift);
    st.driftTarget = driftTarget;
    st.vcaGain = pick(act, vca, st.vcaGain);
    st.rendered |= act;

    // Cutoff in octaves above the filter's base, capped; in gate mode the envelope amount is
    // a fixed offset.
    const Row<W> e = p.gateMode ? splat<W>(1.0) : env;
    const Row<W> octaves = st.keyOctaves + (double)p.cutoffBaseOctaves + p.envCutoffDepth * e +
                           p.lfoCutoffDepth * lfo + (st.cutoffCents + drift) / 1200.0;
    out.cutoff = pick(ladder::cutoffMaxOctaves < octaves, splat<W>(ladder::cutoffMaxOctaves), octaves);
    out.drive = ladder::drive * toSingle(0.5 * in);
    out.vca = vca;

    const Row<W> clamped =
        pick(st.env.level < 0.0, splat<W>(0.0), pick(1.0 < st.env.level, splat<W>(1.0), st.env.level));
    return sumInVoiceOrder(pick(act, clamped, splat<W>(0.0)), count);
}

// Draws the noise of one sample and runs the fronts of the voices that sound; what they
// hand to the filters goes into the chunk.
template <int W>
TALVIK_LANES void runSampleFronts(FilterChunk<W>& c, int s, LaneState<W>& st, const VoiceBlockParams& p,
                                  const NoiseFeed& noise, Voice* const* group, int count,
                                  juce::Random& random, VoiceSums& sums)
{
    const double noiseValue = noise.next(random);
    const Mask<W> act = activeLanes(st);
    c.act[s] = act;
    sums.envSum = 0.0;
    if (!any(act))
    {
        // Harmless values for the vector routines.
        store(c.cutoff[s], splat<W>(0.0));
        store(c.drive[s], splat<W>(0.0));
        store(c.vca[s], splat<W>(0.0));
        return;
    }
    FrontRow<W> front;
    sums.envSum = runFronts(st, act, p, noiseValue, group, count, random, front);
    store(c.cutoff[s], front.cutoff);
    store(c.drive[s], front.drive);
    store(c.vca[s], front.vca);
}

// The fronts do not wait for the filters, so the fronts of each chunk run in the same loop
// as the filters of the chunk before, which wait on their own previous sample.
template <int W, FeedbackTanh tanhKind>
TALVIK_LANES void renderRun(Voice* const* group, int count, const VoiceBlockParams& p, const NoiseFeed& noise,
                            juce::Random& random, int n, VoiceSums* sums)
{
    // A voice that sounds at no point of the run's start stays silent to its end: only the
    // noise runs on.
    bool anySounding = false;
    for (int l = 0; l < count; ++l)
        anySounding = anySounding || !isVoiceSkipped(*group[l]);
    if (!anySounding)
    {
        for (int s = 0; s < n; ++s)
        {
            noise.next(random);
            sums[s] = VoiceSums{};
        }
        return;
    }

    LaneState<W> st;
    loadLanes(st, group, count, p);
    FilterChunk<W> chunks[2];
    const double k = p.resonanceK;

    int length = std::min(chunkLength, n);
    for (int s = 0; s < length; ++s)
        runSampleFronts(chunks[0], s, st, p, noise, group, count, random, sums[s]);
    prepareFilters(chunks[0], st, length, k);

    for (int start = 0, current = 0; start < n; start += chunkLength, current ^= 1)
    {
        const int next = start + chunkLength;
        const int nextLength = std::max(0, std::min(chunkLength, n - next));
        FilterChunk<W>& filtering = chunks[current];
        FilterChunk<W>& fronting = chunks[current ^ 1];
        for (int s = 0; s < std::max(length, nextLength); ++s)
        {
            if (s < length)
                sums[start + s].voiceSum = runFilters<W, tanhKind>(filtering, s, st, k, count);
            if (s < nextLength)
                runSampleFronts(fronting, s, st, p, noise, group, count, random, sums[next + s]);
        }
        if (nextLength > 0)
            prepareFilters(fronting, st, nextLength, k);
        length = nextLength;
    }
    storeLanes(st, group, count, p);
}

using RunFunction = void (*)(Voice* const*, int, const VoiceBlockParams&, const NoiseFeed&, juce::Random&,
                             int, VoiceSums*);

// The same steps built for wider vector units; fused multiply-adds stay off (see
// CMakeLists.txt), so every build rounds alike. Four lanes a register also serve the
// AVX-512 machines: with eight, the compiler takes the lane masks apart one by one.
#ifdef TALVIK_X86_LANES
__attribute__((target(TALVIK_AVX2_TARGET))) void renderRunFour(Voice* const* group, int count,
                                                               const VoiceBlockParams& p,
                                                               const NoiseFeed& noise, juce::Random& random,
                                                               int n, VoiceSums* sums)
{
    renderRun<4, FeedbackTanh::half>(group, count, p, noise, random, n, sums);
}

// With AVX-512 the ladder's feedback goes to the wide tanh straight from the registers.
__attribute__((target(TALVIK_AVX512_TARGET))) void
renderRunFourWide(Voice* const* group, int count, const VoiceBlockParams& p, const NoiseFeed& noise,
                  juce::Random& random, int n, VoiceSums* sums)
{
    renderRun<4, FeedbackTanh::wide>(group, count, p, noise, random, n, sums);
}
#endif

void renderRunTwo(Voice* const* group, int count, const VoiceBlockParams& p, const NoiseFeed& noise,
                  juce::Random& random, int n, VoiceSums* sums)
{
    renderRun<2, FeedbackTanh::table>(group, count, p, noise, random, n, sums);
}

// The build of the render for a kind, and the kind it was built for.
struct Kernel
{
    RunFunction run;
    LanesKind kind;
};

Kernel kernelFor(LanesKind kind)
{
#ifdef TALVIK_X86_LANES
    if (kind == LanesKind::avx512)
        return {renderRunFourWide, LanesKind::avx512};
    if (kind == LanesKind::avx2)
        return {renderRunFour, LanesKind::avx2};
#endif
    (void)kind;
    return {renderRunTwo, LanesKind::scalar};
}
} // namespace

void renderVoiceRun(Voice* const* group, int count, const VoiceBlockParams& params, const NoiseFeed& noise,
                    juce::Random& random, int n, VoiceSums* sums)
{
    kernelFor(activeLanesKind()).run(group, count, params, noise, random, n, sums);
}

LanesKind runningVoiceKernel()
{
    return kernelFor(activeLanesKind()).kind;
}
