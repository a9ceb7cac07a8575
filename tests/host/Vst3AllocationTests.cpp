#include "alloc/AllocationCounter.h"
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

juce::MidiMessage on(int note)
{
    return juce::MidiMessage::noteOn(1, note, (juce::uint8)100);
}

juce::MidiMessage off(int note)
{
    return juce::MidiMessage::noteOff(1, note);
}

// Sixteen key-mode chords, strummed, every other one changed by a modifier; extension CHORD
// mode, the arpeggiator and mono.
void playChords(Vst3Player& p)
{
    p.set("Key Mode", true);
    p.set("Strum Sync", false);
    p.blocks(2);
    const int progression[16] = {60, 62, 64, 65, 67, 69, 71, 72, 60, 67, 69, 65, 62, 71, 64, 60};
    const int modifierKeys[4] = {55, 50, 52, 48}; // MIN, 7, 9, BASS
    for (int i = 0; i < 16; ++i)
    {
        p.block({on(progression[i])});
        p.blocks(4);
        if (i % 2 == 1)
        {
            p.block({on(modifierKeys[(i / 2) % 4])});
            p.blocks(3);
            p.block({off(modifierKeys[(i / 2) % 4])});
        }
        p.block({off(progression[i])});
        p.blocks(2);
    }

    p.set("Extension Add", true);
    p.block({on(60), on(67)});
    p.blocks(5);
    p.block({on(53)});
    p.blocks(5);
    p.block({off(53)});
    p.block({off(60), off(67)});
    p.blocks(3);
    p.set("Extension Add", false);

    p.set("Arpeggiator", true);
    p.block({on(60)});
    p.blocks(20);
    p.block({on(64), on(55)});
    p.blocks(20);
    p.block({off(55), off(60)});
    p.blocks(10);
    p.set("Arpeggiator", false);
    p.blocks(5);
    p.block({off(64)});

    p.set("Mono (lead voicing)", true);
    p.block({on(60)});
    p.blocks(3);
    p.block({on(64)});
    p.blocks(3);
    p.block({off(64), off(60)});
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
