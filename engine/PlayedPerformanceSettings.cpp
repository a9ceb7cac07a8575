#include "engine/PlayedPerformanceSettings.h"

#include "engine/FiniteParameterValues.h"

PlayedPerformanceSettings::PlayedPerformanceSettings(juce::AudioProcessorValueTreeState& state)
{
    for (size_t i = 0; i < count; ++i)
    {
        parameters[i] = state.getParameter(performanceParameterIds[i]);
        jassert(parameters[i] != nullptr);
        // The parameter state's first values are not snapped: they are copied, not worked out.
        values[i].store(state.getRawParameterValue(performanceParameterIds[i])->load());
        parameters[i]->addListener(this);
    }
}

PlayedPerformanceSettings::~PlayedPerformanceSettings()
{
    for (auto* p : parameters)
        p->removeListener(this);
}

const std::atomic<float>* PlayedPerformanceSettings::find(juce::StringRef id) const
{
    for (size_t i = 0; i < count; ++i)
        if (parameters[i]->paramID == id)
            return &values[i];
    return nullptr;
}

void PlayedPerformanceSettings::parameterValueChanged(int parameterIndex, float newValue)
{
    // Under the parameter's listener lock, after the processor's change log has taken this
    // change (see TK88Processor.h).
    size_t i = 0;
    while (i < count && parameters[i]->getParameterIndex() != parameterIndex)
        ++i;
    if (i == count)
        return;

    // A change to no finite number is not played, as the instrument reads no such value.
    const auto& p = *parameters[i];
    const auto taken = FiniteParameterValues::valueTaken(p, newValue);
    if (!taken)
        return;
    const auto loader = loadingThread.load();
    if (loader == nullptr)
    {
        // As the parameter state reads it, from the parameter's value.
        values[i].store(*taken);
    }
    else if (juce::Thread::getCurrentThreadId() != loader)
    {
        // The parameter may already hold a write of the load's: this change's own value, taken
        // as the parameter takes it (snapped) and the parameter state reads it back.
        values[i].store(p.convertFrom0to1(p.convertTo0to1(p.convertFrom0to1(newValue))));
    }
}

PlayedPerformanceSettings::Load::Load(PlayedPerformanceSettings& s) : settings(s)
{
    settings.loadingThread.store(juce::Thread::getCurrentThreadId());
}

PlayedPerformanceSettings::Load::~Load()
{
    settings.loadingThread.store(nullptr);
}
