#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

// What a host's panic sends: a note-off for every note on every channel, channel by channel,
// 2,048 messages, the most one VST3 block may carry.
inline std::vector<juce::MidiMessage> midiPanic()
{
    std::vector<juce::MidiMessage> offs;
    for (int channel = 1; channel <= 16; ++channel)
        for (int note = 0; note < 128; ++note)
            offs.push_back(juce::MidiMessage::noteOff(channel, note));
    return offs;
}

// The messages spread evenly over a block of this many samples, in order.
inline juce::MidiBuffer spreadOver(int numSamples, const std::vector<juce::MidiMessage>& messages)
{
    juce::MidiBuffer midi;
    for (size_t i = 0; i < messages.size(); ++i)
        midi.addEvent(messages[i], (int)(i * (size_t)numSamples / messages.size()));
    return midi;
}
