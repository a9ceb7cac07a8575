#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>
#include <map>

// What a receiving synth would make of the instrument's MIDI out: per note, the note-ons it
// got less the note-offs, with the note-offs of notes that were not on, the note-ons of notes
// already on and anything that is not a note on channel 1 counted apart.
struct NoteBalance
{
    int32_t on[128] = {};
    int offsWithoutOn = 0;
    int onsWhileOn = 0;
    int foreign = 0;

    void add(bool isOn, int32_t note)
    {
        auto& count = on[note & 127];
        if (isOn)
            onsWhileOn += count++ > 0 ? 1 : 0;
        else if (count > 0)
            --count;
        else
            ++offsWithoutOn;
    }

    void add(const juce::MidiMessage& m)
    {
        if (!m.isNoteOnOrOff() || m.getChannel() != 1)
        {
            ++foreign;
            return;
        }
        add(m.isNoteOn(), m.getNoteNumber());
    }

    void add(const juce::MidiBuffer& midi)
    {
        for (const auto metadata : midi)
            add(metadata.getMessage());
    }

    // The notes still on, with how many note-ons each is short of note-offs.
    std::map<int32_t, int> leftOn() const
    {
        std::map<int32_t, int> notes;
        for (int32_t n = 0; n < 128; ++n)
            if (on[n] > 0)
                notes[n] = on[n];
        return notes;
    }

    int totalLeftOn() const
    {
        int total = 0;
        for (const auto c : on)
            total += c;
        return total;
    }
};
