/*
 * The state of one voice and the tests on it: startVoice sets the note, stamp, target pitch, glide
 * and attack, releaseVoice drops the gate and enters release, and allocateVoice reads the gate,
 * stage and fade to pick a voice to reuse or steal.
 */
#pragma once

#include <cstdint>

// The state of one of the six voices.
struct Voice
{
    double oscPhase = 0.0;
    double oscIncrement = 0.0;
    double subPhase = 0.0;
    double subIncrement = 0.0;
    double filterStage[4] = {0.0, 0.0, 0.0, 0.0};
    double filterG = 0.1;
    double filterK = 0.0;
    double filterGainComp = 1.0;
    int32_t envStage = 0; // 0 idle, 1 attack, 2 decay, 3 sustain, 4 release
    double envLevel = 0.0;
    double sampleRate = 48000.0;
    double attackIncrement = 0.01;
    double decayTime = 0.5;
    double releaseTime = 0.5;
    double decayOffset = 0.02;
    double releaseOffset = 0.02;
    double sustainLevel = 1.0;
    double envOutput = 0.0;
    int32_t controlCounter = 0;
    int32_t controlDivider = 200;
    bool gateMode = false;
    double gateAttackCoeff = 0.1;
    double gateReleaseCoeff = 0.1;
    double lfoPhase = 0.0;
    double lfoIncrement = 0.0;
    double timeSinceNoteOn = 1e9;
    double lfoDelay = 0.0;
    double lfoFade = 0.5;
    double frequency = 261.6;
    double targetFrequency = 261.6;
    // 1.0 makes the frequency jump straight to the target; startVoice sets a smaller coefficient
    // only when gliding a held voice.
    double glideCoeff = 1.0;
    double vcaGain = 0.0;
    double drift = 0.0;
    double driftTarget = 0.0;
    // -1 means no note; allocateVoice restrikes a voice whose note matches while it is gated or
    // not idle.
    int32_t note = -1;
    int32_t voiceIndex = 0;
    bool gate = false;
    // Taken from ++noteOnCounter, so a larger stamp is a newer note; with every voice gated, the
    // smallest stamp is stolen.
    int64_t startStamp = 0;
};

inline bool isIdle(const Voice& v)
{
    return v.envStage == 0;
}
inline bool isSilent(const Voice& v)
{
    return v.vcaGain < 0.00001;
}
// A voice that is released, idle and faded out does no work at all.
inline bool isVoiceSkipped(const Voice& v)
{
    // allocateVoice prefers such a voice once no voice already sounds the note.
    return !v.gate && isIdle(v) && isSilent(v);
}
inline void clearFilter(Voice& v)
{
    for (auto& s : v.filterStage)
        s = 0.0;
}

// Per-note tuning of the oscillator in cents, for notes 36 to 96 (clamped at both ends).
inline constexpr float noteDetuneCents[61] = {
    0.27f,  -3.23f, -1.96f, -6.28f, -6.81f, -4.44f, 0.03f,  -1.45f, -1.27f, 0.0f,   -4.33f, -1.93f, // 36..47
    0.27f,  -3.23f, -1.96f, -1.63f, -2.42f, -0.31f, 0.03f,  -1.45f, -1.27f, 0.0f,   -1.23f, -1.93f, // 48..59
    -2.49f, -0.62f, -1.96f, -1.63f, -0.23f, -0.31f, 0.03f,  -1.45f, -1.27f, 0.0f,   0.32f,  -0.47f, // 60..71
    -1.11f, -0.62f, -0.73f, -0.47f, -0.23f, -0.31f, 0.03f,  -0.53f, -0.4f,  0.0f,   0.32f,  -1.2f,  // 72..83
    -1.11f, -0.62f, 0.5f,   -0.47f, -0.78f, 0.21f,  -0.46f, -0.53f, -1.27f, -0.82f, -0.84f, -1.2f,  // 84..95
    -1.11f,                                                                                         // 96
};
