#include "engine/TK88Processor.h"

#include "engine/ChordEngine.h"
#include "engine/HostKeyFollowing.h"

#include <algorithm>

// The performance layer's per-block steps: mode changes, the MIDI routing into direct,
// mono and chord notes and modifier keys, re-voicing of held chords, and the strum plate.

void TK88Processor::handlePlateHoldChange(bool plateHold)
{
    if (plateHold == lastPlateHold)
        return;
    lastPlateHold = plateHold;
    chordDirty.exchange(true);
    uiRevision.fetch_add(1);
}

void TK88Processor::handleModeChanges(const BlockModes& modes, int numSamples)
{
    // The strum plate follows a new key, scale or plate mode; the chord itself stays.
    const auto plateMode = (int32_t)paramRaw(playing.plateMode);
    const auto keyRoot = (int32_t)paramRaw(playing.keyRoot);
    const auto keyScale = (int32_t)paramRaw(playing.keyScale);
    if (plateMode != lastPlateMode || keyRoot != lastKeyRoot || keyScale != lastKeyScale)
    {
        lastPlateMode = plateMode;
        lastKeyRoot = keyRoot;
        lastKeyScale = keyScale;
        ChordSettings settings;
        readChordSettings(settings);
        publishStrumplate(currentChord, settings, plateMode > 0);
        uiRevision.fetch_add(1);
    }

    if (modes.keyOn != lastKeyOn)
    {
        lastKeyOn = modes.keyOn;
        resetPerformanceState();
        uiRevision.fetch_add(1);
    }

    if (modes.mono != lastMono)
    {
        lastMono = modes.mono;
        monoNoteStack.clear();
        resetPerformanceState();
    }

    // A chord started from the latches alone sounds for its set time only.
    if (modifierChordReleaseTime >= 0 && modifierChordReleaseTime < sampleClock + numSamples)
    {
        if (modifierChordActive)
            releaseChord(modifierChordKey);
        modifierChordActive = false;
        modifierChordReleaseTime = -1;
    }
}

void TK88Processor::resetPerformanceState()
{
    // Voices are cut straight into their release and no note-offs are queued; the notes
    // already out get theirs at the start of the block's MIDI.
    oweNoteOffsOfSentNotes(sentNotes);
    heldChords.clear();
    dropEventQueue();
    modifierChordActive = false;
    modifierChordReleaseTime = -1;
    modifierMask.store(0);
    std::fill(std::begin(heldModifierNotes), std::end(heldModifierNotes), -1);
    std::fill(std::begin(noteHoldCounts), std::end(noteHoldCounts), 0);
    plateNote = -1;
    for (int v = 0; v < 6; ++v)
        if (voices[v].gate)
            releaseVoice(v);
}

void TK88Processor::dropEventQueue()
{
    // The mono voice's held keys outlast the queue, but the releases still waiting in it go
    // with it: they free their keys now, or a later release would bring the voice back to them.
    monoNoteStack.erase(std::remove_if(monoNoteStack.begin(), monoNoteStack.end(),
                                       [this](int32_t n) { return eventQueue.monoNoteOffs(n) > 0; }),
                        monoNoteStack.end());
    eventQueue.clear();
}

void TK88Processor::routeMidi(juce::MidiBuffer& midi, const BlockModes& modes, int numSamples)
{
    const int32_t zoneStart = ((int32_t)paramRaw(playing.modOct) + 3) * 12;
    const bool chordMode = (int32_t)paramRaw(playing.extMode) != 0;

    for (const auto metadata : midi)
    {
        // Read from the raw bytes: building a juce::MidiMessage could allocate for long messages.
        const juce::uint8* data = metadata.data;
        if (metadata.numBytes < 2)
            continue;
        const int status = data[0] & 0xf0;
        const int position = std::max(0, std::min(metadata.samplePosition, numSamples - 1));
        const int64_t time = sampleClock + position;

        if (status == 0xc0)
        {
            pendingProgram.exchange(data[1] & 0x7f);
            triggerAsyncUpdate();
            continue;
        }

        if ((status != 0x90 && status != 0x80) || metadata.numBytes < 3)
            continue;
        const int32_t note = data[1] & 0x7f;
        const bool press = status == 0x90 && (data[2] & 0x7f) > 0; // velocity 0 releases
        const int32_t velocity = press ? (int32_t)(data[2] & 0x7f) : 64;

        // Key following counts every press, whatever the mode.
        if (press)
            countPitchClass(pitchClassHistogram, data, metadata.numBytes);

        routeNote(note, press, velocity, time, zoneStart, modes);
    }

    revoiceHeldChords(modes, chordMode);
}

