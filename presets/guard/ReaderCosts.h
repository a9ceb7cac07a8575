#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <utility>

// What the framework's XML reader spends on its searches and on the texts it builds, in the
// units of DocumentWork.h.

// The bytes the reader adds to a text for the character of a numbered reference.
int64_t bytesOfCharacter(uint32_t code);

// Where the reader searches a text for a terminator, where the last one stands, so that a
// search that must fail fails at once: the reader searches again and again from the same
// place in some texts, the guard should not.
class Terminators
{
public:
    explicit Terminators(const juce::String& text);

    // The reader's indexOf for one of "-->", "?>", ">" and ";" from p.
    int find(juce::String::CharPointerType p, const char* needle) const;

    // What a search from p that finds nothing costs the reader, in searched bytes: it decodes
    // every character to the end and compares it, and what follows it, with the needle.
    int64_t failedSearchBytes(juce::String::CharPointerType p, const char* needle) const;

private:
    const char* end = nullptr;
    std::pair<const char*, const char*> lastOf[4] = {
        {"-->", nullptr}, {"?>", nullptr}, {">", nullptr}, {";", nullptr}};
};

// The reader gathers a block of character data in a memory stream a character at a time. The
// stream grows when it is full, by half its size but a megabyte at most, and copies what it
// holds each time: however the text is broken up, its growth is the same.
class TextGrowth
{
public:
    // The bytes copied to make room for these, appended one after another.
    int64_t append(int64_t bytes);

private:
    int64_t size = 0;
    int64_t capacity = 256;
};
