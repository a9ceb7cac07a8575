#include "alloc/AllocationCounter.h"
#include "alloc/ChordProgression.h"
#include "host/Vst3Bundle.h"

#include <initializer_list>

// This binary counts allocations as talvik_alloc_tests does: the replaced allocator sees the
// loaded plug-in's calls as well, and the count covers the framework's hosting side too.

namespace
{
// Plays the bundle as a host: one audio and one MIDI buffer, reused, filled between blocks.
struct Vst3Player
{
    static constexpr int blockSize = 256;

    juce::AudioPluginInstance& plugin;
    std::function<juce::AudioProcessorParameter*(const juce::String&)> parameterNamed;
    juce::AudioBuffer<float> audio{2, blockSize};
    juce::MidiBuffer midi;

    void block(std::initializer_list<juce::MidiMessage> messages = {})
    {
        midi.clear();
        int i = 0;
        for (const auto& m : messages)
            midi.addEvent(m, i++ * blockSize / (int)messages.size());
        CountingScope scope;
        plugin.processBlock(audio, midi);
    }

    void blocks(int count)
    {
        for (int i = 0; i < count; ++i)
            block();
    }

    // Every switch used here is on or off: 1 or 0 normalised.
    void set(const char* name, bool on) { parameterNamed(name)->setValueNotifyingHost(on ? 1.0f : 0.0f); }
};

// Sixteen key-mode chords, strummed, every other one changed by a modifier; extension CHORD
// mode, the arpeggiator and mono.
void playChords(Vst3Player& p)
{
    p.set("Key Mode", true);
    p.set("Strum Sync", false);
    p.blocks(2);
    playSixteenChords(p);

    p.set("Extension Add", true);
    p.block({noteOn(60), noteOn(67)});
    p.blocks(5);
    p.block({noteOn(53)});
    p.blocks(5);
    p.block({noteOff(53)});
    p.block({noteOff(60), noteOff(67)});
    p.blocks(3);
    p.set("Extension Add", false);

    p.set("Arpeggiator", true);
    p.block({noteOn(60)});
    p.blocks(20);
    p.block({noteOn(64), noteOn(55)});
    p.blocks(20);
    p.block({noteOff(55), noteOff(60)});
    p.blocks(10);
    p.set("Arpeggiator", false);
    p.blocks(5);
    p.block({noteOff(64)});

    p.set("Mono (lead voicing)", true);
    p.block({noteOn(60)});
    p.blocks(3);
    p.block({noteOn(64)});
    p.blocks(3);
    p.block({noteOff(64), noteOff(60)});
    p.set("Mono (lead voicing)", false);
    p.blocks(2);
}
} // namespace

TEST_F(Vst3Bundle, PlayingChordsAllocatesNothingOnceWarm)
{
    instance->enableAllBuses();
    instance->prepareToPlay(48000.0, Vst3Player::blockSize);
    Vst3Player player{*instance, [this](const juce::String& name) { return parameterNamed(name); }};
    player.midi.ensureSize(16384);
    for (const auto* name : {"Key Mode", "Strum Sync", "Extension Add", "Arpeggiator", "Mono (lead voicing)"})
        ASSERT_NE(parameterNamed(name), nullptr) << name;

    playChords(player); // the warm-up pass
    resetAllocationTally();
    playChords(player);

    const auto tally = allocationTally();
    EXPECT_EQ(tally.allocations, 0) << describeCountedCalls();
    EXPECT_EQ(tally.frees, 0) << describeCountedCalls();
    instance->releaseResources();
}
