#include "presets/DocumentText.h"

#include "presets/PresetFileBytes.h"

#include <cstring>
#include <limits>
#include <vector>

namespace
{
// The character of a complete, shortest-form UTF-8 sequence at p (with n bytes left), and
// its length; 0 when the bytes there are no such sequence.
int utf8SequenceAt(const juce::uint8* p, size_t n, juce::juce_wchar& c)
{
    // No UTF-8 sequence starts with F8 to FF. The framework's check refuses every text that
    // holds one of them, so they all come here rather than to its own decoder.
    const int length = p[0] >= 0xf8 ? 0 : p[0] >= 0xf0 ? 4 : p[0] >= 0xe0 ? 3 : p[0] >= 0xc0 ? 2 : 0;
    if (length == 0 || (size_t)length > n)
        return 0;

    juce::juce_wchar value = p[0] & (0x7f >> length);
    for (int i = 1; i < length; ++i)
    {
        if ((p[i] & 0xc0) != 0x80)
            return 0;
        value = (value << 6) | (p[i] & 0x3f);
    }

    const juce::juce_wchar smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < smallest[length] || value > 0x10ffff || (value >= 0xd800 && value <= 0xdfff))
        return 0;
    c = value;
    return length;
}

// The characters as text, each in its shortest UTF-8 form.
juce::String textOfCharacters(std::vector<juce::juce_wchar>& characters)
{
    characters.push_back(0);
    return juce::String(juce::CharPointer_UTF32(characters.data()));
}

// The text with every character in its shortest UTF-8 form. The framework lets through
// sequences longer than their character needs ("\xc0\xb2" for '2') and reads them as that
// character, but counts the character's own bytes when it writes the text: a name holding
// one would be written cut short, into a document that no longer reads. The characters stay
// what the framework reads; only their bytes change.
juce::String inShortestForm(const juce::String& text)
{
    if (text.getNumBytesAsUTF8() == std::strlen(text.toRawUTF8()))
        return text;

    std::vector<juce::juce_wchar> characters;
    for (auto p = text.getCharPointer(); !p.isEmpty();)
        characters.push_back(p.getAndAdvance());
    return textOfCharacters(characters);
}

// UTF-16 units as text, up to the first zero unit. The framework's reader takes each unit
// as a character of its own, which splits a character beyond the first 65536 (an emoji) into
// two surrogate halves: a high half followed by a low half is the one character they encode.
// A lone half stays the character of its value, as the reader and the UTF-8 path read it.
juce::String textOfUtf16Units(const juce::uint8* units, size_t count, bool bigEndian)
{
    const auto unitAt = [&](size_t i) -> juce::juce_wchar
    {
        const juce::juce_wchar first = units[2 * i], second = units[2 * i + 1];
        return bigEndian ? (first << 8) | second : (second << 8) | first;
    };

    std::vector<juce::juce_wchar> characters;
    for (size_t i = 0; i < count && unitAt(i) != 0; ++i)
    {
        juce::juce_wchar c = unitAt(i);
        if (c >= 0xd800 && c <= 0xdbff && i + 1 < count)
        {
            const juce::juce_wchar low = unitAt(i + 1);
            if (low >= 0xdc00 && low <= 0xdfff)
            {
                c = 0x10000 + ((c - 0xd800) << 10) + (low - 0xdc00);
                ++i;
            }
        }
        characters.push_back(c);
    }
    return textOfCharacters(characters);
}
} // namespace

juce::String textOfUtf8Bytes(const char* data, size_t size)
{
    if (data == nullptr || size == 0 || size > (size_t)std::numeric_limits<int>::max() - 8)
        return {};

    const auto* bytes = reinterpret_cast<const juce::uint8*>(data);
    size_t end = 0;
    while (end < size && bytes[end] != 0)
        ++end;

    if (juce::CharPointer_UTF8::isValidString(data, (int)end))
        return inShortestForm(juce::String::fromUTF8(data, (int)end));

    // Each byte that starts no proper sequence is taken as the Latin-1 character of its value.
    std::vector<juce::juce_wchar> characters;
    for (size_t i = 0; i < end;)
    {
        juce::juce_wchar c = bytes[i];
        const int length = bytes[i] < 0x80 ? 1 : utf8SequenceAt(bytes + i, end - i, c);
        characters.push_back(c);
        i += (size_t)juce::jmax(1, length);
    }
    return textOfCharacters(characters);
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

    // The reader decodes UTF-16 from the terminated bytes, so an odd last byte makes one
    // more unit with the zero behind it.
    if (juce::CharPointer_UTF16::isByteOrderMarkBigEndian(bytes))
        return textOfUtf16Units(bytes + 2, (size + 1) / 2 - 1, true);
    if (juce::CharPointer_UTF16::isByteOrderMarkLittleEndian(bytes))
        return textOfUtf16Units(bytes + 2, (size + 1) / 2 - 1, false);

    return inShortestForm(juce::String::createStringFromData(copy.get(), (int)size));
}

std::unique_ptr<juce::XmlElement> readPresetFile(const juce::File& file)
{
    juce::MemoryBlock bytes;
    if (!readPresetFileBytes(file, bytes))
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
