#pragma once

#include <algorithm>
#include <cmath>

// The host tempo below which synchronised times stop growing.
inline constexpr double slowestSyncBpm = 20.0;

// The length in seconds of a note of this many beats at the host tempo.
inline double beatsToSeconds(double beats, double hostBpm)
{
    return beats * 60.0 / std::max(hostBpm, slowestSyncBpm);
}

// The note picked by a 0..127 control when it is synchronised: 0 to 10, in eleven steps.
inline long syncNoteIndex(float control)
{
    return std::clamp(std::lround((double)control / 127.0 * 10.0), 0L, 10L);
}
