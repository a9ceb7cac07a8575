#pragma once

#include "engine/FiniteParameterValues.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>
#include <vector>

// The framework resets a parameter that an applied tree does not name to its default, while
// the instrument keeps its current value: appends a "PARAM" child with the current value (as the
// instrument reads it) for every parameter no child names, in ascending id order, before the tree
// is applied. Returns those parameters, whose values the tree now carries over.
std::vector<juce::RangedAudioParameter*>
appendMissingParameterChildren(juce::ValueTree& tree, juce::AudioProcessorValueTreeState& parameters,
                               const FiniteParameterValues& values);

// Gives every child that names one of the ids the matching plain value, unless its "value"
// already reads as that number, so that applying the tree leaves those parameters where they
// are, at no moment taking the tree's value.
void pinParameterValues(juce::ValueTree& tree, juce::AudioProcessorValueTreeState& parameters,
                        const char* const* ids, const float* values, size_t count);

// Gives every child that names a parameter the parameter's current value as the instrument reads
// it, where its "value" is missing or reads as another number (the parameter state keeps a host's
// value that is no finite number, or its lowest step), so that a written document carries all 49
// values, each as played.
void fillParameterValuesAsRead(juce::ValueTree& tree, juce::AudioProcessorValueTreeState& parameters,
                               const FiniteParameterValues& values);

// The tree of a document, as the framework makes it, but for one thing. The tree makes a
// "base64:x" attribute holding a '.' the property "x", beside an attribute "x" if the element has
// one: the parameter state reads the first of the two, the writer keeps the last. The later
// repeats of every property of the root's children are left out, so that what is written back is
// what was read. The reader bounds an element's attributes, which the framework's removal of
// properties takes the square of.
juce::ValueTree stateTreeOfDocument(const juce::XmlElement& document);

// The number an exponent of more than nine digits stands for ("1e9999999999"): infinity with
// the mantissa's sign, or zero for a negative exponent or a mantissa of zeros. Nothing for
// any other text. The framework's number reader overflows on such an exponent.
std::optional<double> limitOfOverlongExponent(const juce::String& text);

// Replaces the "value" texts of the parameter children that the framework's number reader
// would misread, before the tree is applied: an exponent too long for it by the limit it
// stands for (which the range then clamps), and "nan", which it would store as a NaN, by 0,
// as any other text that is no number reads.
void replaceUnreadableValues(juce::ValueTree& tree, juce::AudioProcessorValueTreeState& parameters);
