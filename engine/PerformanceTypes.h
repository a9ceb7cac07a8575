#pragma once

#include "engine/ChordStorage.h"

#include <atomic>
#include <cstdint>

// One chord held by its trigger key, in trigger order.
struct HeldChord
{
    int32_t key = 0;
    ChordNotes notes;
};

// Strum-plate touches from the editor to the audio thread: one writer, one reader.
// Values 0..11 are zones, any negative value is a release.
struct UiEventRing
{
    // Each slot is an atomic int32: when the audio thread falls a ring behind, the editor writes
    // the slot it is reading, and the lap check throws that value away, but the two accesses
    // must still not race.
    std::atomic<int32_t> slots[64];
    std::atomic<int32_t> writeCount{0};
    int32_t readCount = 0;

    // The editor is the ring's only writer: the slot first, then the new count. The count
    // wraps, unsigned, after 2^32 touches.
    void push(int32_t zone)
    {
        const auto i = (uint32_t)writeCount.load();
        slots[i & 63u].store(zone);
        writeCount.store((int32_t)(i + 1u));
    }
};

// Synchronised strum spacing in beats for "strum" 1 to 10.
inline constexpr double strumSync[10] = {1.0 / 32.0, 1.0 / 16.0, 1.0 / 12.0, 1.0 / 8.0, 1.0 / 6.0,
                                         3.0 / 16.0, 1.0 / 4.0,  1.0 / 3.0,  3.0 / 8.0, 1.0 / 2.0};

// Arpeggiator step length in beats for "strum" 1 to 10.
inline constexpr double arpSync[10] = {0.125, 1.0 / 6.0, 0.25, 1.0 / 3.0, 0.375,
                                       0.5,   2.0 / 3.0, 0.75, 1.0,       2.0};

// The mode switches as read once at the start of a block.
struct BlockModes
{
    bool mono = false;
    bool keyOn = true;
    bool plateHold = false;
    bool arp = false;
};
