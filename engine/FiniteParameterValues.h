#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

// Every parameter's plain value as the instrument reads it. A host may send any value a double
// holds, and the framework's parameters keep what they get: a NaN as it is, or, for a choice or a
// whole number, the lowest step; an infinity as an end of the range. A change to a value that is
// no finite number is not taken: the parameter reads as the last finite value it had, its default
// before any. Otherwise a value is the parameter state's own, worked out from the parameter's value
// as the parameter state works it out, so bit for bit the same.
class FiniteParameterValues : private juce::AudioProcessorParameter::Listener
{
public:
    explicit FiniteParameterValues(juce::AudioProcessorValueTreeState& parameters);
    ~FiniteParameterValues() override;

    // The one rule, for every listener that takes a parameter's value for the instrument: the
    // plain value a change to newValue gives, as the parameter state reads it from the parameter;
    // none for a change to no finite number, nor when the parameter, set meanwhile on another
    // thread, holds none.
    static std::optional<float> valueTaken(const juce::RangedAudioParameter& parameter, float newValue);

    // The value the instrument reads for the parameter with this id, looked up once and read any
    // time, on any thread, without a lock.
    const std::atomic<float>* find(juce::StringRef id) const;
    float plainValue(juce::StringRef id) const { return find(id)->load(); }

private:
    // The framework calls a parameter's listeners on the thread that changes it, the host's audio
    // thread among them: hearing a change only stores a number.
    void parameterValueChanged(int parameterIndex, float newValue) override;
    void parameterGestureChanged(int, bool) override {}

    juce::AudioProcessorValueTreeState& state;
    std::vector<juce::RangedAudioParameter*> parameters; // in the processor's order
    std::unique_ptr<std::atomic<float>[]> values;
};
