#include "presets/StateBlock.h"

#include <cstring>

void writeStateBlock(const juce::XmlElement& document, juce::MemoryBlock& block)
{
    {
        juce::MemoryOutputStream out(block, false);
        out.writeInt((int)stateBlockMagic);
        out.writeInt(0);
        document.writeTo(out, juce::XmlElement::TextFormat().singleLine());
        out.writeByte(0);
    }

    const auto length = (uint32_t)(block.getSize() - 9);
    auto* bytes = static_cast<uint8_t*>(block.getData());
    for (int i = 0; i < 4; ++i)
        bytes[4 + i] = (uint8_t)(length >> (8 * i));
}

bool readStateBlockText(const void* data, int sizeInBytes, juce::String& text)
{
    if (data == nullptr || sizeInBytes <= 8)
        return false;

    const auto* bytes = static_cast<const char*>(data);
    if (juce::ByteOrder::littleEndianInt(bytes) != stateBlockMagic)
        return false;

    const auto length = (int32_t)juce::ByteOrder::littleEndianInt(bytes + 4);
    if (length <= 0)
        return false;

    // The framework's UTF-8 reader looks past the last byte of a character cut off at the
    // end, so the text is read from a copy with zero bytes behind it.
    const int count = juce::jmin(length, sizeInBytes - 8);
    juce::HeapBlock<char> copy((size_t)count + 4, true);
    std::memcpy(copy.get(), bytes + 8, (size_t)count);
    text = juce::String::fromUTF8(copy.get(), count);
    return true;
}
