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

// The framework reads a "value" of "nan" as a NaN and would store it; a value that is not a
// number reads as 0 instead, like any other text that is no number.
void readNotANumberValuesAsZero(juce::ValueTree& tree, juce::AudioProcessorValueTreeState& parameters);
