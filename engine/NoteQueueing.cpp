#include "engine/TK88Processor.h"

#include <algorithm>

// What goes into the event queue: note-ons while it has room, and note-offs only while a note
// sounds or waits to sound that they end. The others would be let go by the voices anyway;
// queued, a burst of them would hold up the notes behind it.

bool TK88Processor::queueNoteOn(int32_t note, int64_t time, int32_t key, int32_t velocity)
{
    return eventQueue.push_back({time, note, true, key, velocity});
}

void TK88Processor::queueNoteOff(int32_t note, int32_t key)
{
    // A note whose strum has not reached it yet is dropped instead of started and stopped.
    if (!eventQueue.cancelNoteOn(note, key))
        queueNoteOffAt(note, sampleClock, key);
}

void TK88Processor::queueNoteOffAt(int32_t note, int64_t time, int32_t key)
{
    if (awaitsNoteOff(note, key))
        eventQueue.push_back({time, note, false, key, 64});
}

bool TK88Processor::awaitsNoteOff(int32_t note, int32_t key) const
{
    // What is queued after a note-off is due no earlier than it (but for plate touches, due at
    // the block's start, after a release later in it), so a note-off with nothing to end here
    // would find nothing when due either.
    if (key == NoteSource::mono)
    {
        // The mono voice holds a key from any note-on of it to its first note-off.
        switch (eventQueue.lastMonoEvent(note))
        {
        case NoteEventQueue::Last::noteOn:
            return true;
        case NoteEventQueue::Last::noteOff:
            return false;
        case NoteEventQueue::Last::none:
            break;
        }
        return std::find(monoNoteStack.begin(), monoNoteStack.end(), note) != monoNoteStack.end();
    }

    // The polyphonic voices count the note-ons of a note from every source, and each note-off
    // takes one back.
    return noteHoldCounts[note & 127] + eventQueue.noteOns(note) - eventQueue.noteOffs(note) > 0;
}
