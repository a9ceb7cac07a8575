#pragma once

#include "engine/NoteEvent.h"

#include <juce_audio_basics/juce_audio_basics.h>

// The notes the instrument has sent on at its MIDI out and not yet off, kept across blocks,
// so that whatever cuts the voices, every note that went out on gets its note-off.
struct SentNotes
{
    bool on[128] = {};   // sent on, and neither sent off nor owed its note-off
    bool owed[128] = {}; // a note-off still to send, at the start of the next block with room
};

// The notes a block sends out again, kept in a fixed list for the block's lifetime.
struct MidiOutList
{
    explicit MidiOutList(SentNotes& sentNotes) : sent(sentNotes) {}

    static constexpr int capacity = 192;
    MidiOutEvent events[capacity];
    int count = 0;
    SentNotes& sent;
};

// Appends one note. A note-off goes out only for a note that is on; when the list is full it
// waits for the next block. A note-on that finds the list full is not sent (the voices still
// play it), and so its note-off is not sent either. A note-on of a note already on (the mono
// voice and the plate or the arpeggiator on one note) strikes it again: its note-off first.
void addMidiOutput(MidiOutList& list, int32_t offset, int32_t note, int32_t velocity, bool isOn);

// Every note still on is owed its note-off: for the places that cut voices without one.
void oweNoteOffsOfSentNotes(SentNotes& sent);

// The owed note-offs, at the start of the block, as many as the list has room for.
void addOwedNoteOffs(MidiOutList& list);

// Replaces the block's MIDI with the listed notes, all on channel 1.
void writeMidiOutput(const MidiOutList& list, juce::MidiBuffer& midi);
