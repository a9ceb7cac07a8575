/*
 * Finds a parameter by id and sets it from a plain value, normalised through the parameter's own
 * conversion.
 */
#include "presets/ParameterSetting.h"

void setPlainValueNotifyingHost(juce::AudioProcessorValueTreeState& parameters, juce::StringRef id,
                                float plainValue)
{
    if (auto* parameter = parameters.getParameter(id))
        parameter->setValueNotifyingHost(parameter->convertTo0to1(plainValue));
}
