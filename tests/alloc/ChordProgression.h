#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

inline juce::MidiMessage noteOn(int note, int velocity = 100)
{
    return juce::MidiMessage::noteOn(1, note, (juce::uint8)velocity);
}

inline juce::MidiMessage noteOff(int note)
{
    return juce::MidiMessage::noteOff(1, note);
}

// Sixteen key-mode chords, every other one changed by a modifier key held over it (with the
// default modifier octave). The player runs a block with `block({messages})` and empty ones
// with `blocks(count)`.
template <typename Player> void playSixteenChords(Player& p)
{
    const int progression[16] = {60, 62, 64, 65, 67, 69, 71, 72, 60, 67, 69, 65, 62, 71, 64, 60};
    const int modifierKeys[4] = {55, 50, 52, 48}; // MIN, 7, 9, BASS
    for (int i = 0; i < 16; ++i)
    {
        p.block({noteOn(progression[i])});
        p.blocks(4);
        if (i % 2 == 1)
        {
            const int modifier = modifierKeys[(i / 2) % 4];
            p.block({noteOn(modifier)});
            p.blocks(3);
            p.block({noteOff(modifier)});
        }
        p.block({noteOff(progression[i])});
        p.blocks(2);
    }
}
