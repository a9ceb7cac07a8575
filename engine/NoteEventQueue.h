#pragma once

#include "engine/NoteEvent.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The scheduled notes not yet played. Its room is taken once, as the processor is built, and it
// never grows on the audio thread: a note-on that finds it full is not taken, as the MIDI out
// drops one, and a note-off that finds it full is owed, kept as a count until a later block has
// room. It counts per note what it holds, owed note-offs included, so that whether a note-off
// still has a note to end is known without a search.
class NoteEventQueue
{
public:
    static constexpr size_t capacity = 4096;

    NoteEventQueue() { events.reserve(capacity); }

    // Appends an event; false for a note-on that found no room.
    bool push_back(const NoteEvent& event);
    bool hasRoomFor(size_t count) const { return events.size() + count <= capacity; }
    // Queues the owed note-offs, due at the given time, as far as there is room.
    void queueOwedNoteOffs(int64_t time);

    // Orders the events by time, keeping the order of equal times.
    void sortByTime();
    // Takes away the first count events (those the block plays).
    void dropFront(size_t count);
    // Removes the first note-on of this note and source; false when there is none.
    bool cancelNoteOn(int32_t note, int32_t key);
    void clear();

    // The polyphonic voices' note-ons and note-offs of a note held here, whoever asked for them.
    int32_t noteOns(int32_t note) const { return polyTally[note & 127].ons; }
    int32_t noteOffs(int32_t note) const { return polyTally[note & 127].offs; }
    // The mono voice's: its note-offs of a note, and the kind of the last of its events queued.
    int32_t monoNoteOffs(int32_t note) const { return monoTally[note & 127].offs; }
    enum class Last
    {
        none,
        noteOn,
        noteOff
    };
    Last lastMonoEvent(int32_t note) const;
    int32_t owedNoteOffs() const { return owedTotal; }

    size_t size() const { return events.size(); }
    bool empty() const { return events.empty(); }
    const NoteEvent& front() const { return events.front(); }
    const NoteEvent& operator[](size_t i) const { return events[i]; }
    std::vector<NoteEvent>::const_iterator begin() const { return events.begin(); }
    std::vector<NoteEvent>::const_iterator end() const { return events.end(); }

private:
    struct Tally
    {
        int32_t ons = 0;
        int32_t offs = 0; // owed ones included
        int32_t owed = 0;
    };

    Tally& tallyOf(const NoteEvent& e)
    {
        return (e.key == NoteSource::mono ? monoTally : polyTally)[e.note & 127];
    }
    void count(const NoteEvent& e, int32_t delta);

    std::vector<NoteEvent> events;
    Tally polyTally[128];
    Tally monoTally[128];
    bool monoLastIsOn[128] = {};
    int32_t owedTotal = 0;
};
