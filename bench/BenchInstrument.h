#pragma once

#include "engine/TK88Processor.h"
#include "presets/ParameterSetting.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

// A prepared processor with notes played singly, for the benches.
struct BenchInstrument
{
    static constexpr double sampleRate = 48000.0;

    std::unique_ptr<TK88Processor> processor = std::make_unique<TK88Processor>();
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;

    explicit BenchInstrument(int blockSize) : buffer(2, blockSize)
    {
        set("key_on", 0.0f);
        processor->prepareToPlay(sampleRate, blockSize);
    }

    void set(const char* id, float plainValue)
    {
        setPlainValueNotifyingHost(processor->parameters, id, plainValue);
    }

    // Holds six notes and lets their attacks pass.
    void holdSixNotes()
    {
        for (int note : {48, 55, 60, 64, 67, 72})
            midi.addEvent(juce::MidiMessage::noteOn(1, note, (juce::uint8)100), 0);
        for (int i = 0; i < 100; ++i)
            block();
    }

    static void nothing(BenchInstrument&) {}

    void block()
    {
        processor->processBlock(buffer, midi);
        midi.clear();
    }
};

// Seconds of audio rendered per second of time: the real-time factor.
inline void reportRealTime(benchmark::State& state, int blockSize)
{
    state.SetItemsProcessed((int64_t)state.iterations() * blockSize);
    state.counters["x_realtime"] = benchmark::Counter(
        (double)state.iterations() * blockSize / BenchInstrument::sampleRate, benchmark::Counter::kIsRate);
}

// Times whole blocks of the instrument after `setup`; `beforeBlock` may change a parameter
// before each block. Reports how many voices were sounding at the end.
template <typename Setup, typename BeforeBlock>
void timeBlocks(benchmark::State& state, Setup setup, BeforeBlock beforeBlock)
{
    const int blockSize = (int)state.range(0);
    BenchInstrument instrument(blockSize);
    setup(instrument);
    for (auto _ : state)
    {
        beforeBlock(instrument);
        instrument.block();
        benchmark::DoNotOptimize(instrument.buffer.getReadPointer(0));
    }
    reportRealTime(state, blockSize);
    int sounding = 0;
    for (const auto& v : instrument.processor->voices)
        sounding += isVoiceSkipped(v) ? 0 : 1;
    state.counters["voices"] = sounding;
}

// The machine is shared: besides mean and median, report the extremes of the repetitions.
// The best run is the "_min" row's time and the "_max" row's real-time factor.
inline void addBestStatistic(benchmark::internal::Benchmark* b)
{
    b->ComputeStatistics("min",
                         [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
    b->ComputeStatistics("max",
                         [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
}
