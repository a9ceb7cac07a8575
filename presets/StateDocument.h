#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <cstdint>
#include <optional>

// The performance settings a preset load leaves alone, in the order they are restored.
inline constexpr const char* performanceParameterIds[16] = {
    "key_root", "key_scale", "key_on", "key_host", "arp",      "transpose",  "spread",     "invert",
    "strum",    "smooth",    "sync",   "mod_oct",  "ext_mode", "plate_hold", "plate_mode", "mono"};

using LatchMasks = std::array<uint32_t, 12>;

// Reads text the way C's atoi does: leading white space, an optional sign, then digits up
// to the first other character; text without leading digits reads as 0. Numbers beyond the
// 32-bit range stop at its ends instead of wrapping.
int32_t readIntegerAtoiStyle(const juce::String& text);

// The editor scale a document asks for: its "ui_scale" by the atoi rule, or the current
// scale when the document has none, clamped to 50..200 percent.
int32_t uiScaleFromDocument(const juce::XmlElement& document, int32_t currentScale);

// "latchpk": the twelve masks as signed 32-bit decimals joined by commas.
juce::String latchMaskText(const LatchMasks& masks);

// The masks of a "latchpk" text, split at every comma without trimming; nothing unless
// there are exactly twelve tokens. Each token is read by the atoi rule and kept whole.
std::optional<LatchMasks> latchMasksFromText(const juce::String& text);

// The framework resets a parameter that an applied tree does not name to its default, while
// the instrument keeps its current value: appends a "PARAM" child with the current value
// for every parameter no child names, in ascending id order, before the tree is applied.
void appendMissingParameterChildren(juce::ValueTree& tree, juce::AudioProcessorValueTreeState& parameters);

// Gives every child that names a parameter but has no "value" the parameter's current
// value, so that a written document carries all 49 values.
void fillMissingParameterValues(juce::ValueTree& tree, juce::AudioProcessorValueTreeState& parameters);

// The reader keeps an attribute written twice on one element twice: the parameter state reads
// the first, the writer keeps the last. Drops the later repeats of every property of the
// tree's children, so that what is written back is what was read.
void keepFirstOfRepeatedProperties(juce::ValueTree& tree);

// The number an exponent of more than nine digits stands for ("1e9999999999"): infinity with
// the mantissa's sign, or zero for a negative exponent or a mantissa of zeros. Nothing for
// any other text. The framework's number reader overflows on such an exponent.
std::optional<double> limitOfOverlongExponent(const juce::String& text);

// Replaces the "value" texts of the parameter children that the framework's number reader
// would misread, before the tree is applied: an exponent too long for it by the limit it
// stands for (which the range then clamps), and "nan", which it would store as a NaN, by 0,
// as any other text that is no number reads.
void replaceUnreadableValues(juce::ValueTree& tree, juce::AudioProcessorValueTreeState& parameters);
