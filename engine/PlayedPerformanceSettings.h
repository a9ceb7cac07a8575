#pragma once

#include "engine/PerformanceParameters.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <iterator>

// The performance settings a preset load keeps, as the audio thread plays them. A load reads
// them, applies the preset with them pinned and puts them back: when the host changes one
// meanwhile, the load's own writes take it back to the old value for a moment, and a block
// would hear a mode switch there and back. So, while a load lasts, these values follow the
// other threads' changes only; at any other time each is the parameter state's own value,
// worked out the same way from every change, so bit for bit the same. Like every value the
// instrument reads, it takes no change to a value that is no finite number.
class PlayedPerformanceSettings : private juce::AudioProcessorParameter::Listener
{
public:
    explicit PlayedPerformanceSettings(juce::AudioProcessorValueTreeState& parameters);
    ~PlayedPerformanceSettings() override;

    // The value the audio thread reads for a kept setting; null for any other parameter.
    const std::atomic<float>* find(juce::StringRef id) const;

    // One preset load keeping the settings, on the calling thread. Begin it before the kept
    // values are read; loads do not overlap (the caller serialises them).
    class Load
    {
    public:
        explicit Load(PlayedPerformanceSettings& settings);
        ~Load();
        Load(const Load&) = delete;
        Load& operator=(const Load&) = delete;

    private:
        PlayedPerformanceSettings& settings;
    };

private:
    static constexpr size_t count = std::size(performanceParameterIds);

    void parameterValueChanged(int parameterIndex, float newValue) override;
    void parameterGestureChanged(int, bool) override {}

    juce::RangedAudioParameter* parameters[count] = {};
    std::atomic<float> values[count];
    std::atomic<juce::Thread::ThreadID> loadingThread{nullptr};
};