void TK88Processor::routeNote(int32_t note, bool press, int32_t velocity, int64_t time, int32_t zoneStart,
                              const BlockModes& modes)
{
    // Played directly or on the mono voice, a release that finds nothing to end is let go now,
    // as the voices would let it go: a host's panic then holds up no note behind it.
    const auto queueNote = [&](int32_t key)
    {
        if (press)
            queueNoteOn(note, time, key, velocity);
        else
            queueNoteOffAt(note, time, key);
    };

    if (!modes.keyOn && !modes.mono)
    {
        queueNote(NoteSource::direct);
        if (press)
            lastPlayedNote = note;
        return;
    }

    if (!press)
    {
        for (int32_t i = 0; i < 12; ++i)
        {
            if (heldModifierNotes[i] != note)
                continue;
            heldModifierNotes[i] = -1;
            modifierMask.store(modifierMask.load() & ~(1u << i));
            uiRevision.fetch_add(1);
            if (modifierChordActive && modifierMask.load() == 0)
            {
                releaseChord(modifierChordKey);
                modifierChordActive = false;
            }
            else if (!heldChords.empty())
            {
                chordDirty.exchange(true);
            }
            // Pressed twice across a zone move, one key holds a modifier and a chord of its own:
            // its release frees both. The modifiers' own chord lasts while any of them is held.
            if (!(modifierChordActive && modifierChordKey == note))
                releaseChord(note);
            return;
        }
    }

    const bool inZone = note >= zoneStart && note < zoneStart + 12;
    if (press && inZone && !modes.mono)
    {
        const int32_t i = note - zoneStart;
        if (modes.plateHold)
        {
            // A latch key toggles its modifier for the root played last.
            auto& latch = latchMasks[lastRootPitchClass.load()];
            uint32_t expected = latch.load();
            while (!latch.compare_exchange_weak(expected, expected ^ (1u << i)))
            {
            }
            chordDirty.exchange(true);
            uiRevision.fetch_add(1);
            return;
        }

        heldModifierNotes[i] = note;
        modifierMask.store(modifierMask.load() | (1u << i));
        uiRevision.fetch_add(1);
        if (heldChords.empty())
        {
            // Modifiers alone play their chord on the note played last.
            modifierChordKey = lastPlayedNote;
            triggerChord(lastPlayedNote, time, 100);
            modifierChordActive = true;
            modifierChordReleaseTime = -1;
        }
        else
        {
            chordDirty.exchange(true);
        }
        return;
    }

    if (modes.mono)
    {
        queueNote(NoteSource::mono);
        return;
    }

    if (!press)
    {
        releaseChord(note);
        return;
    }

    if (modifierChordActive)
    {
        releaseChord(modifierChordKey);
        modifierChordActive = false;
        modifierChordReleaseTime = -1;
    }
    lastPlayedNote = note;
    lastRootPitchClass.exchange(note % 12);
    triggerChord(note, time, velocity);
}

void TK88Processor::revoiceHeldChords(const BlockModes& modes, bool chordMode)
{
    if (!chordDirty.exchange(false))
        return;

    if (heldChords.empty() && modes.plateHold && !modes.mono && !arpActive)
    {
        // A latch change with nothing held lets the latched chord sound briefly.
        modifierChordKey = lastPlayedNote;
        triggerChord(lastPlayedNote, sampleClock, 100);
        modifierChordActive = true;
        modifierChordReleaseTime = sampleClock + (int64_t)(0.8 * sampleRate);
    }

    if (heldChords.empty())
        return;

    if (chordMode)
    {
        // Each whole new chord is strummed again from its first note. Striking a chord moves
        // its record to the end, so the front record is always the next one due and the list
        // ends in its old order, without a copy of it.
        for (size_t i = heldChords.size(); i > 0; --i)
            triggerChord(heldChords.front().key, sampleClock, 100);
        return;
    }

    ChordSettings settings;
    readChordSettings(settings);
    for (auto& record : heldChords)
    {
        settings.modifiers = latchMask(record.key);
        const Chord newChord = buildChord(record.key, settings);
        if (!arpActive)
            queueVoicingChange(record.notes, newChord.notes, record.key);
        record.notes = newChord.notes;
        publishChord(newChord, settings);
        uiRevision.fetch_add(1);
    }
}

void TK88Processor::queueVoicingChange(const ChordNotes& oldNotes, const ChordNotes& newNotes, int32_t key)
{
    // Notes the chord keeps go on sounding; only the difference stops or starts. Counted
    // per value, so notes repeated by the clamp at the ends of the range stay balanced.
    const auto excess = [](const ChordNotes& from, const ChordNotes& other, size_t i)
    {
        const auto n = from[i];
        const auto before = std::count(from.begin(), from.begin() + (std::ptrdiff_t)i, n);
        return before >= std::count(other.begin(), other.end(), n);
    };
    for (size_t i = 0; i < oldNotes.size(); ++i)
        if (excess(oldNotes, newNotes, i))
            queueNoteOff(oldNotes[i], key);
    for (size_t i = 0; i < newNotes.size(); ++i)
        if (excess(newNotes, oldNotes, i))
            queueNoteOn(newNotes[i], sampleClock, key, 100);
}

void TK88Processor::drainStrumPlateEvents()
{
    const int32_t written = uiEventQueue.writeCount.load();
    auto& readCount = uiEventQueue.readCount;

    // More than a ring's worth unread: the oldest touches are lost, and the slot the
    // editor may be writing next is never read.
    if ((uint32_t)written - (uint32_t)readCount > 63u)
        readCount = (int32_t)((uint32_t)written - 63u);

    while (readCount != written)
    {
        const int32_t v = uiEventQueue.slots[(uint32_t)readCount & 63u].load();
        const auto lap = (uint32_t)uiEventQueue.writeCount.load() - (uint32_t)readCount;
        readCount = (int32_t)((uint32_t)readCount + 1u);
        if (lap > 63u)
            continue; // the editor has come round to this slot again meanwhile

        if (v < 0)
        {
            if (plateNote >= 0)
            {
                queueNoteOffAt(plateNote, sampleClock, NoteSource::plateOrArp);
                plateNote = -1;
            }
            continue;
        }

        const int32_t zone = std::min(v, 11);
        int32_t note;
        {
            const juce::SpinLock::ScopedLockType lock(chordLock);
            note = strumplateNotes[zone];
        }
        if (plateNote >= 0)
            queueNoteOffAt(plateNote, sampleClock, NoteSource::plateOrArp);
        plateNote = queueNoteOn(note, sampleClock, NoteSource::plateOrArp, 112) ? note : -1;
    }
}
