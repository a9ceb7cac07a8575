#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

// The last change each parameter received from a thread other than the one applying a state.
// An applied document carries the current values of the parameters it does not name into the
// new tree; a host change that arrives after those values were read would be undone by them,
// so the apply gives such a change back. Listening costs the changing thread (the audio thread,
// for host automation) one compare-exchange and no lock.
class ParameterChangeLog : private juce::AudioProcessorParameter::Listener
{
public:
    explicit ParameterChangeLog(juce::AudioProcessor& processor);
    ~ParameterChangeLog() override;

    // One state apply on the calling thread. Begin it before the current values are read; while
    // it lasts, the applying thread's own changes are not logged. Applies must not overlap
    // across threads: the caller serialises them.
    class Apply
    {
    public:
        explicit Apply(ParameterChangeLog& log);
        ~Apply();
        Apply(const Apply&) = delete;
        Apply& operator=(const Apply&) = delete;

        // Sets each parameter given to the last value another thread gave it since the apply
        // began, or since an earlier call gave that parameter back, when there was such a change.
        void giveBackLaterChanges(const std::vector<juce::RangedAudioParameter*>& carried);

    private:
        ParameterChangeLog& log;
        juce::Thread::ThreadID previousThread;
        std::vector<uint32_t> countsGivenBack;
    };

private:
    void parameterValueChanged(int parameterIndex, float newValue) override;
    void parameterGestureChanged(int, bool) override {}

    const juce::Array<juce::AudioProcessorParameter*>& parameters;
    std::atomic<juce::Thread::ThreadID> applyingThread{nullptr};
    // Per parameter: the count of changes logged (high half) and the last normalised value.
    std::unique_ptr<std::atomic<uint64_t>[]> lastChanges;
};
