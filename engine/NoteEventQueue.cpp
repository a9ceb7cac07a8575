/*
 * Keeps a per-note tally beside the event vector. Each event added, dropped or cancelled moves the
 * ons or offs count of its note, in the poly or the mono table. A note-off that finds the vector
 * full is counted as owed until queueOwedNoteOffs writes it at a later time. The kind of the mono
 * voice's newest event per note is kept apart, so lastMonoEvent answers without a search, and
 * clear resets all of this together.
 */
#include "engine/NoteEventQueue.h"

#include "engine/StableSort.h"

#include <algorithm>

// The delta is +1 on push and -1 on drop or cancel, and isOn picks which count moves.
void NoteEventQueue::count(const NoteEvent& e, int32_t delta)
{
    auto& tally = tallyOf(e);
    (e.isOn ? tally.ons : tally.offs) += delta;
}

bool NoteEventQueue::push_back(const NoteEvent& event)
{
    // A full queue turns away note-ons only; a note-off is still counted, so the tallies see it at
    // once.
    const bool room = events.size() < capacity;
    if (!room && event.isOn)
        return false;

    count(event, 1);
    // Set even for a note-off that becomes owed, since it is still the newest mono event of that
    // note.
    if (event.key == NoteSource::mono)
        monoLastIsOn[event.note & 127] = event.isOn;
    if (room)
    {
        events.push_back(event);
        return true;
    }
    // An owed note-off stays in offs and is not stored; at size 4096 a note-off for note 60 raises
    // its offs and owed, and owedTotal goes to 1.
    ++tallyOf(event).owed;
    ++owedTotal;
    return true;
}

void NoteEventQueue::queueOwedNoteOffs(int64_t time)
{
    // The polyphonic voices release by note alone, whoever asked: an owed note-off goes in as a
    // direct one.
    for (const auto key : {NoteSource::direct, NoteSource::mono})
    {
        // Direct tallies come first, so their owed note-offs take the room before the mono
        // voice's.
        auto* tallies = key == NoteSource::mono ? monoTally : polyTally;
        for (int32_t n = 0; n < 128 && owedTotal > 0; ++n)
        {
            // Each note-off written takes one off owed but leaves offs alone, because the queued
            // event now stands for it; a full queue stops the loop and keeps the rest owed.
            for (; tallies[n].owed > 0 && events.size() < capacity; --tallies[n].owed, --owedTotal)
                events.push_back({time, n, false, key, 64});
        }
    }
}

void NoteEventQueue::sortByTime()
{
    stableSortBy(events.data(), events.data() + events.size(), [](const NoteEvent& e) { return e.time; });
}

void NoteEventQueue::dropFront(size_t count)
{
    // The count is clamped to the size, so asking for more than is held empties the queue.
    const auto end = events.begin() + (std::ptrdiff_t)std::min(count, events.size());
    for (auto e = events.begin(); e != end; ++e)
        this->count(*e, -1);
    events.erase(events.begin(), end);
}

bool NoteEventQueue::cancelNoteOn(int32_t note, int32_t key)
{
    const auto pending =
        std::find_if(events.begin(), events.end(),
                     [note, key](const NoteEvent& e) { return e.isOn && e.note == note && e.key == key; });
    if (pending == events.end())
        return false;
    count(*pending, -1);
    events.erase(pending);

    // The chord layer cancels its own notes only; were it the mono voice's, its last event is
    // found again.
    if (key == NoteSource::mono && monoTally[note & 127].owed == 0)
    {
        // Searches from the back for the newest mono event still queued for this note; with none
        // left, the note counts as not held.
        const auto last = std::find_if(events.rbegin(), events.rend(),
                                       [note](const NoteEvent& e) {
                                           return e.key == NoteSource::mono && (e.note & 127) == (note & 127);
                                       });
        monoLastIsOn[note & 127] = last != events.rend() && last->isOn;
    }
    return true;
}

void NoteEventQueue::clear()
{
    events.clear();
    std::fill(std::begin(polyTally), std::end(polyTally), Tally{});
    std::fill(std::begin(monoTally), std::end(monoTally), Tally{});
    owedTotal = 0;
}

NoteEventQueue::Last NoteEventQueue::lastMonoEvent(int32_t note) const
{
    const auto& tally = monoTally[note & 127];
    // With no queued or owed mono event for the note, the flag may be stale, so none is returned.
    if (tally.ons + tally.offs == 0)
        return Last::none;
    return monoLastIsOn[note & 127] ? Last::noteOn : Last::noteOff;
}
