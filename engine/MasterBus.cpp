#include "engine/MasterBus.h"
#include "engine/PhaseWrap.h"

#include <algorithm>
#include <cmath>

namespace
{
// 1.5 dB overall, and the shelf's 8.5 dB below 120 Hz; also the chorus's wet gain.
const double plusOneAndHalfDb = std::pow(10.0, 0.075);
const double shelfBoost = std::pow(10.0, 0.425) - 1.0;

constexpr double chorusRateHz[2] = {0.52, 0.86};
} // namespace

void setupHpf(HpfStage& stage, int32_t mode, double sampleRate)
{
    // A state that holds no number would hold it for ever: it starts again from silence.
    if (!std::isfinite(stage.hpState))
        stage.hpState = 0.0;
    if (!std::isfinite(stage.shelfState))
        stage.shelfState = 0.0;
    stage.mode = mode;
    stage.hpCoeff = onePoleCoefficient(mode == 2 ? 250.0 : 670.0, sampleRate);
    stage.shelfCoeff = onePoleCoefficient(120.0, sampleRate);
}

double processHpf(HpfStage& stage, double x)
{
    if (stage.mode == 1)
        return x;
    if (stage.mode == 0)
    {
        const double lp = processOnePole(stage.shelfState, stage.shelfCoeff, x);
        return plusOneAndHalfDb * (x + shelfBoost * lp);
    }
    return x - processOnePole(stage.hpState, stage.hpCoeff, x);
}

namespace
{
inline float readCubicAt(const ChorusState& chorus, int32_t writeIndex, double delay)
{
    const double pos = writeIndex - delay;
    const double floored = std::floor(pos);
    const int32_t i = (int32_t)floored;
    const double f = pos - floored;
    const auto at = [&chorus](int32_t index) { return (double)chorus.buffer[(size_t)(index & chorus.mask)]; };
    const double ym1 = at(i - 1), y0 = at(i), y1 = at(i + 1), y2 = at(i + 2);
    return (float)(((((y0 - y1) * 1.5 + (y2 - ym1) * 0.5) * f + (ym1 - 2.5 * y0 + 2.0 * y1 - 0.5 * y2)) * f +
                    (y1 - ym1) * 0.5) *
                       f +
                   y0);
}
} // namespace

float readCubic(const ChorusState& chorus, double delay)
{
    return readCubicAt(chorus, chorus.writeIndex, delay);
}

double vcaLevelGainFor(float vcaLevel)
{
    return std::pow(10.0, ((double)(vcaLevel * 24.0f) / 127.0 - 24.0) / 20.0);
}

double masterGainFor(float master)
{
    return std::pow(10.0, ((double)master * 30.0 / 127.0 - 30.0) / 20.0);
}

void processMasterSample(MasterSampleBus bus, double vcaLevelGain, double voiceSum, double envSum,
                         float& left, float& right)
{
    const VoiceSums sums{voiceSum, envSum};
    processMasterRun(bus, vcaLevelGain, &sums, 1, &left, &right);
}

void processMasterRun(MasterSampleBus bus, double vcaLevelGain, const VoiceSums* sums, int n, float* left,
                      float* right)
{
    ChorusState& c = bus.chorus;
    // The chorus memory never takes a sample that is no number (below), so only the taps' filters
    // can come to hold one, and would for ever: they start again from silence.
    for (auto& tap : bus.taps)
        if (!std::isfinite(tap.state))
            tap.state = 0.0;
    constexpr int chunk = 64; // well short of the 1.5 ms the taps read behind the write position
    float dry[chunk];
    double delayA[chunk], delayB[chunk];
    for (int start = 0; start < n; start += chunk)
    {
        const int length = std::min(chunk, n - start);
        const int32_t firstWrite = c.writeIndex;

        // The normaliser and the high-pass stage run sample by sample; the chorus memory
        // takes the whole chunk before any tap reads it, as the taps only read behind.
        for (int i = 0; i < length; ++i)
        {
            const VoiceSums& v = sums[start + i];
            // More voices at full level are turned down by the square root of their number.
            bus.voiceSumGain += (1.0 / std::sqrt(std::max(1.0, 0.55 * v.envSum)) - bus.voiceSumGain) * 0.002;
            const double x = processHpf(bus.hpf, bus.voiceSumGain * 0.42 * v.voiceSum);
            dry[i] = (float)(x * vcaLevelGain);
            if (!c.buffer.empty())
                c.buffer[(size_t)((firstWrite + i) & c.mask)] = std::isfinite(dry[i]) ? dry[i] : 0.0f;
        }

        float* l = left != nullptr ? left + start : nullptr;
        float* r = right != nullptr ? right + start : nullptr;
        if (c.buffer.empty() || c.mode == 0)
        {
            for (int i = 0; i < length; ++i)
            {
                if (l != nullptr)
                    l[i] = dry[i];
                if (r != nullptr)
                    r[i] = dry[i];
            }
        }
        else
        {
            // Two taps moving in opposite directions between 1.5 ms and 5.1 ms.
            const double step = chorusRateHz[c.mode == 1 ? 0 : 1] / c.sampleRate;
            for (int i = 0; i < length; ++i)
            {
                c.lfoPhase = wrapPhase(c.lfoPhase + step);
                const double tri = 4.0 * std::abs(c.lfoPhase - 0.5) - 1.0;
                delayA[i] = (3.3 + 1.8 * tri) * 0.001 * c.sampleRate;
                delayB[i] = (3.3 - 1.8 * tri) * 0.001 * c.sampleRate;
            }
            for (int i = 0; i < length; ++i)
            {
                const int32_t at = (firstWrite + i) & c.mask;
                double a = readCubicAt(c, at, delayA[i]);
                double b = readCubicAt(c, at, delayB[i]);
                for (int j = 0; j < 3; ++j)
                {
                    a = processOnePole(bus.taps[j].state, bus.taps[j].coeff, a);
                    b = processOnePole(bus.taps[j + 3].state, bus.taps[j + 3].coeff, b);
                }
                if (l != nullptr)
                    l[i] = (float)(dry[i] + plusOneAndHalfDb * a);
                if (r != nullptr)
                    r[i] = (float)(dry[i] + plusOneAndHalfDb * b);
            }
        }
        if (!c.buffer.empty())
            c.writeIndex = (firstWrite + length) & c.mask;
    }
}
