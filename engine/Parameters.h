#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The instrument's 49 automatable parameters, in the order the host lists them.
juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();
std::vector<std::unique_ptr<juce::RangedAudioParameter>> createParameterList();

// Owning pointers to one choice, bool or int parameter with the shared attributes.
std::unique_ptr<juce::RangedAudioParameter> createChoiceParameter(const juce::String& id,
                                                                  const juce::String& name,
                                                                  const juce::StringArray& choices,
                                                                  int defaultIndex);
std::unique_ptr<juce::RangedAudioParameter> createBoolParameter(const juce::String& id,
                                                                const juce::String& name, bool defaultValue);
std::unique_ptr<juce::RangedAudioParameter> createIntParameter(const juce::String& id,
                                                               const juce::String& name, int minimum,
                                                               int maximum, int defaultValue);
