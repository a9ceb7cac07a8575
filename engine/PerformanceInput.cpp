#include "engine/TK88Processor.h"

// Until the chord layer is in, every incoming note plays as a direct note.

void TK88Processor::handlePlateHoldChange(bool) {}

void TK88Processor::handleModeChanges(const BlockModes&, int) {}

void TK88Processor::routeMidi(juce::MidiBuffer& midi, const BlockModes&, int numSamples)
{
    for (const auto metadata : midi)
    {
        const auto message = metadata.getMessage();
        const auto time = sampleClock + juce::jlimit(0, numSamples - 1, metadata.samplePosition);
        if (message.isNoteOn())
            queueNoteOn(message.getNoteNumber(), time, NoteSource::direct, message.getVelocity());
        else if (message.isNoteOff())
            eventQueue.push_back({time, message.getNoteNumber(), false, NoteSource::direct, 64});
    }
}

void TK88Processor::drainStrumPlateEvents() {}

void TK88Processor::queueNoteOn(int32_t note, int64_t time, int32_t key, int32_t velocity)
{
    eventQueue.push_back({time, note, true, key, velocity});
}
