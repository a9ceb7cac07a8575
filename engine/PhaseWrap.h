#pragma once

#include <cmath>

// A phase in cycles after a step forward, back in [0, 1). A step stays below one cycle except
// for a high note at a low sample rate, where it may pass whole cycles: those all come off. A
// phase that is no finite number starts again at 0. Below two cycles this is p - 1 to the bit.
inline double wrapPhase(double p)
{
    if (p < 1.0)
        return p;
    if (p < 2.0)
        return p - 1.0;
    const double inCycle = p - std::floor(p);
    return inCycle < 1.0 ? inCycle : 0.0;
}

// Every phase of a row of n, wrapped; kept out of line, as it runs only after such a step.
__attribute__((noinline, cold)) inline void wrapPhases(double* phases, int n)
{
    for (int i = 0; i < n; ++i)
        phases[i] = wrapPhase(phases[i]);
}
