#pragma once

#include "alloc/AllocationCounter.h"
#include "engine/TK88Processor.h"
#include "support/ProcessorHarness.h"

#include <juce_events/juce_events.h>

#include <vector>

// Plays a processor block by block as a host does: one audio buffer and one MIDI buffer, sized
// once and reused, filled between the blocks. Only processBlock itself is counted.
class HostLikePlayer
{
public:
    static constexpr int blockSize = 256;

    explicit HostLikePlayer(TK88Processor& p) : processor(p), audio(2, blockSize)
    {
        midi.ensureSize(16384); // room for a burst in and a full block of notes out
    }

    // One block with the messages spread evenly over it, in the given order.
    void block(const std::vector<juce::MidiMessage>& messages = {})
    {
        midi.clear();
        for (size_t i = 0; i < messages.size(); ++i)
            midi.addEvent(messages[i], (int)(i * blockSize / messages.size()));
        CountingScope scope;
        processor.processBlock(audio, midi);
        ++blocksPlayed;
    }

    void blocks(int count)
    {
        for (int i = 0; i < count; ++i)
            block();
    }

    // Between blocks, as the host's automation or the editor would.
    void set(juce::StringRef id, float plainValue) { setPlain(processor, id, plainValue); }
    void touchPlate(int32_t value) { processor.uiEventQueue.push(value); }
    void screenKey(int note, bool down)
    {
        if (down)
            processor.keyboardState.noteOn(1, note, 1.0f);
        else
            processor.keyboardState.noteOff(1, note, 0.0f);
    }

    // Lets the message thread do what the audio thread handed it: programs, detected keys.
    void runMessageLoop() { juce::MessageManager::getInstance()->runDispatchLoopUntil(20); }

    int blocksPlayed = 0;

private:
    TK88Processor& processor;
    juce::AudioBuffer<float> audio;
    juce::MidiBuffer midi;
};
