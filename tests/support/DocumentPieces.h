#pragma once

#include "presets/StateBlock.h"

#include <juce_core/juce_core.h>

#include <string>

// Pieces of long documents, for the tests and benches of reading them.
inline std::string repeated(const std::string& piece, int times)
{
    std::string text;
    text.reserve(piece.size() * (size_t)times);
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// prefix 0 suffix prefix 1 suffix ...: `count` distinct names.
inline std::string numbered(const std::string& prefix, const std::string& suffix, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += prefix + std::to_string(i) + suffix;
    return text;
}

// The document `head` + `tail`, filled up to `size` bytes with a comment between them.
inline std::string filledWithComment(const std::string& head, const std::string& tail, size_t size)
{
    const size_t used = head.size() + tail.size() + 7;
    return head + (used < size ? "<!--" + std::string(size - used, 'c') + "-->" : "") + tail;
}

// A type declaration of one entity "e", whose text is `elements` empty elements.
inline std::string entityOfEmptyElements(int elements)
{
    return "<!DOCTYPE PARAMS [<!ENTITY e \"" + repeated("<a/>", elements) + "\">]>";
}

// A state as a host keeps it, around any document text.
inline juce::MemoryBlock stateBlockOf(const std::string& text)
{
    juce::MemoryOutputStream block;
    block.writeInt((int)stateBlockMagic);
    block.writeInt((int)text.size());
    block.write(text.data(), text.size());
    block.writeByte(0);
    return block.getMemoryBlock();
}
