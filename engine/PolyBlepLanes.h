#pragma once

#include "engine/LaneVector.h"

namespace lanevec
{
// The band-limiting correction for a unit step at phase 0, lane by lane.
template <int W> TALVIK_LANES Row<W> polyBlepRow(Row<W> t, Row<W> dt)
{
    const Mask<W> rising = t < dt;
    const Mask<W> falling = ~rising & (t > 1.0 - dt);
    // Most samples are far from the step in every lane.
    if (!any(rising | falling))
        return splat<W>(0.0);
    const Row<W> x = pick(rising, t, t - 1.0) / dt;
    const Row<W> before = 2.0 * x - x * x - 1.0;
    const Row<W> after = x * x + 2.0 * x + 1.0;
    return pick(rising, before, pick(falling, after, splat<W>(0.0)));
}
} // namespace lanevec
