#include "BenchInstrument.h"

#include <juce_events/juce_events.h>

#include <chrono>

namespace
{
struct CountingUpdater : juce::AsyncUpdater
{
    int handled = 0;
    void handleAsyncUpdate() override { ++handled; }
};

// What the audio thread pays to hand a program change or a detected key to the message
// thread: one post of the framework's async update into an empty message queue (a lock, a
// queue slot from the heap and a byte written to a socket). Only the post is timed; the
// message loop delivers it between iterations, as the message thread would.
void asyncUpdatePost(benchmark::State& state)
{
    CountingUpdater updater;
    auto* messages = juce::MessageManager::getInstance();
    messages->runDispatchLoopUntil(0);
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        updater.triggerAsyncUpdate();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        messages->runDispatchLoopUntil(0);
    }
    state.counters["delivered"] = updater.handled;
}
BENCHMARK(asyncUpdatePost)->UseManualTime()->Apply(addBestStatistic);
} // namespace
