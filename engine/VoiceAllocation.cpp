#include "engine/TK88Processor.h"

#include <algorithm>
#include <cmath>

int32_t TK88Processor::allocateVoice(int32_t note)
{
    // A voice still sounding this note is struck again.
    for (int v = 0; v < 6; ++v)
        if (voices[v].note == note && (voices[v].gate || !isIdle(voices[v])))
            return v;
    // Then a voice that is free and has fully died away.
    for (int v = 0; v < 6; ++v)
        if (isVoiceSkipped(voices[v]))
            return v;
    // Then a voice in its release tail.
    for (int v = 0; v < 6; ++v)
        if (!voices[v].gate)
            return v;
    // Otherwise the voice started longest ago.
    int oldest = 0;
    for (int v = 1; v < 6; ++v)
        if (voices[v].startStamp < voices[oldest].startStamp)
            oldest = v;
    return oldest;
}

void TK88Processor::startVoice(int32_t v, int32_t note)
{
    auto& voice = voices[v];
    voice.note = note;
    voice.startStamp = ++noteOnCounter;

    const double detune = noteDetuneCents[std::clamp(note - 36, 0, 60)];
    const int range = (int)paramRaw(playing.range);
    const double factor = std::pow(2.0, range - 1);
    voice.targetFrequency = std::pow(2.0, (note - 69 + detune / 100.0) / 12.0) * 440.0 * factor;

    // A voice that is still held glides from its old pitch; one taken from rest jumps.
    const float porta = paramRaw(playing.porta);
    if (porta > 0.5f && voice.gate)
    {
        voice.glideCoeff = 1.0 - std::exp(-1.0 / (std::pow(150.0, porta / 127.0) * 0.02 * sampleRate));
    }
    else
    {
        voice.frequency = voice.targetFrequency;
        voice.glideCoeff = 1.0;
    }

    voice.timeSinceNoteOn = 0.0;
    voice.lfoPhase = 0.0;
    voice.envStage = 1; // the attack rises from whatever level the voice has

    const double u = random.nextDouble();
    voice.gate = true;
    voice.driftTarget = (u - 0.5) * 6.0;

    voiceNotes[v].exchange(note);
}

void TK88Processor::releaseVoice(int32_t v)
{
    voices[v].gate = false;
    voices[v].envStage = 4;
    voiceNotes[v].exchange(-1);
}
