#include "engine/MidiOutput.h"

#include <algorithm>

namespace
{
bool isFull(const MidiOutList& list)
{
    return list.count >= MidiOutList::capacity;
}

void append(MidiOutList& list, int32_t offset, int32_t note, int32_t velocity, bool isOn)
{
    list.events[list.count++] = MidiOutEvent{offset, note, velocity, isOn};
}
} // namespace

void addMidiOutput(MidiOutList& list, int32_t offset, int32_t note, int32_t velocity, bool isOn)
{
    const auto n = (size_t)(note & 127);
    auto& sent = list.sent;
    if (isOn)
    {
        if (isFull(list))
            return;
        append(list, offset, note, velocity, true);
        ++sent.on[n];
        return;
    }

    if (sent.on[n] <= 0)
        return;
    --sent.on[n];
    if (isFull(list))
        ++sent.owed[n];
    else
        append(list, offset, note, 0, false);
}

void oweNoteOffsOfSentNotes(SentNotes& sent)
{
    for (size_t n = 0; n < 128; ++n)
    {
        sent.owed[n] += sent.on[n];
        sent.on[n] = 0;
    }
}

void addOwedNoteOffs(MidiOutList& list)
{
    auto& owed = list.sent.owed;
    for (int32_t n = 0; n < 128; ++n)
        for (; owed[n] > 0 && !isFull(list); --owed[n])
            append(list, 0, n, 0, false);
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
