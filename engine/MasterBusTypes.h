#pragma once

#include "engine/OnePole.h"

#include <cstdint>
#include <vector>

// The master high-pass stage: a high-pass one-pole and a low-shelf one-pole.
struct HpfStage
{
    double hpState = 0.0;
    double hpCoeff = 0.1;
    double shelfState = 0.0;
    double shelfCoeff = 0.1;
    int32_t mode = 1; // 0 low boost, 1 flat, 2 high-pass 250 Hz, 3 high-pass 670 Hz
};

// The two-mode stereo chorus.
struct ChorusState
{
    std::vector<float> buffer;
    int32_t mask = 0;
    int32_t writeIndex = 0;
    double sampleRate = 48000.0;
    double lfoPhase = 0.0;
    int32_t mode = 0; // 0 off, 1 "I", 2 "II"
};
