#include "BenchInstrument.h"

#include "engine/VoiceCurves.h"
#include "engine/VoiceRender.h"

namespace
{
void holdSixNotes(BenchInstrument& instrument)
{
    instrument.holdSixNotes();
}

// Six held notes with the default patch, through the whole block callback.
void sixSoundingVoices(benchmark::State& state)
{
    timeBlocks(state, holdSixNotes, BenchInstrument::nothing);
}
BENCHMARK(sixSoundingVoices)->Arg(64)->Arg(256)->Apply(addBestStatistic);

// No voice sounding: only the noise source and the block's frame.
void noVoiceSounding(benchmark::State& state)
{
    timeBlocks(state, BenchInstrument::nothing, BenchInstrument::nothing);
}
BENCHMARK(noVoiceSounding)->Arg(64)->Arg(256)->Apply(addBestStatistic);

// "vcf_res" automated: a new value every block.
void resonanceSweep(benchmark::State& state)
{
    int value = 0;
    timeBlocks(state, holdSixNotes,
               [&value](BenchInstrument& instrument)
               {
                   instrument.set("vcf_res", (float)value);
                   value = (value + 1) % 128;
               });
}
BENCHMARK(resonanceSweep)->Arg(64)->Arg(256)->Apply(addBestStatistic);

// The six voices alone, without the block callback around them.
void sixVoicesRenderOnly(benchmark::State& state)
{
    BenchInstrument instrument(256);
    instrument.holdSixNotes();
    auto& p = *instrument.processor;
    const VoiceControls controls;
    const VoiceBlockParams params = computeVoiceBlockParams(controls, 120.0);
    for (auto _ : state)
    {
        VoiceSums sums;
        renderVoicesSample(p.voices, params, 0.0, p.random, sums);
        benchmark::DoNotOptimize(sums);
    }
    state.counters["x_realtime"] = benchmark::Counter(
        (double)state.iterations() / BenchInstrument::sampleRate, benchmark::Counter::kIsRate);
}
BENCHMARK(sixVoicesRenderOnly)->Apply(addBestStatistic);

// What the table saves: one calibration of a "vcf_res" value below 122.
void calibrateOneResonance(benchmark::State& state)
{
    float value = 0.0f;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(calibrateResonance(value));
        value = value >= 121.0f ? 0.0f : value + 1.0f;
    }
}
BENCHMARK(calibrateOneResonance)->Apply(addBestStatistic);
} // namespace
