#pragma once

#include <juce_core/juce_core.h>

// The framework's VST3 wrapper appends a trailer to the instrument's state block: a zero field,
// its private data (the host's bypass, a value tree in the tree's binary form), the private
// data's size and a closing text. A host hands such a block back whole, whatever it holds.

constexpr char trailerText[] = "JUCEPrivateData";
constexpr size_t trailerTextSize = sizeof(trailerText) - 1;
// The zero field, the size field and the closing text.
constexpr size_t trailerFieldsSize = 2 * sizeof(juce::int64) + trailerTextSize;

// A value tree's binary form, written field by field as the tree writes it, so that a tree can
// claim counts of properties or children far beyond what it holds (or what memory could hold).
struct TreeBytes
{
    // A tree's type and the count of properties that follow it.
    TreeBytes& tree(const char* type, int properties)
    {
        out.writeString(type);
        out.writeCompressedInt(properties);
        return *this;
    }

    // A property's value is its size and a marker of its type (then its bytes, if any).
    TreeBytes& property(const char* name, bool value)
    {
        out.writeString(name);
        out.writeCompressedInt(1);
        out.writeByte(value ? 2 : 3);
        return *this;
    }

    TreeBytes& property(const char* name, int value)
    {
        out.writeString(name);
        out.writeCompressedInt(1 + (int)sizeof(int));
        out.writeByte(1);
        out.writeInt(value);
        return *this;
    }

    // The count of child trees, which follow it.
    TreeBytes& children(int count)
    {
        out.writeCompressedInt(count);
        return *this;
    }

    juce::MemoryBlock bytes() const { return out.getMemoryBlock(); }

    juce::MemoryOutputStream out;
};

// The private data as the wrapper writes it: a tree of the trailer's type holding "Bypass".
inline juce::MemoryBlock wrapperPrivateData(bool bypassed)
{
    return TreeBytes().tree(trailerText, 1).property("Bypass", bypassed).children(0).bytes();
}

// The wrapper's tree claiming `count` properties, the bypass the only one present.
inline juce::MemoryBlock privateDataClaimingProperties(int count)
{
    return TreeBytes().tree(trailerText, count).property("Bypass", true).bytes();
}

// The wrapper's tree claiming `count` children, one present.
inline juce::MemoryBlock privateDataClaimingChildren(int count)
{
    return TreeBytes().tree(trailerText, 0).children(count).tree("a", 0).children(0).bytes();
}

// The wrapper's tree over a chain of `depth` trees, each the only child of the one above it.
inline juce::MemoryBlock privateDataNested(int depth)
{
    TreeBytes bytes;
    bytes.tree(trailerText, 0).children(1);
    for (int level = 1; level < depth; ++level)
        bytes.tree("a", 0).children(1);
    return bytes.tree("a", 0).children(0).bytes();
}

// The instrument's block, then a trailer around `privateData` whose size field reads sizeField.
inline juce::MemoryBlock withTrailer(const juce::MemoryBlock& instrumentState,
                                     const juce::MemoryBlock& privateData, juce::uint64 sizeField)
{
    juce::MemoryOutputStream block;
    block.write(instrumentState.getData(), instrumentState.getSize());
    block.writeInt64(0);
    block.write(privateData.getData(), privateData.getSize());
    block.writeInt64((juce::int64)sizeField);
    block.write(trailerText, trailerTextSize);
    return block.getMemoryBlock();
}

// The same, its size field telling the private data's size.
inline juce::MemoryBlock withTrailer(const juce::MemoryBlock& instrumentState,
                                     const juce::MemoryBlock& privateData)
{
    return withTrailer(instrumentState, privateData, privateData.getSize());
}

// A state block the wrapper wrote, cut where its trailer starts; all parts are empty if the
// block has no whole trailer.
struct WrittenState
{
    explicit WrittenState(const juce::MemoryBlock& block)
    {
        const auto* bytes = static_cast<const char*>(block.getData());
        if (block.getSize() < trailerFieldsSize ||
            std::memcmp(bytes + block.getSize() - trailerTextSize, trailerText, trailerTextSize) != 0)
            return;
        const auto sizeFieldAt = block.getSize() - trailerTextSize - sizeof(juce::int64);
        const auto privateSize = (size_t)juce::ByteOrder::littleEndianInt64(bytes + sizeFieldAt);
        if (privateSize > block.getSize() - trailerFieldsSize)
            return;
        const auto trailerSize = privateSize + trailerFieldsSize;
        instrument = juce::MemoryBlock(bytes, block.getSize() - trailerSize);
        trailer = juce::MemoryBlock(bytes + instrument.getSize(), trailerSize);
        privateData = juce::MemoryBlock(bytes + sizeFieldAt - privateSize, privateSize);
    }

    juce::MemoryBlock instrument;
    juce::MemoryBlock trailer;
    juce::MemoryBlock privateData;
};
