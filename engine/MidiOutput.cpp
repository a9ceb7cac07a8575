#include "engine/MidiOutput.h"

#include <algorithm>

void addMidiOutput(MidiOutList& list, int32_t offset, int32_t note, int32_t velocity, bool isOn)
{
    if (list.count >= MidiOutList::capacity)
        return;
    list.events[list.count++] = MidiOutEvent{offset, note, velocity, isOn};
}

void writeMidiOutput(const MidiOutList& list, juce::MidiBuffer& midi)
{
    midi.clear();
    // Room for a full list, so that adding never grows the buffer mid-block
    // (a no-op once the buffer has been this large).
    midi.ensureSize((size_t)MidiOutList::capacity * 16);

    for (int i = 0; i < list.count; ++i)
    {
        const auto& e = list.events[i];
        const juce::uint8 bytes[3] = {
            (juce::uint8)(e.isOn ? 0x90 : 0x80),
            (juce::uint8)(e.note & 0x7f),
            (juce::uint8)(e.isOn ? std::clamp(e.velocity, 1, 127) : 0),
        };
        midi.addEvent(bytes, 3, e.offset);
    }
}
