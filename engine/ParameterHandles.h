#pragma once

#include "engine/FiniteParameterValues.h"
#include "engine/PlayedPerformanceSettings.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

// The atomic plain values of the sound parameters read in every block, as the instrument reads
// them, looked up by id once when the processor is built, so that the audio thread never searches
// for an id. The performance settings a preset load keeps are read as played.
struct SoundParameterValues
{
    SoundParameterValues(const FiniteParameterValues& finite, const PlayedPerformanceSettings& played);

    using Value = const std::atomic<float>*;
    Value lfoRate, lfoDelay, dcoLfo, dcoPwm, pwmSrc, wavePulse, waveSaw, dcoSub, dcoNoise;
    Value vcfFreq, vcfRes, vcfEnv, vcfPol, vcfLfo, vcfKybd, vcaMode, envA, envD, envS, envR, sync;
    Value hpf, chorus, vcaLevel, master, satch, delTime, delFb, delMix, revTime, revSize, revMix;
};

// The same for the playing settings read per block or per note: the key, chord, strum, plate,
// mode, range and portamento settings.
struct PlayingParameterValues
{
    PlayingParameterValues(const FiniteParameterValues& finite, const PlayedPerformanceSettings& played);

    using Value = const std::atomic<float>*;
    Value keyRoot, keyScale, keyOn, keyHost, arp, transpose, spread, invert, strum, smooth, modOct;
    Value extMode, plateHold, plateMode, mono, range, porta;
};
