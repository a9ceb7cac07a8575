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

// The six voices alone, in runs of 256 samples, without the block callback around them.
void sixVoicesRenderOnly(benchmark::State& state)
{
    constexpr int run = 256;
    BenchInstrument instrument(run);
    instrument.holdSixNotes();
    auto& p = *instrument.processor;
    const VoiceControls controls;
    const VoiceBlockParams params = computeVoiceBlockParams(controls, 120.0);
    Voice* const group[6] = {&p.voices[0], &p.voices[1], &p.voices[2],
                             &p.voices[3], &p.voices[4], &p.voices[5]};
    const NoiseFeed noise{&p.noiseState, p.noiseCoeff, params.noiseGain};
    VoiceSums sums[run];
    const juce::ScopedNoDenormals noDenormals; // as in the block callback
    for (auto _ : state)
    {
        renderVoiceRun(group, 6, params, noise, p.random, run, sums);
        benchmark::DoNotOptimize(sums);
    }
    state.counters["x_realtime"] = benchmark::Counter(
        (double)state.iterations() * run / BenchInstrument::sampleRate, benchmark::Counter::kIsRate);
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
