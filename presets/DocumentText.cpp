#include "presets/DocumentText.h"

#include "presets/ParserGuard.h"

#include <cstring>
#include <limits>

std::unique_ptr<juce::XmlElement> parseDocumentText(const juce::String& text)
{
    if (!isSafeForXmlReader(text))
        return nullptr;
    return juce::parseXML(text);
}

juce::String textOfPresetFileBytes(const void* data, size_t size)
{
    if (data == nullptr || size <= 2 || size > (size_t)std::numeric_limits<int>::max() - 8)
        return {};

    // The reader terminates a file's bytes with a zero byte before decoding them; the copy
    // has zero bytes behind it so that no decoder looks past the data.
    juce::HeapBlock<char> copy(size + 4, true);
    std::memcpy(copy.get(), data, size);
    const auto* bytes = reinterpret_cast<const juce::uint8*>(copy.get());

    if (juce::CharPointer_UTF16::isByteOrderMarkBigEndian(bytes) ||
        juce::CharPointer_UTF16::isByteOrderMarkLittleEndian(bytes))
        return juce::String::createStringFromData(copy.get(), (int)size + 1);

    return juce::String::createStringFromData(copy.get(), (int)size);
}

std::unique_ptr<juce::XmlElement> readPresetFile(const juce::File& file)
{
    juce::MemoryBlock bytes;
    if (!file.existsAsFile() || !file.loadFileAsData(bytes))
        return nullptr;
    return parseDocumentText(textOfPresetFileBytes(bytes.getData(), bytes.getSize()));
}

juce::String presetFileText(const juce::XmlElement& document)
{
    return document.toString(juce::XmlElement::TextFormat());
}

bool writePresetFile(const juce::XmlElement& document, const juce::File& file)
{
    return document.writeTo(file, juce::XmlElement::TextFormat());
}
