#pragma once

#include "engine/NoteEvent.h"

#include <juce_audio_basics/juce_audio_basics.h>

// The notes a block sends out again, kept in a fixed list for the block's lifetime.
struct MidiOutList
{
    static constexpr int capacity = 192;
    MidiOutEvent events[capacity];
    int count = 0;
};

// Appends one note; a full list drops it (the voices still play it).
void addMidiOutput(MidiOutList& list, int32_t offset, int32_t note, int32_t velocity, bool isOn);

// Replaces the block's MIDI with the listed notes, all on channel 1.
void writeMidiOutput(const MidiOutList& list, juce::MidiBuffer& midi);
