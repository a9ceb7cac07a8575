/*
 * Counts heap allocations made on the calling thread while the processor handles blocks, to check
 * that playing paths allocate nothing. The global operator new and both deletes are replaced for
 * the whole test binary; new counts only while a thread-local flag is set, so other threads and
 * code outside a counting scope are not counted.
 */
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

// Counts the heap allocations made on this thread while a block is processed.
namespace
{
thread_local bool countingAllocations = false;
thread_local int allocationCount = 0;

struct CountAllocations
{
    // Zeroes the count on entry, so each scope reports only its own allocations.
    CountAllocations()
    {
        allocationCount = 0;
        countingAllocations = true;
    }
    ~CountAllocations() { countingAllocations = false; }
};
} // namespace

void* operator new(std::size_t size)
{
    if (countingAllocations)
        ++allocationCount;
    // A zero-byte request is made into one byte so that malloc returns a pointer usable like any
    // other.
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    // Failure throws std::bad_alloc, as the replaced operator new must.
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

// The sized form frees like the plain one; the size is not needed with malloc.
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace
{
// Runs blocks of 256 samples with the given MIDI and reports the allocations they made.
int allocationsWhileProcessing(ProcessorHarness& h, std::vector<juce::MidiBuffer> blocks)
{
    juce::AudioBuffer<float> audio(2, 256);
    int total = 0;
    for (auto& midi : blocks)
    {
        // Reserved before counting, so the buffer growing to hold sent notes is not counted
        // against the processor.
        midi.ensureSize(4096);
        // One scope per block, each adding its own count to the total.
        CountAllocations scope;
        h->processBlock(audio, midi);
        total += allocationCount;
    }
    return total;
}

juce::MidiBuffer notes(std::initializer_list<int> onNotes, std::initializer_list<int> offNotes)
{
    juce::MidiBuffer midi;
    int t = 0;
    // Every event comes 3 samples after the last, offs after the ons, so a block's events never
    // share a time.
    for (int n : onNotes)
        midi.addEvent(juce::MidiMessage::noteOn(1, n, (juce::uint8)100), t += 3);
    for (int n : offNotes)
        midi.addEvent(juce::MidiMessage::noteOff(1, n), t += 3);
    return midi;
}
} // namespace

TEST(RealtimeSafety, DirectAndMonoPlayingAllocatesNothing)
{
    ProcessorHarness h;
    h.set("key_on", 0.0f);
    // These first blocks are not counted; they let one-time work happen before measuring.
    allocationsWhileProcessing(h, {juce::MidiBuffer(), notes({60}, {60})}); // settle

    EXPECT_EQ(allocationsWhileProcessing(h, {notes({60, 64, 67, 71, 74, 77, 81}, {}), notes({}, {}),
                                             notes({}, {60, 64, 67}), notes({50}, {71, 74, 77, 81}),
                                             juce::MidiBuffer()}),
              0);

    h.set("mono", 1.0f);
    // One uncounted block lets the switch to mono take effect.
    allocationsWhileProcessing(h, {juce::MidiBuffer()});
    EXPECT_EQ(allocationsWhileProcessing(h, {notes({60, 62, 64}, {}), notes({}, {64, 62}), notes({}, {60})}),
              0);
}

TEST(RealtimeSafety, TheOnScreenKeyboardAllocatesNothing)
{
    ProcessorHarness h;
    h.set("key_on", 0.0f);
    allocationsWhileProcessing(h, {juce::MidiBuffer(), juce::MidiBuffer()});
    h->keyboardState.noteOn(1, 60, 1.0f);
    EXPECT_EQ(allocationsWhileProcessing(h, {juce::MidiBuffer()}), 0);
    h->keyboardState.noteOff(1, 60, 0.0f);
    EXPECT_EQ(allocationsWhileProcessing(h, {juce::MidiBuffer()}), 0);
}

TEST(RealtimeSafety, StrumPlateAndArpeggiatorStepsAllocateNothing)
{
    ProcessorHarness h;
    allocationsWhileProcessing(h, {juce::MidiBuffer(), notes({60}, {})}); // building the chord may allocate

    auto touchPlate = [&h](int32_t value) { h->uiEventQueue.push(value); };
    touchPlate(3);
    // Thirty empty blocks let the strum's notes and the plate touch come out across several
    // blocks.
    std::vector<juce::MidiBuffer> strumAndPlate(30); // the strum's notes arrive block by block
    EXPECT_EQ(allocationsWhileProcessing(h, strumAndPlate), 0);
    touchPlate(5);
    touchPlate(-2);
    EXPECT_EQ(allocationsWhileProcessing(h, {juce::MidiBuffer()}), 0);

    // Arpeggiator steps are counted over 100 blocks with strum on too.
    h.set("arp", 1.0f);
    h.set("strum", 1.0f);
    std::vector<juce::MidiBuffer> steps(100);
    EXPECT_EQ(allocationsWhileProcessing(h, steps), 0);
    h.set("arp", 0.0f);
    EXPECT_EQ(allocationsWhileProcessing(h, {juce::MidiBuffer(), juce::MidiBuffer()}), 0);
}
