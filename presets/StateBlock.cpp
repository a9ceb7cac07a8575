/*
 * Writes and reads the host state block. The writer emits the header with a zero length, then
 * patches in the real length byte by byte, lowest first, once the stream is finished.
 */
#include "presets/StateBlock.h"

#include "presets/DocumentText.h"

void writeStateBlock(const juce::XmlElement& document, juce::MemoryBlock& block)
{
    {
        juce::MemoryOutputStream out(block, false);
        out.writeInt((int)stateBlockMagic);
        out.writeInt(0);
        document.writeTo(out, juce::XmlElement::TextFormat().singleLine());
        out.writeByte(0);
    }

    // Excludes the 8 header bytes and the closing zero byte: a 100-byte block gives a length of
    // 91.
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

    text = textOfUtf8Bytes(bytes + 8, (size_t)juce::jmin(length, sizeInBytes - 8));
    return true;
}
