#pragma once

#include <cstdint>

// Who a scheduled note belongs to (NoteEvent::key); 0 or more is the chord-trigger note.
namespace NoteSource
{
inline constexpr int32_t plateOrArp = -1;
inline constexpr int32_t direct = -2;
inline constexpr int32_t mono = -3;
} // namespace NoteSource

// One scheduled note event on the sample clock.
struct NoteEvent
{
    int64_t time = 0;
    int32_t note = 0;
    bool isOn = false;
    int32_t key = 0;
    int32_t velocity = 0;
};

// One event due in the current block.
struct BlockEvent
{
    int32_t offset = 0;
    int32_t note = 0;
    bool isOn = false;
    int32_t key = 0;
    int32_t velocity = 0;
};

// One note to send as MIDI at the end of the block.
struct MidiOutEvent
{
    int32_t offset = 0;
    int32_t note = 0;
    int32_t velocity = 0;
    bool isOn = false;
};
