/*
 * Keeps one atomic plain value per processor parameter. Each one is seeded from the parameter
 * state and then updated by listener callbacks only when valueTaken accepts the change.
 */
#include "engine/FiniteParameterValues.h"

FiniteParameterValues::FiniteParameterValues(juce::AudioProcessorValueTreeState& s) : state(s)
{
    // Parameters that are not ranged stay as null entries, so indices still match parameterIndex.
    for (auto* p : state.processor.getParameters())
        parameters.push_back(dynamic_cast<juce::RangedAudioParameter*>(p));

    values = std::make_unique<std::atomic<float>[]>(parameters.size());
    for (size_t i = 0; i < parameters.size(); ++i)
        if (auto* p = parameters[i])
        {
            // The parameter state's first value is not snapped: it is copied, not worked out.
            values[i].store(state.getRawParameterValue(p->paramID)->load());
            // Only non-null parameters get a listener, so every callback index refers to a
            // non-null entry.
            p->addListener(this);
        }
}

FiniteParameterValues::~FiniteParameterValues()
{
    for (auto* p : parameters)
        if (p != nullptr)
            p->removeListener(this);
}

std::optional<float> FiniteParameterValues::valueTaken(const juce::RangedAudioParameter& parameter,
                                                       float newValue)
{
    if (!std::isfinite(newValue))
        return std::nullopt;
    // newValue is only checked for finiteness. The stored number is the parameter's current value,
    // converted through its range.
    const float plain = parameter.convertFrom0to1(parameter.getValue());
    if (!std::isfinite(plain))
        return std::nullopt;
    return plain;
}

void FiniteParameterValues::parameterValueChanged(int parameterIndex, float newValue)
{
    if (parameterIndex < 0 || (size_t)parameterIndex >= parameters.size())
        return;
    if (const auto plain = valueTaken(*parameters[(size_t)parameterIndex], newValue))
        values[(size_t)parameterIndex].store(*plain);
}

const std::atomic<float>* FiniteParameterValues::find(juce::StringRef id) const
{
    const auto* p = state.getParameter(id);
    jassert(p != nullptr);
    // The array is never reallocated, so the returned pointer stays valid for the object's life.
    return &values[(size_t)p->getParameterIndex()];
}
