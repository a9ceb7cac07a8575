#pragma once

#include "engine/TK88Processor.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Sets a parameter to a plain value, snapped and notified like an editor change.
// An id the processor does not know fails the test.
inline void setPlain(TK88Processor& processor, juce::StringRef id, float plainValue)
{
    auto* p = processor.parameters.getParameter(id);
    ASSERT_NE(p, nullptr) << "no parameter " << (const char*)id;
    p->setValueNotifyingHost(p->convertTo0to1(plainValue));
}

// A note on or off at a sample of the block, on channel 1 unless told otherwise.
inline juce::MidiBuffer press(int note, int velocity = 100, int position = 0, int channel = 1)
{
    juce::MidiBuffer b;
    b.addEvent(juce::MidiMessage::noteOn(channel, note, (juce::uint8)velocity), position);
    return b;
}

inline juce::MidiBuffer release(int note, int position = 0, int channel = 1)
{
    juce::MidiBuffer b;
    b.addEvent(juce::MidiMessage::noteOff(channel, note), position);
    return b;
}

// A processor prepared as a host would prepare it, with helpers to set parameters
// the way the editor does and to run blocks of MIDI through it.
struct ProcessorHarness
{
    explicit ProcessorHarness(double rate = 48000.0, int blockSize = 512)
        : processor(std::make_unique<TK88Processor>()), sampleRate(rate), maxBlock(blockSize)
    {
        processor->prepareToPlay(rate, blockSize);
    }

    TK88Processor& operator*() { return *processor; }
    TK88Processor* operator->() { return processor.get(); }

    void set(juce::StringRef id, float plainValue) { setPlain(*processor, id, plainValue); }

    // Runs one block; returns the MIDI the block sent out.
    juce::MidiBuffer run(int numSamples, const juce::MidiBuffer& input = {})
    {
        juce::AudioBuffer<float> audio(processor->getTotalNumOutputChannels(), numSamples);
        return run(audio, input);
    }

    juce::MidiBuffer run(juce::AudioBuffer<float>& audio, const juce::MidiBuffer& input = {})
    {
        juce::MidiBuffer midi(input);
        processor->processBlock(audio, midi);
        return midi;
    }

    std::unique_ptr<TK88Processor> processor;
    double sampleRate;
    int maxBlock;
};

// The MIDI of a buffer as (sample, message) pairs, easy to compare in tests.
struct TimedMessage
{
    int sample;
    juce::MidiMessage message;
};

inline std::vector<TimedMessage> messagesOf(const juce::MidiBuffer& midi)
{
    std::vector<TimedMessage> out;
    for (const auto m : midi)
        out.push_back({m.samplePosition, m.getMessage()});
    return out;
}
