/*
 * Builds breakpoint curves from constant tables and looks them up with linear or geometric
 * interpolation. It also gives the tempo-synced LFO rate and the filter feedback k for a resonance
 * setting. Calibration bisects k until the gain peak of four one-pole stages with feedback matches
 * resonancePeakCurve minus 1.2 dB. The peak is measured over a fixed 400-point scan and taken
 * relative to the gain at DC. The scan and the 128-entry table are function-local statics built on
 * first use. prepareResonanceTable forces that build, so that resonanceFeedback only indexes the
 * table for whole values.
 */
#include "engine/VoiceCurves.h"

#include "engine/TempoSync.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
constexpr int32_t attackPoints[] = {0, 16, 32, 48, 64, 80, 96, 112, 127};
constexpr float attackValues[] = {13, 132, 266, 388, 522, 809, 1309, 2158, 3183};

constexpr int32_t decayPoints[] = {16, 32, 48, 64, 80, 96, 112, 127};
constexpr float decayValues[] = {68, 142, 616, 1072, 1464, 2181, 4591, 18990};
constexpr float offsetValues[] = {0.01f, 0.015f, 0.025f, 0.045f, 0.035f, 0.045f, 0.105f, 0.3f};

constexpr int32_t ratePoints[] = {0, 32, 64, 96, 127};
constexpr float rateValues[] = {0.05f, 2.36f, 4.54f, 8.44f, 29.51f};

constexpr int32_t delayPoints[] = {32, 64, 127};
constexpr float delayValues[] = {0.02f, 0.3f, 3.0f};
constexpr float fadeValues[] = {0.4f, 0.9f, 0.9f};

constexpr int32_t centsPoints[] = {16, 32, 64, 96, 127};
constexpr float centsValues[] = {19, 43, 90, 188, 375};

constexpr int32_t peakPoints[] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 72, 80, 88, 96, 104, 112, 120};
constexpr float peakValues[] = {1.2f,  1.2f,  3.2f,  6.2f,  6.8f,  7.4f,  9.4f,  7.9f,
                                12.3f, 13.1f, 15.1f, 17.1f, 19.7f, 19.1f, 26.8f, 29.6f};

template <size_t N>
constexpr BreakpointCurve makeCurve(const int32_t (&points)[N], const float (&values)[N], bool geometric,
                                    bool zeroBelowOne = false)
{
    // N is deduced from both arrays, so points and values must have the same length. The curve
    // keeps pointers into these static arrays.
    return {points, values, (int32_t)N, geometric, zeroBelowOne};
}
} // namespace

const BreakpointCurve attackMsCurve = makeCurve(attackPoints, attackValues, true);
const BreakpointCurve decayMsCurve = makeCurve(decayPoints, decayValues, true);
const BreakpointCurve envOffsetCurve = makeCurve(decayPoints, offsetValues, false);
const BreakpointCurve lfoRateCurve = makeCurve(ratePoints, rateValues, true);
const BreakpointCurve lfoDelayCurve = makeCurve(delayPoints, delayValues, true, true);
const BreakpointCurve lfoFadeCurve = makeCurve(delayPoints, fadeValues, false);
const BreakpointCurve dcoLfoCentsCurve = makeCurve(centsPoints, centsValues, true, true);
const BreakpointCurve resonancePeakCurve = makeCurve(peakPoints, peakValues, false);

float lookupCurve(float v, const BreakpointCurve& curve)
{
    const int32_t last = curve.count - 1;
    // This is checked before the low clamp, so on lfoDelayCurve a value below 1 gives 0 instead of
    // the first value, 0.02.
    if (curve.zeroBelowOne && v < 1.0f)
        return 0.0f;
    if (v <= (float)curve.breakpoints[0])
        return curve.values[0];
    if (v >= (float)curve.breakpoints[last])
        return curve.values[last];

    for (int32_t i = 1; i <= last; ++i)
    {
        if (v <= (float)curve.breakpoints[i])
        {
            const float b0 = (float)curve.breakpoints[i - 1];
            const float f = (v - b0) / ((float)curve.breakpoints[i] - b0);
            const float t0 = curve.values[i - 1];
            const float t1 = curve.values[i];
            // Geometric example on attackMsCurve at v = 8: f = 0.5, so 13 * sqrt(132 / 13) ≈ 41.4
            // ms, where linear would give 72.5. The geometric tables hold only positive values, so
            // t1 / t0 stays positive.
            return curve.geometric ? t0 * std::pow(t1 / t0, f) : t0 + (t1 - t0) * f;
        }
    }
    // Reached only when v is NaN, because every comparison above fails. The last value is
    // returned.
    return curve.values[last];
}

