#include "BenchInstrument.h"

namespace
{
// Key-mode chords played as a player would: a new chord every 100 ms, strummed (argument 0)
// or arpeggiated (argument 1), through the whole instrument with every effect on.
void chordsEvery100ms(benchmark::State& state)
{
    const bool arp = state.range(1) != 0;
    const auto keyModeWithEffects = [arp](BenchInstrument& instrument)
    {
        instrument.set("key_on", 1.0f);
        instrument.set("arp", arp ? 1.0f : 0.0f);
        instrument.set("strum", 3.0f);
        instrument.set("chorus", 2);
        instrument.set("satch", 70);
        instrument.set("del_mix", 50);
        instrument.set("rev_mix", 50);
    };

    constexpr int progression[] = {62, 67, 60, 65, 69, 64, 71, 59};
    const int blocksPerChord = (int)(0.1 * BenchInstrument::sampleRate) / (int)state.range(0);
    int block = 0;
    int chord = 0;
    const auto changeChord = [&](BenchInstrument& instrument)
    {
        if (block++ % blocksPerChord != 0)
            return;
        const int previous = progression[chord];
        chord = (chord + 1) % (int)std::size(progression);
        instrument.midi.addEvent(juce::MidiMessage::noteOff(1, previous), 0);
        instrument.midi.addEvent(juce::MidiMessage::noteOn(1, progression[chord], (juce::uint8)100), 0);
    };
    timeBlocks(state, keyModeWithEffects, changeChord);
}
BENCHMARK(chordsEvery100ms)->Args({64, 0})->Args({64, 1})->Apply(addBestStatistic);
} // namespace
