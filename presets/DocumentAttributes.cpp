/*
 * Converts document attribute text: an atoi-style integer reader that saturates instead of
 * wrapping, the scale lookup built on it, and both directions of the twelve latch masks'
 * comma-joined form.
 */
#include "presets/DocumentAttributes.h"

#include <algorithm>
#include <limits>

namespace
{
bool isAtoiSpace(juce::juce_wchar c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
} // namespace

int32_t readIntegerAtoiStyle(const juce::String& text)
{
    auto p = text.getCharPointer();
    while (isAtoiSpace(*p))
        ++p;

    bool negative = false;
    if (*p == '-' || *p == '+')
        negative = (p.getAndAdvance() == '-');

    // limit is 2^31, the magnitude of INT32_MIN. Clamping each step keeps magnitude bounded for
    // any digit count: "-99999999999" gives -2147483648, and "+99999999999" gives 2147483647.
    constexpr int64_t limit = (int64_t)std::numeric_limits<int32_t>::max() + 1;
    int64_t magnitude = 0;
    while (*p >= '0' && *p <= '9')
        magnitude = std::min(limit, magnitude * 10 + (p.getAndAdvance() - '0'));

    const int64_t value = negative ? -magnitude : std::min(magnitude, limit - 1);
    return (int32_t)value;
}

int32_t uiScaleFromDocument(const juce::XmlElement& document, int32_t currentScale)
{
    const int32_t wanted = document.hasAttribute("ui_scale")
                               ? readIntegerAtoiStyle(document.getStringAttribute("ui_scale"))
                               : currentScale;
    // "300" gives 200, and "abc" reads as 0 and gives 50.
    return juce::jlimit(50, 200, wanted);
}

juce::String latchMaskText(const LatchMasks& masks)
{
    juce::String text;
    for (size_t i = 0; i < masks.size(); ++i)
    {
        if (i > 0)
            text << ",";
        // Masks with the top bit set print negative: 0x80000000 gives "-2147483648", which reads
        // back to the same bits.
        text << juce::String((int32_t)masks[i]);
    }
    return text;
}

std::optional<LatchMasks> latchMasksFromText(const juce::String& text)
{
    // Every comma splits, the tokens untrimmed and empty ones kept; an empty text has none.
    const auto tokens = juce::StringArray::fromTokens(text, ",", "");
    LatchMasks masks{};
    // "1,2" has two tokens and yields nothing.
    if ((size_t)tokens.size() != masks.size())
        return std::nullopt;

    for (size_t i = 0; i < masks.size(); ++i)
        masks[i] = (uint32_t)readIntegerAtoiStyle(tokens[(int)i]);
    return masks;
}
