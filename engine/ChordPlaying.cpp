/*
 * Starts and stops chords on trigger keys. triggerChord reads the playing parameters into
 * ChordSettings, replaces their modifier mask with latchMask, builds the chord, and publishes it
 * and its strum-plate layout under chordLock for the editor. Unless the arpeggiator is active, it
 * then queues the strummed note-ons. Each triggered chord is kept in heldChords under its key
 * until releaseChord queues its note-offs and removes it.
 */
#include "engine/TK88Processor.h"

#include "engine/ChordEngine.h"
#include "engine/TempoSync.h"

#include <algorithm>

// Chords started and stopped by their trigger keys, strummed into the event queue.

ChordSettings& TK88Processor::readChordSettings(ChordSettings& settings) const
{
    // Starts from the defaults, so any field not read below keeps its default value.
    settings = ChordSettings{};
    settings.keyRoot = (int32_t)paramRaw(playing.keyRoot);
    settings.scaleIndex = (int32_t)paramRaw(playing.keyScale);
    settings.keyMode = paramRaw(playing.keyOn) > 0.5f;
    settings.noteOffset = (int32_t)paramRaw(playing.transpose);
    settings.spread = (int32_t)paramRaw(playing.spread);
    settings.invert = (int32_t)paramRaw(playing.invert);
    settings.smooth = paramRaw(playing.smooth) > 0.5f;
    settings.modifiers = modifierMask.load();
    return settings;
}

uint32_t TK88Processor::latchMask(int32_t note) const
{
    const uint32_t held = modifierMask.load();
    if (paramRaw(playing.plateHold) > 0.5f)
        return latchMasks[((note % 12) + 12) % 12].load() | held;
    return held;
}

void TK88Processor::publishStrumplate(const Chord& chord, const ChordSettings& settings, bool scaleMode)
{
    // Laid out before the lock is taken, so that the editor waits for twelve copies only.
    int32_t plate[12];
    layoutStrumplate(chord, settings, scaleMode, plate);
    const juce::SpinLock::ScopedLockType lock(chordLock);
    std::copy(std::begin(plate), std::end(plate), std::begin(strumplateNotes));
}

void TK88Processor::publishChord(const Chord& chord, const ChordSettings& settings)
{
    int32_t plate[12];
    layoutStrumplate(chord, settings, paramRaw(playing.plateMode) > 0.5f, plate);
    const juce::SpinLock::ScopedLockType lock(chordLock);
    currentChord = chord;
    std::copy(std::begin(plate), std::end(plate), std::begin(strumplateNotes));
}

void TK88Processor::triggerChord(int32_t key, int64_t startTime, int32_t velocity)
{
    // Releasing first means a repeated key stops its earlier notes and keeps at most one
    // heldChords record per key.
    releaseChord(key);

    ChordSettings settings;
    readChordSettings(settings);
    settings.modifiers = latchMask(key);
    const Chord chord = buildChord(key, settings);
    publishChord(chord, settings);
    uiRevision.fetch_add(1);

    // While the arpeggiator runs, a held chord is heard only through it.
    if (!arpActive)
    {
        const int32_t strum = std::clamp((int32_t)paramRaw(playing.strum), 1, 10);
        const bool sync = paramRaw(sound.sync) > 0.5f;
        // Unsynced spacing is 15 ms per strum step. With strum 3 at 48000 Hz, note i starts i *
        // 2160 samples late.
        const double spacing = sync ? beatsToSeconds(strumSync[strum - 1], hostBpm) : strum * 0.015;
        for (size_t i = 0; i < chord.notes.size(); ++i)
        {
            int64_t t = startTime + (int64_t)(sampleRate * spacing * (double)i);
            if (!sync)
                t += (int64_t)(random.nextDouble() * 0.003 * sampleRate); // a player's hand is never exact
            queueNoteOn(chord.notes[i], t, key, velocity);
        }
    }

    // The chord is recorded even while the arpeggiator runs, so releasing its key still finds it.
    heldChords.push_back({key, chord.notes});
}

void TK88Processor::releaseChord(int32_t key)
{
    const auto record = std::find_if(heldChords.begin(), heldChords.end(),
                                     [key](const HeldChord& h) { return h.key == key; });
    if (record == heldChords.end())
        return;
    // Note-offs are only queued outside arpeggiator mode, mirroring the note-ons in triggerChord.
    if (!arpActive)
        for (const auto n : record->notes)
            queueNoteOff(n, key);
    heldChords.erase(record);
}
