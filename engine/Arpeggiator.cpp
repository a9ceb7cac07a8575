#include "engine/TK88Processor.h"

#include "engine/TempoSync.h"

#include <algorithm>

// In key mode the arpeggiator takes over from the strum: held chords are heard only
// through it, one note at a time, up and back down.

void TK88Processor::handleArpActivityChange()
{
    if (arpActive == lastArpActive)
        return;
    lastArpActive = arpActive;

    if (arpActive)
    {
        // Strum notes not yet started never start; the sounding ones stop now.
        for (const auto& chord : heldChords)
            for (const auto n : chord.notes)
                queueNoteOff(n, chord.key);
        arpNextStepTime = -1;
        arpIndex = 0;
        arpDirection = 1;
        return;
    }

    // The held chords sound again at once, unstrummed.
    for (const auto& chord : heldChords)
        for (const auto n : chord.notes)
            queueNoteOn(n, sampleClock, chord.key, 100);
    arpNotes.clear();
    arpNextStepTime = -1;
}

bool TK88Processor::collectArpNotes()
{
    // Every distinct note of all held chords, ascending; a presence table keeps this
    // free of allocation (arpNotes has room for all 128 notes).
    bool held[128] = {};
    for (const auto& chord : heldChords)
        for (const auto n : chord.notes)
            held[n & 127] = true;

    size_t count = 0;
    bool changed = false;
    for (int32_t n = 0; n < 128; ++n)
    {
        if (!held[n])
            continue;
        changed = changed || count >= arpNotes.size() || arpNotes[count] != n;
        ++count;
    }
    changed = changed || count != arpNotes.size();
    if (!changed)
        return false;

    arpNotes.clear();
    for (int32_t n = 0; n < 128; ++n)
        if (held[n])
            arpNotes.push_back(n);
    return true;
}

void TK88Processor::generateArpSteps(int numSamples)
{
    if (!arpActive)
    {
        arpNextStepTime = -1;
        return;
    }

    if (collectArpNotes())
    {
        // A shorter list without the current position continues down from its top note.
        const auto length = (int32_t)arpNotes.size();
        if (arpIndex >= length)
        {
            arpIndex = std::max(0, length - 1);
            arpDirection = -1;
        }
    }

    if (arpNotes.empty())
    {
        arpNextStepTime = -1;
        return;
    }

    const int32_t strum = std::clamp((int32_t)paramRaw(playing.strum), 1, 10);
    const double stepSeconds =
        paramRaw(sound.sync) > 0.5f ? beatsToSeconds(arpSync[strum - 1], hostBpm) : strum * 0.035;
    const int64_t step = std::max<int64_t>(16, (int64_t)(stepSeconds * sampleRate));
    const int64_t noteLength = std::max((int64_t)(sampleRate * 0.03), (int64_t)((double)step * 0.6));

    // The walk restarts from the lowest note at the block's first sample. A block at clock 0
    // follows a restart of the clock, so a step time kept from before it has no meaning now.
    if (arpNextStepTime < 0 || sampleClock == 0)
    {
        arpNextStepTime = sampleClock;
        arpIndex = 0;
        arpDirection = 1;
    }

    const auto length = (int32_t)arpNotes.size();
    while (arpNextStepTime < sampleClock + numSamples)
    {
        const int32_t note = arpNotes[(size_t)std::clamp(arpIndex, 0, length - 1)];
        // A step plays only with room for its note-off too.
        if (eventQueue.hasRoomFor(2))
        {
            queueNoteOn(note, arpNextStepTime, NoteSource::plateOrArp, 100);
            eventQueue.push_back({arpNextStepTime + noteLength, note, false, NoteSource::plateOrArp, 64});
        }

        // Turn at both ends without playing the end note twice.
        if (length > 1)
        {
            arpIndex += arpDirection;
            if (arpIndex >= length)
            {
                arpIndex = length - 2;
                arpDirection = -1;
            }
            else if (arpIndex < 0)
            {
                arpIndex = 1;
                arpDirection = 1;
            }
        }
        arpNextStepTime += step;
    }
}
