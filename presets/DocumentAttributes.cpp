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
    return juce::jlimit(50, 200, wanted);
}

juce::String latchMaskText(const LatchMasks& masks)
{
    juce::String text;
    for (size_t i = 0; i < masks.size(); ++i)
    {
        if (i > 0)
            text << ",";
        text << juce::String((int32_t)masks[i]);
    }
    return text;
}

std::optional<LatchMasks> latchMasksFromText(const juce::String& text)
{
    if (text.isEmpty())
        return std::nullopt;

    LatchMasks masks{};
    size_t count = 0;
    int start = 0;
    for (;;)
    {
        const int comma = text.indexOfChar(start, ',');
        const auto token = text.substring(start, comma < 0 ? text.length() : comma);
        if (count == masks.size())
            return std::nullopt;
        masks[count++] = (uint32_t)readIntegerAtoiStyle(token);
        if (comma < 0)
            break;
        start = comma + 1;
    }

    if (count != masks.size())
        return std::nullopt;
    return masks;
}
