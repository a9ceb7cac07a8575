#include "engine/VoiceLanes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Distance in units in the last place between two doubles of the same sign.
double ulps(double a, double b)
{
    if (a == b)
        return 0.0;
    return std::abs(a - b) / (std::nextafter(std::abs(b), INFINITY) - std::abs(b));
}

// The side-by-side routines keep the accuracy of the scalar ones over the ranges the
// voices use: cutoff octaves, the filter's tan argument and the saturation inputs.
TEST(VoiceLanes, AgreeWithTheScalarRoutinesToAFewUlps)
{
    double worstExp2 = 0, worstTan = 0, worstTanh = 0;
    for (int i = 0; i < 20000; ++i)
    {
        double e[voiceLanes], t[voiceLanes], h[voiceLanes], e0[voiceLanes], t0[voiceLanes], h0[voiceLanes];
        for (int l = 0; l < voiceLanes; ++l)
        {
            const double u = (i * voiceLanes + l) / (20000.0 * voiceLanes);
            e[l] = e0[l] = -4.0 + 17.0 * u;  // octaves above 5.98 Hz
            t[l] = t0[l] = 1e-4 + 1.47 * u;  // pi fc / fs up to 0.47 fs
            h[l] = h0[l] = -12.0 + 24.0 * u; // saturation and feedback
        }
        exp2Lanes(e);
        tanLanes(t);
        tanhLanes(h);
        for (int l = 0; l < voiceLanes; ++l)
        {
            worstExp2 = std::max(worstExp2, ulps(e[l], std::exp2(e0[l])));
            worstTan = std::max(worstTan, ulps(t[l], std::tan(t0[l])));
            worstTanh = std::max(worstTanh, ulps(h[l], std::tanh(h0[l])));
        }
    }
    EXPECT_LE(worstExp2, 4.0);
    EXPECT_LE(worstTan, 4.0);
    EXPECT_LE(worstTanh, 4.0);
}

TEST(VoiceLanes, NonFiniteValuesStayNonFinite)
{
    double x[voiceLanes] = {NAN, INFINITY, -INFINITY, 0, 1, -1, 1e300, -1e300};
    exp2Lanes(x);
    EXPECT_TRUE(std::isnan(x[0]));
    EXPECT_EQ(x[1], INFINITY);
    EXPECT_EQ(x[2], 0.0);
    double y[voiceLanes] = {NAN, INFINITY, -INFINITY, 0, 1, -1, 50, -50};
    tanhLanes(y);
    EXPECT_TRUE(std::isnan(y[0]));
    EXPECT_EQ(y[1], 1.0);
    EXPECT_EQ(y[2], -1.0);
    EXPECT_EQ(y[6], 1.0);
}
} // namespace
