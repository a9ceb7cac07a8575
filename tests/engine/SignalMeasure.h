#pragma once

#include <cmath>
#include <vector>

// Small measurements of rendered sound shared by the engine tests.
namespace measure
{
inline double rms(const std::vector<double>& x, size_t from = 0, size_t to = 0)
{
    if (to == 0 || to > x.size())
        to = x.size();
    double sum = 0.0;
    for (size_t i = from; i < to; ++i)
        sum += x[i] * x[i];
    return to > from ? std::sqrt(sum / (double)(to - from)) : 0.0;
}

inline double toDb(double gain)
{
    return 20.0 * std::log10(gain);
}

// Amplitude of the component at one frequency (a single DFT bin, Hann-windowed).
inline double amplitudeAt(const std::vector<double>& x, double hz, double sampleRate, size_t from = 0)
{
    const double pi = 3.141592653589793;
    const size_t n = x.size() - from;
    double re = 0.0, im = 0.0, windowSum = 0.0;
    for (size_t i = 0; i < n; ++i)
    {
        const double w = 0.5 - 0.5 * std::cos(2.0 * pi * (double)i / (double)(n - 1));
        const double phase = 2.0 * pi * hz * (double)i / sampleRate;
        re += w * x[from + i] * std::cos(phase);
        im -= w * x[from + i] * std::sin(phase);
        windowSum += w;
    }
    return 2.0 * std::sqrt(re * re + im * im) / windowSum;
}

// Frequency from the mean spacing of rising zero crossings (interpolated), after the mean
// is taken out.
inline double pitchFromZeroCrossings(const std::vector<double>& x, double sampleRate, size_t from = 0)
{
    double mean = 0.0;
    for (size_t i = from; i < x.size(); ++i)
        mean += x[i];
    mean /= (double)(x.size() - from);

    double first = -1.0, last = -1.0;
    int crossings = 0;
    for (size_t i = from + 1; i < x.size(); ++i)
    {
        const double a = x[i - 1] - mean, b = x[i] - mean;
        if (a < 0.0 && b >= 0.0)
        {
            const double t = (double)(i - 1) + a / (a - b);
            if (first < 0.0)
                first = t;
            last = t;
            ++crossings;
        }
    }
    return crossings > 1 ? sampleRate * (crossings - 1) / (last - first) : 0.0;
}
} // namespace measure
