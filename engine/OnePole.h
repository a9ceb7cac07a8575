#pragma once

#include <algorithm>
#include <cmath>

// One-pole low-pass in trapezoidal form, shared by the voice filter, the noise,
// the master high-pass stage and the chorus taps.
struct OnePole
{
    double state = 0.0;
    double coeff = 0.1;
};

// G = g / (1 + g) with g = tan(pi * fc / fs), the cutoff kept below 0.45 of the rate.
inline double onePoleCoefficient(double cutoffHz, double sampleRate)
{
    constexpr double pi = 3.141592653589793;
    const double g = std::tan(std::min(0.45 * sampleRate, cutoffHz) * pi / sampleRate);
    return g / (g + 1.0);
}

// One sample through the filter: v = (x - s) * G, y = s + v, s = y + v.
inline double processOnePole(double& state, double coeff, double x)
{
    const double v = (x - state) * coeff;
    const double y = state + v;
    state = y + v;
    return y;
}
