#include "engine/TK88Processor.h"

// The host's bypass: silence out, no incoming MIDI passed on, and the notes still on at the
// MIDI out ended once, so that nothing hangs downstream while the instrument is bypassed.

void TK88Processor::processBlockBypassed(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    const int n = buffer.getNumSamples();
    buffer.clear();

    // Keys and plate touches made while bypassed are taken and dropped, so that none of them
    // sounds late when playing resumes.
    takeOnScreenKeys(n);
    uiEventQueue.readCount = uiEventQueue.writeCount.load();

    if (!silencedForBypass)
    {
        silenceForBypass();
        silencedForBypass = true;
    }

    MidiOutList midiOut{sentNotes};
    addOwedNoteOffs(midiOut);
    writeMidiOutput(midiOut, midi);
    sampleClock += n;
}

void TK88Processor::silenceForBypass()
{
    resetPerformanceState();
    monoNoteStack.clear();
    arpNotes.clear();
    arpNextStepTime = -1;
    chordDirty.exchange(false);

    for (int v = 0; v < 6; ++v)
    {
        auto& voice = voices[v];
        clearFilter(voice);
        voice.note = -1;
        voice.envStage = 0;
        voice.envLevel = 0.0;
        voice.envOutput = 0.0;
        voice.vcaGain = 0.0;
        if (voiceNotes[v].load() >= 0)
            voiceNotes[v].exchange(-1);
    }

    silenceEffects();

    uiRevision.fetch_add(1);
}
