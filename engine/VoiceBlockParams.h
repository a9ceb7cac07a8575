#pragma once

#include "engine/Voice.h"

// The plain values of the voice controls, read once at the start of a block. The
// defaults are the parameters' own.
struct VoiceControls
{
    float lfoRate = 40;
    float lfoDelay = 0;
    float dcoLfo = 0;
    float dcoPwm = 40;
    float pwmSrc = 1;
    float wavePulse = 0;
    float waveSaw = 1;
    float dcoSub = 0;
    float dcoNoise = 0;
    float vcfFreq = 90;
    float vcfRes = 20;
    float vcfEnv = 40;
    float vcfPol = 0;
    float vcfLfo = 0;
    float vcfKybd = 64;
    float vcaMode = 0;
    float envA = 10;
    float envD = 60;
    float envS = 90;
    float envR = 40;
    float sync = 1;
};

// The voice values that stay constant for a block, shared by all six voices.
struct VoiceBlockParams
{
    double lfoSyncHz = -1.0;
    double resonanceK = 0.0;
    double subGain = 0.0;
    double noiseGain = 0.0;
    double dcoLfoCents = 0.0;
    double pwManual = 0.5;
    double pwDepth = 0.0;
    bool pwmFromLfo = false;
    bool waveSaw = true;
    bool wavePulse = false;
    bool gateMode = false;
    float cutoffBaseOctaves = 0.0f;
    double keyboardTrack = 0.0;
    double envCutoffDepth = 0.0;
    double lfoCutoffDepth = 0.0;
};

// The block's voice values from the controls and the host tempo.
VoiceBlockParams computeVoiceBlockParams(const VoiceControls& controls, double hostBpm);

// Writes the per-block fields of every voice (times, rates, gate mode) and clears the
// filter of any voice whose filter has blown up.
void prepareVoicesForBlock(Voice (&voices)[6], const VoiceBlockParams& params, const VoiceControls& controls,
                           double sampleRate);