double lfoSyncRateHz(float lfoRate, double hostBpm)
{
    // The tempo is floored at slowestSyncBpm, and the rate is beats per second over the note's
    // length in beats: a one-beat note at 120 BPM gives 120 / (1 * 60) = 2 Hz.
    return std::max(hostBpm, slowestSyncBpm) / (delaySync[10 - syncNoteIndex(lfoRate)] * 60.0);
}

namespace
{
constexpr int scanPoints = 400;

// (1 + jw)^4 on the scan, three decades around the stage cutoff: the part of the loop's
// denominator that does not depend on the feedback.
struct ResonanceScan
{
    std::array<double, scanPoints> re{};
    std::array<double, scanPoints> im{};

    ResonanceScan()
    {
        for (int i = 0; i < scanPoints; ++i)
        {
            // w is spaced logarithmically from 10^-1.5 to 10^1.5. (1 + jw)^2 = (1 - w^2) + j2w is
            // squared once more to give the fourth power.
            const double w = std::pow(10.0, 3.0 * i / 399.0 - 1.5);
            const double re2 = 1.0 - w * w;
            const double im2 = 2.0 * w;
            re[(size_t)i] = re2 * re2 - im2 * im2;
            im[(size_t)i] = 2.0 * re2 * im2;
        }
    }
};

const ResonanceScan& resonanceScan()
{
    static const ResonanceScan scan;
    return scan;
}

// The largest gain in dB of four one-pole stages with feedback k, over the scan.
double peakGainDb(double k)
{
    const auto& scan = resonanceScan();
    // -200 dB lies below any gain the scan produces, so the first point always replaces it.
    double peak = -200.0;
    for (size_t i = 0; i < (size_t)scanPoints; ++i)
    {
        // Adding k to the real part gives the denominator (1 + jw)^4 + k, and the gain is its
        // reciprocal.
        const double magnitude = std::hypot(scan.re[i] + k, scan.im[i]);
        peak = std::max(peak, 20.0 * std::log10(1.0 / magnitude));
    }
    return peak;
}

struct ResonanceTable
{
    std::array<double, 128> k{};

    ResonanceTable()
    {
        // Each entry runs a full 30-step bisection over the scan, so the table is costly to fill
        // the first time.
        for (int r = 0; r < 128; ++r)
            k[(size_t)r] = calibrateResonance((float)r);
    }
};

const ResonanceTable& resonanceTable()
{
    static const ResonanceTable table;
    return table;
}
} // namespace

double calibrateResonance(float resonance)
{
    // Near the top the feedback is set directly, past the point where the filter sings.
    if (resonance >= 122.0f)
        return 3.98 + 0.06 * std::min(1.0, ((double)resonance - 122.0) / 5.0);

    // resonancePeakCurve is 1.2 dB at 0, so resonance 0 targets no boost over DC.
    const float target = lookupCurve(resonance, resonancePeakCurve) - 1.2f;
    double lo = 0.0;
    double hi = 3.98;
    // Thirty halvings of the 0 to 3.98 range leave a width of about 3.7e-9. lo rises whenever the
    // peak above DC is still short of the target.
    for (int iteration = 0; iteration < 30; ++iteration)
    {
        const double mid = (hi + lo) / 2.0;
        // The loop's gain at DC is 1 / (1 + k).
        const double dcDb = 20.0 * std::log10(1.0 / (mid + 1.0));
        if ((double)target > peakGainDb(mid) - dcDb)
            lo = mid;
        else
            hi = mid;
    }
    return (hi + lo) / 2.0;
}

double resonanceFeedback(float resonance)
{
    // Whole values from 0 to 127 index the table. Fractional, out-of-range and NaN values fail
    // this test and are calibrated directly.
    if (resonance >= 0.0f && resonance <= 127.0f && resonance == std::floor(resonance))
        return resonanceTable().k[(size_t)resonance];
    return calibrateResonance(resonance);
}

void prepareResonanceTable()
{
    // The first call builds the table, and C++ makes that static initialisation happen once, even
    // across threads.
    resonanceTable();
}
