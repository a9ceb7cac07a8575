#pragma once

#include "engine/Voice.h"

#include <cmath>

// The envelope proper runs at about 240 Hz; the level is held between ticks. The times
// come from the voice, the stage and level may be the voice's own or a copy of them.
inline void envelopeTick(const Voice& v, int32_t& stage, double& level)
{
    constexpr double tick = 1.0 / 240.0;
    switch (stage)
    {
    case 1:
        // A linear rise from wherever the level is, so a retrigger never clicks to zero.
        level += v.attackIncrement;
        if (level >= 1.0)
        {
            level = 1.0;
            stage = 2;
        }
        break;
    case 2:
        // Exponential towards -offset, so the sustain level is reached in finite time.
        level = (v.decayOffset + level) * std::exp(-tick / v.decayTime) - v.decayOffset;
        if (v.sustainLevel >= level)
        {
            level = v.sustainLevel;
            stage = 3;
        }
        break;
    case 3:
        level = v.sustainLevel;
        break;
    case 4:
        level = (v.releaseOffset + level) * std::exp(-tick / v.releaseTime) - v.releaseOffset;
        if (level <= 0.0005)
        {
            level = 0.0;
            stage = 0;
        }
        break;
    default:
        break;
    }
}

inline void envelopeTick(Voice& v)
{
    envelopeTick(v, v.envStage, v.envLevel);
    v.envOutput = v.envLevel;
}
// One sample of the voice's envelope (or, in gate mode, its gate follower); returns the
// amplitude of this sample, rounded to single precision. The same step as in the voice
// render, for one voice.
float stepEnvelope(Voice& v);
