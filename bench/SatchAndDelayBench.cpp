#include "BenchInstrument.h"

#include "engine/MasterEffects.h"

#include <cmath>
#include <limits>

namespace
{
// The satch and delay stage over a block of sound, or of samples that are no number, each of
// which silences itself and clears the echo memory: the clear costs next to nothing, so both
// take about as long.
void satchAndDelay(benchmark::State& state)
{
    const int blockSize = (int)state.range(0);
    const bool noNumbers = state.range(1) != 0;
    juce::dsp::DelayLine<float> line{192000};
    line.prepare({BenchInstrument::sampleRate, (juce::uint32)blockSize, 2});
    line.setDelay(12000.0f);
    EchoClearing clearing;
    float satch = 0.3f, mix = 0.4f, feedback = 0.5f;
    const auto targets = effectTargetsFor(40.0f, 50.0f, 60.0f, BenchInstrument::sampleRate);
    std::vector<float> left((size_t)blockSize), right((size_t)blockSize);
    int sample = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < blockSize; ++i, ++sample)
            left[(size_t)i] = right[(size_t)i] =
                noNumbers ? std::numeric_limits<float>::quiet_NaN() : (float)std::sin(sample * 0.01);
        processSatchAndDelay(left.data(), right.data(), blockSize, targets, {satch, mix, feedback}, line,
                             clearing);
        benchmark::DoNotOptimize(left.data());
    }
    reportRealTime(state, blockSize);
}
BENCHMARK(satchAndDelay)
    ->ArgsProduct({{512}, {0, 1}})
    ->ArgNames({"block", "no_numbers"})
    ->Apply(addBestStatistic);
} // namespace
