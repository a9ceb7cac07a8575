#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Sets a parameter from inside the instrument, like a host change: the plain value is
// snapped to the parameter's range and step, normalised and set with host notification,
// whether or not it differs from the current value. An id that names no parameter is ignored.
void setPlainValueNotifyingHost(juce::AudioProcessorValueTreeState& parameters, juce::StringRef id,
                                float plainValue);
