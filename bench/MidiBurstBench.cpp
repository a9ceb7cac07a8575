#include "BenchInstrument.h"

namespace
{
// A host's panic in every block, over six held notes played directly (argument 0) or on the mono
// voice (argument 1): 2,048 note-offs, all but the held notes' let go as they arrive.
void panicEveryBlock(benchmark::State& state)
{
    const bool mono = state.range(1) != 0;
    const auto setup = [mono](BenchInstrument& instrument) { instrument.set("mono", mono ? 1.0f : 0.0f); };

    // Built once: a buffer's sorted insertion would cost more than the block itself.
    juce::MidiBuffer panicOverHeldNotes;
    for (int note : {48, 55, 60, 64, 67, 72})
        panicOverHeldNotes.addEvent(juce::MidiMessage::noteOn(1, note, (juce::uint8)100), 0);
    for (int channel = 1; channel <= 16; ++channel)
        for (int note = 0; note < 128; ++note)
            panicOverHeldNotes.addEvent(juce::MidiMessage::noteOff(channel, note), 1);

    timeBlocks(state, setup, [&](BenchInstrument& instrument) { instrument.midi = panicOverHeldNotes; });
}
BENCHMARK(panicEveryBlock)->Args({256, 0})->Args({256, 1})->Apply(addBestStatistic);
} // namespace
