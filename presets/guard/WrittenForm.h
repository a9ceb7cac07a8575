#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

// What the framework's writer makes of the state tree, and what its reader then spends on that:
// a document's written form is read again whenever the host restores the state or the preset
// saved from it is loaded.

// The most a written form may hold: six bytes for each byte of its document (a quote becomes
// "&quot;"), and what the state carries.
inline constexpr int64_t writtenFormAllowance = 4096;
constexpr int64_t maxWrittenBytes(int64_t documentBytes)
{
    return 6 * (documentBytes < (int64_t(1) << 56) ? documentBytes : int64_t(1) << 56) + writtenFormAllowance;
}

// The preset file indents every line by the depth of its element: a chain of elements nested
// this deep writes that many more bytes of indentation, whatever the document's length, so the
// preset file may hold them beyond maxWrittenBytes (128 KiB at the deepest).
constexpr int64_t indentationOfNesting(int64_t depth)
{
    return 2 * depth * (depth - 1);
}

// The bytes of a character, and of an attribute's value, as the framework's writer writes them:
// "&amp;", "&quot;", "&gt;" and "&lt;", and as its number ("&#233;") any other character it does
// not write as it is.
int64_t writtenBytesOf(juce::juce_wchar c);
int64_t writtenBytesOf(const juce::String& value);

// An attribute's value as it is written and then read again, fed its characters in order. The
// writer spells out every quote, '<', '&' and non-ASCII character as a reference; the reader
// appends each reference, and each run of characters between them, to the value it holds, and
// every append copies all of it.
class WrittenValue
{
public:
    void add(juce::juce_wchar c);

    int64_t writtenBytes() const { return written; }
    int64_t appends() const { return pieces; }
    int64_t copiedBytes() const { return copied; }

private:
    int64_t held = 0; // the bytes the reader holds of the value so far
    bool inRun = false;
    int64_t written = 0;
    int64_t pieces = 0;
    int64_t copied = 0;
};

// The bytes of the host state (single line) and the preset file (indented, attributes wrapped)
// the writer makes of a tree, element by element in document order. Text is not part of a tree.
class WrittenLayout
{
public:
    WrittenLayout();

    struct Element
    {
        int indentation = 0;
        int64_t tagBytes = 0;
        int64_t attributeIndentation = 0; // where a wrapped attribute goes on
        int64_t lineLength = 0;           // the bytes of attributes since the last line break
    };

    Element open(int depth, int64_t tagBytes, int64_t tagCharacters);
    void attribute(Element& element, int64_t nameBytes, int64_t valueBytes);
    void close(const Element& element, bool hasChildElements);
    // Bytes the written form may hold beyond what the document gave it.
    void add(int64_t bytes);

    int64_t stateBytes() const { return state; }
    int64_t presetBytes() const { return preset; }

private:
    int64_t state = 0;
    int64_t preset = 0;
    void grow(int64_t stateBytes, int64_t presetBytes);
};
