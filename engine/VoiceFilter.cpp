#include "engine/VoiceFilter.h"

void FilterLanes::clearLanes(int from)
{
    for (int l = from; l < voiceLanes; ++l)
    {
        note[l] = 60.0;
        centsAndDrift[l] = lfo[l] = env[l] = in[l] = 0.0;
        rate[l] = 48000.0;
        for (auto& s : stage)
            s[l] = 0.0;
    }
}

// Each loop is the voice formula once per lane, which the compiler runs side by side on
// the vector units. Fused multiply-adds stay off, so every step rounds as written.
// (GCC only: clang 14 cannot link a cloned function called from other files.)
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__((target_clones("avx512f", "avx2", "default"), optimize("fp-contract=off")))
#endif
void runFilterLanes(FilterLanes& f, const VoiceBlockParams& p)
{
#ifdef __clang__
#pragma clang fp contract(off)
#endif
    constexpr double pi = 3.141592653589793;
    constexpr int L = voiceLanes;
    const double k = p.resonanceK;

    // Cutoff in octaves above 5.98 Hz, capped at 13; in gate mode the envelope amount is a
    // fixed offset.
    double x[L];
    for (int l = 0; l < L; ++l)
    {
        const double e = p.gateMode ? 1.0 : f.env[l];
        const double octaves = (f.note[l] - 60.0) * p.keyboardTrack / 12.0 + (double)p.cutoffBaseOctaves +
                               p.envCutoffDepth * e + p.lfoCutoffDepth * f.lfo[l] +
                               f.centsAndDrift[l] / 1200.0;
        x[l] = 13.0 < octaves ? 13.0 : octaves;
    }
    exp2Lanes(x);

    for (int l = 0; l < L; ++l)
    {
        // Between 5 Hz (also for a non-finite value) and 0.47 of the rate.
        double fc = (double)5.98f * x[l];
        fc = (fc >= 5.0 && fc - fc == 0.0) ? fc : 5.0;
        const double limit = 0.47 * f.rate[l];
        fc = limit < fc ? limit : fc;
        f.g[l] = pi * fc / f.rate[l];
    }
    tanLanes(f.g);

    // The cascade's output for a zero input drives the saturating feedback; the input
    // saturates on its own.
    double G[L], feedback[L], drive[L];
    for (int l = 0; l < L; ++l)
    {
        const double g = f.g[l];
        G[l] = g / (1.0 + g);
        const double S =
            (((G[l] * f.stage[0][l] + f.stage[1][l]) * G[l] + f.stage[2][l]) * G[l] + f.stage[3][l]) /
            (1.0 + g);
        feedback[l] = 0.9 * S;
        drive[l] = 1.15 * (double)(float)(0.5 * f.in[l]);
    }
    tanhLanes(feedback);
    tanhLanes(drive);

    const double gainComp = 1.0 + 0.55 * k;
    for (int l = 0; l < L; ++l)
    {
        const double fb = k * feedback[l] / 0.9;
        const double sat = (float)(drive[l] / 1.15);
        const double G2 = G[l] * G[l];
        double y = (sat - fb) / (1.0 + k * (G2 * G2));
        for (auto& s : f.stage)
        {
            const double v = (y - s[l]) * G[l];
            y = s[l] + v;
            s[l] = y + v;
        }
        f.out[l] = (float)(y * gainComp);
    }
}
