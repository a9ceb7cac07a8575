#pragma once

#include "engine/MasterBusTypes.h"
#include "engine/VoiceRender.h"

// Sets the high-pass stage's mode and its two coefficients for a sample rate;
// the filter states carry on, but for one that is no finite number, which restarts at 0.
void setupHpf(HpfStage& stage, int32_t mode, double sampleRate);

// One sample through the high-pass stage in its current mode.
double processHpf(HpfStage& stage, double x);

// The chorus buffer read `delay` samples behind the write position, with four-point
// cubic interpolation.
float readCubic(const ChorusState& chorus, double delay);

// The per-block gains of the bus: "vca_level" (-24..0 dB) and "master" (-30..0 dB).
double vcaLevelGainFor(float vcaLevel);
double masterGainFor(float master);

// One sample of the voice sum through the normaliser, the high-pass stage, the level and
// the chorus, giving the left and right outputs.
struct MasterSampleBus
{
    double& voiceSumGain;
    HpfStage& hpf;
    ChorusState& chorus;
    OnePole (&taps)[6];
};
void processMasterSample(MasterSampleBus bus, double vcaLevelGain, double voiceSum, double envSum,
                         float& left, float& right);

// The same for a run of samples, from the voices' sums of each sample; left or right may
// be null. A sample that is no finite number passes to the outputs but never into the chorus
// memory, and a tap filter that holds one restarts at 0.
void processMasterRun(MasterSampleBus bus, double vcaLevelGain, const VoiceSums* sums, int n, float* left,
                      float* right);
