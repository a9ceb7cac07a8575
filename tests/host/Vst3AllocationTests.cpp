#include "alloc/AllocationCounter.h"
#include "alloc/ChordProgression.h"
#include "host/Vst3Bundle.h"
#include "support/MidiPanic.h"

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
        block(std::vector<juce::MidiMessage>(messages));
    }

    // The messages spread evenly over the block; only the block itself is counted.
    void block(const std::vector<juce::MidiMessage>& messages)
    {
        midi.clear();
        for (size_t i = 0; i < messages.size(); ++i)
            midi.addEvent(messages[i], (int)(i * blockSize / messages.size()));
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

TEST_F(Vst3Bundle, MidiPanicsInFourBlocksInARowAllocateNothing)
{
    instance->enableAllBuses();
    instance->prepareToPlay(48000.0, Vst3Player::blockSize);
    Vst3Player player{*instance, [this](const juce::String& name) { return parameterNamed(name); }};
    player.midi.ensureSize(32768);
    for (const auto* name : {"Key Mode", "Mono (lead voicing)"})
        ASSERT_NE(parameterNamed(name), nullptr) << name;
    player.set("Key Mode", false);

    // One panic first: the framework's hosting sizes its event lists on the first burst.
    const auto panic = midiPanic();
    player.block(panic);
    player.blocks(20);

    for (const bool mono : {false, true})
    {
        SCOPED_TRACE(mono ? "mono" : "direct");
        player.set("Mono (lead voicing)", mono);
        player.blocks(2);
        player.block({noteOn(60), noteOn(64)});
        resetAllocationTally();
        for (int i = 0; i < 4; ++i)
            player.block(panic);
        player.block({noteOn(72)});
        const auto tally = allocationTally();
        EXPECT_EQ(tally.allocations, 0) << describeCountedCalls();
        EXPECT_EQ(tally.frees, 0) << describeCountedCalls();
        player.block({noteOff(72)});
        player.blocks(40);
    }
    instance->releaseResources();
}
