#pragma once

#include "alloc/ChordProgression.h"
#include "alloc/HostLikePlayer.h"

#include <vector>

// A burst of presses, doubled presses and releases over the whole keyboard, modifier zone
// included, all in one block.
inline std::vector<juce::MidiMessage> burstOfEvents(int count)
{
    std::vector<juce::MidiMessage> events;
    for (int i = 0; i < count; ++i)
    {
        const int note = 24 + (i * 7) % 90;
        events.push_back(i % 4 == 3 ? noteOff(24 + ((i - 1) * 7) % 90) : noteOn(note, 1 + i % 127));
    }
    return events;
}

inline std::vector<juce::MidiMessage> everyNoteOff()
{
    std::vector<juce::MidiMessage> events;
    for (int note = 0; note < 128; ++note)
        events.push_back(noteOff(note));
    return events;
}

// A fixed session over every feature the audio thread plays: key-mode chords with modifiers,
// strum, extension CHORD mode, latches, the arpeggiator, the strum plate, the on-screen keys,
// bursts, mono, direct notes, a program change and a detected key. It starts from the same
// settings each time, so that it can be played again over its own end.
inline void playSession(HostLikePlayer& p)
{
    p.set("key_on", 1);
    p.set("mono", 0);
    p.set("arp", 0);
    p.set("key_host", 0);
    p.set("plate_hold", 0);
    p.set("ext_mode", 0);
    p.set("key_root", 0);
    p.set("key_scale", 0);
    p.set("sync", 0);
    p.set("strum", 3);
    p.set("spread", 5);
    p.blocks(2);

    // Sixteen chords, every other one changed by a modifier while it is held (ADD mode).
    playSixteenChords(p);

    // Modifiers alone play their chord on the note played last.
    p.block({noteOn(55)});
    p.blocks(3);
    p.block({noteOn(50)});
    p.blocks(3);
    p.block({noteOff(50), noteOff(55)});
    p.blocks(3);

    // Extension CHORD mode: two chords held, each modifier strums both again.
    p.set("ext_mode", 1);
    p.block({noteOn(60), noteOn(67)});
    p.blocks(5);
    p.block({noteOn(53)});
    p.blocks(5);
    p.block({noteOn(57), noteOn(51)});
    p.blocks(5);
    p.block({noteOff(53), noteOff(57), noteOff(51)});
    p.blocks(5);
    p.block({noteOff(60), noteOff(67)});
    p.blocks(3);
    p.set("ext_mode", 0);

    // Latches: toggled with nothing held (the latched chord sounds for 0.8 s) and over a chord.
    p.set("plate_hold", 1);
    p.block({noteOn(62)});
    p.block({noteOff(62)});
    p.block({noteOn(55)});
    p.blocks(10);
    p.block({noteOn(50)});
    p.blocks(160);
    p.block({noteOn(62)});
    p.blocks(3);
    p.block({noteOn(52), noteOn(55)});
    p.blocks(3);
    p.block({noteOn(52), noteOn(50)}); // latches taken off again
    p.block({noteOff(62)});
    p.set("plate_hold", 0);
    p.blocks(3);

    // The arpeggiator over held chords, with a modifier change and a chord added and released.
    p.set("arp", 1);
    p.set("strum", 1);
    p.block({noteOn(60)});
    p.blocks(20);
    p.block({noteOn(64)});
    p.blocks(20);
    p.block({noteOn(55)});
    p.blocks(20);
    p.block({noteOff(55)});
    p.block({noteOff(60)});
    p.blocks(20);
    p.set("arp", 0); // the chord still held sounds again at once
    p.blocks(10);
    p.block({noteOff(64)});
    p.blocks(10);
    p.set("strum", 3);

    // The strum plate over a held chord.
    p.block({noteOn(65)});
    p.blocks(3);
    for (int zone : {0, 4, 7, 11, 4})
    {
        p.touchPlate(zone);
        p.blocks(2);
    }
    p.touchPlate(-2);
    p.block({noteOff(65)});
    p.blocks(3);

    // The on-screen keyboard.
    p.screenKey(60, true);
    p.blocks(5);
    p.screenKey(72, true);
    p.blocks(5);
    p.screenKey(60, false);
    p.screenKey(72, false);
    p.blocks(5);

    // Bursts of 300 events in one block, in key mode and in mono.
    p.block(burstOfEvents(300));
    p.blocks(40);
    p.block(everyNoteOff());
    p.blocks(20);
    p.set("mono", 1);
    p.block({noteOn(60)});
    p.blocks(3);
    p.block({noteOn(64)});
    p.blocks(3);
    p.block({noteOff(64)});
    p.blocks(3);
    p.block(burstOfEvents(300));
    p.blocks(5);
    p.block(everyNoteOff());
    p.blocks(5);
    p.set("mono", 0);

    // Key mode off: notes played directly.
    p.set("key_on", 0);
    p.block({noteOn(60), noteOn(64), noteOn(67)});
    p.blocks(10);
    p.block({noteOff(60), noteOff(64), noteOff(67)});
    p.set("key_on", 1);
    p.blocks(2);

    // A program change and a key detected from the notes played, both handed to the
    // message thread, which loads and sets them between blocks.
    p.block({juce::MidiMessage::programChange(1, 3)});
    p.runMessageLoop();
    p.blocks(3);
    p.set("key_host", 1);
    p.set("key_on", 0);
    for (int i = 0; i < 120; ++i)
        p.block({noteOn(69), noteOn(73), noteOn(76), noteOff(69), noteOff(73), noteOff(76)});
    p.runMessageLoop();
    p.set("key_host", 0);
    p.set("key_on", 1);
    p.blocks(2);
}
