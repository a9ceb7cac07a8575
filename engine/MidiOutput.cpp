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
    if (!isOn)
    {
        if (!sent.on[n])
            return;
        sent.on[n] = false;
        if (isFull(list))
            sent.owed[n] = true;
        else
            append(list, offset, note, 0, false);
        return;
    }

    // Without room for the note-off of a restrike too, the note goes on sounding as it was.
    if (list.count + (sent.on[n] ? 2 : 1) > MidiOutList::capacity)
        return;
    if (sent.on[n])
        append(list, offset, note, 0, false);
    append(list, offset, note, velocity, true);
    sent.on[n] = true;
}

void oweNoteOffsOfSentNotes(SentNotes& sent)
{
    for (size_t n = 0; n < 128; ++n)
    {
        sent.owed[n] = sent.owed[n] || sent.on[n];
        sent.on[n] = false;
    }
}

void addOwedNoteOffs(MidiOutList& list)
{
    auto& owed = list.sent.owed;
    for (int32_t n = 0; n < 128 && !isFull(list); ++n)
    {
        if (!owed[n])
            continue;
        append(list, 0, n, 0, false);
        owed[n] = false;
    }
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
