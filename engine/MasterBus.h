#pragma once

#include "engine/MasterBusTypes.h"

// Sets the high-pass stage's mode and its two coefficients for a sample rate;
// the filter states carry on.
void setupHpf(HpfStage& stage, int32_t mode, double sampleRate);
