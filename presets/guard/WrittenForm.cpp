#include "presets/guard/WrittenForm.h"

#include <cstring>

namespace
{
// The characters the framework's writer (7.0.5, XmlOutputFunctions) writes as they are.
bool writtenAsItIs(juce::juce_wchar c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           (c > 0 && c < 128 && std::strchr(" .,;:-()_+=?!$#@[]/|*%~{}'\\", (int)c) != nullptr);
}

int64_t decimalDigitsOf(uint32_t n)
{
    int64_t digits = 1;
    for (; n >= 10; n /= 10)
        ++digits;
    return digits;
}

// The writer's own text around the document: the header, and for the preset file its line breaks.
constexpr int64_t headerBytes = 38; // <?xml version="1.0" encoding="UTF-8"?>
constexpr int64_t lineBreakBytes = 2;
// A preset file's lines wrap before an attribute once those written on the line pass this.
constexpr int64_t lineWrapLength = 60;
} // namespace

int64_t writtenBytesOf(juce::juce_wchar c)
{
    if (writtenAsItIs(c))
        return 1;
    if (c == '&')
        return 5;
    if (c == '"')
        return 6;
    if (c == '<' || c == '>')
        return 4;
    return 3 + decimalDigitsOf((uint32_t)c);
}

int64_t writtenBytesOf(const juce::String& value)
{
    int64_t bytes = 0;
    for (auto p = value.getCharPointer(); !p.isEmpty();)
        bytes += writtenBytesOf(p.getAndAdvance());
    return bytes;
}

void WrittenValue::add(juce::juce_wchar c)
{
    if (c == 0)
        return;
    const bool asItIs = writtenAsItIs(c);
    if (!asItIs || !inRun)
    {
        copied += held;
        ++pieces;
    }
    inRun = asItIs;
    written += writtenBytesOf(c);
    held += (int64_t)juce::CharPointer_UTF8::getBytesRequiredFor(c);
}

WrittenLayout::WrittenLayout() : state(headerBytes + 1), preset(headerBytes + 3 * lineBreakBytes) {}

// The counts stop far past any bound: a block's size may stand for more bytes than there are.
void WrittenLayout::grow(int64_t stateBytes, int64_t presetBytes)
{
    constexpr int64_t most = int64_t(1) << 60;
    state = juce::jmin(most, state + juce::jmin(most, stateBytes));
    preset = juce::jmin(most, preset + juce::jmin(most, presetBytes));
}

WrittenLayout::Element WrittenLayout::open(int depth, int64_t tagBytes, int64_t tagCharacters)
{
    Element element;
    element.indentation = 2 * (depth - 1);
    element.tagBytes = tagBytes;
    element.attributeIndentation = element.indentation + tagCharacters + 1;
    grow(1 + tagBytes, (depth > 1 ? lineBreakBytes : 0) + element.indentation + 1 + tagBytes);
    return element;
}

void WrittenLayout::attribute(Element& element, int64_t nameBytes, int64_t valueBytes)
{
    const int64_t bytes = 1 + nameBytes + 2 + juce::jmin(valueBytes, int64_t(1) << 56) + 1; // ' name="value"'
    if (element.lineLength > lineWrapLength)
    {
        grow(0, lineBreakBytes + element.attributeIndentation);
        element.lineLength = 0;
    }
    element.lineLength += bytes;
    grow(bytes, bytes);
}

void WrittenLayout::close(const Element& element, bool hasChildElements)
{
    if (!hasChildElements)
    {
        grow(2, 2); // "/>"
        return;
    }
    // '>' ... "</tag>"
    grow(1 + 2 + element.tagBytes + 1, 1 + lineBreakBytes + element.indentation + 2 + element.tagBytes + 1);
}

void WrittenLayout::add(int64_t bytes)
{
    grow(bytes, bytes);
}
