#include "BenchInstrument.h"

#include "engine/VoiceCurves.h"
#include "engine/VoiceRender.h"

namespace
{
// Times whole blocks of the instrument; `beforeBlock` may change a parameter first.
template <typename BeforeBlock>
void timeBlocks(benchmark::State& state, bool sounding, BeforeBlock beforeBlock)
{
    const int blockSize = (int)state.range(0);
    BenchInstrument instrument(blockSize);
    if (sounding)
        instrument.holdSixNotes();
    for (auto _ : state)
    {
        beforeBlock(instrument);
        instrument.block();
        benchmark::DoNotOptimize(instrument.buffer.getReadPointer(0));
    }
    reportRealTime(state, blockSize);
}

// Six held notes with the default patch, through the whole block callback.
void sixSoundingVoices(benchmark::State& state)
{
    timeBlocks(state, true, [](BenchInstrument&) {});
}
BENCHMARK(sixSoundingVoices)->Arg(64)->Arg(256);

// No voice sounding: only the noise source and the block's frame.
void noVoiceSounding(benchmark::State& state)
{
    timeBlocks(state, false, [](BenchInstrument&) {});
}
BENCHMARK(noVoiceSounding)->Arg(64)->Arg(256);

// "vcf_res" automated: a new value every block.
void resonanceSweep(benchmark::State& state)
{
    int value = 0;
    timeBlocks(state, true,
               [&value](BenchInstrument& instrument)
               {
                   instrument.set("vcf_res", (float)value);
                   value = (value + 1) % 128;
               });
}
BENCHMARK(resonanceSweep)->Arg(64)->Arg(256);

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
BENCHMARK(sixVoicesRenderOnly);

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
BENCHMARK(calibrateOneResonance);
} // namespace
