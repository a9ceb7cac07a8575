#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

// The host state block: the magic "VC2!", the text length, the state document as
// single-line UTF-8 text and a zero byte.
inline constexpr uint32_t stateBlockMagic = 0x21324356;

// Overwrites the block from its start; its size becomes the number of bytes written.
void writeStateBlock(const juce::XmlElement& document, juce::MemoryBlock& block);

// The document text of a host state block. False, and the text untouched, for a block of
// 8 bytes or less, another magic or a length of 0 or less. A length beyond the data reads
// the bytes that are there; the zero byte and anything a host appended are ignored.
bool readStateBlockText(const void* data, int sizeInBytes, juce::String& text);
