#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>
#include <optional>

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
