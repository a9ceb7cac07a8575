// Any bytes as a preset file's text, read by the instrument's reader. Nothing crashes, leaks or
// reads out of bounds (the sanitizers); a text is read within the fuzzer's time limit, which the
// long inputs of the fuzz run (tests/fuzz/run-fuzzers.sh) turn into a test of time linear in its
// length. An accepted element keeps the reader's limits and holds no text, and its written forms
// are read again by the reader into the same element, which writes the same bytes again, and by
// the framework's own reader (which the instrument's writer's text never leads astray) into it too,
// where its names are ASCII.
// (That the state's own written forms are read again is the preset text fuzzer's check.)
#include "presets/DocumentReader.h"
#include "presets/DocumentText.h"
#include "tests/support/ElementNesting.h"

#include <juce_core/juce_core.h>

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace
{
void require(bool condition, const char* what, const juce::String& text)
{
    if (!condition)
    {
        std::fprintf(stderr, "reader invariant broken: %s, for:\n%s\n", what, text.toRawUTF8());
        std::abort();
    }
}

const char* const asciiNameCharacters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-:.";

bool withinElementLimits(const juce::XmlElement& element, int& elements)
{
    if (element.isTextElement() || element.getNumAttributes() > maxAttributesPerElement ||
        ++elements > maxDocumentElements)
        return false;
    for (auto* child : element.getChildIterator())
        if (!withinElementLimits(*child, elements))
            return false;
    return true;
}
// The framework's reader takes a name's letters past U+009F by the C library's locale, which
// knows none of them: it reads only ASCII names as XML does.
bool namesAreAscii(const juce::XmlElement& element)
{
    if (!element.getTagName().containsOnly(asciiNameCharacters))
        return false;
    for (int i = 0; i < element.getNumAttributes(); ++i)
        if (!element.getAttributeName(i).containsOnly(asciiNameCharacters))
            return false;
    for (auto* child : element.getChildIterator())
        if (!namesAreAscii(*child))
            return false;
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto text = textOfPresetFileBytes(data, size);
    const auto reading = readDocument(text);
    require((reading.element != nullptr) == (reading.verdict == DocumentVerdict::read), "element or refusal",
            text);
    if (reading.element == nullptr)
        return 0;

    auto& element = *reading.element;
    int elements = 0;
    require(elementNesting(element) <= maxDocumentNesting, "nesting within the limit", text);
    require(withinElementLimits(element, elements), "elements and attributes within the limits and no text",
            text);

    const auto preset = element.toString(juce::XmlElement::TextFormat());
    const auto singleLine = element.toString(juce::XmlElement::TextFormat().singleLine());
    const auto longest = longestPresetFileBytes(element);
    require((int64_t)preset.getNumBytesAsUTF8() <= longest &&
                longest <= maxPresetFormBytes((int64_t)text.getNumBytesAsUTF8(),
                                              (int64_t)singleLine.getNumBytesAsUTF8()) &&
                longest <= (int64_t)maxDocumentTextBytes,
            "written form within its bound", text);

    for (const auto& written : {preset, singleLine})
    {
        const auto again = parseDocumentText(written);
        require(again != nullptr, "a written form is read again", text);
        require(again->isEquivalentTo(&element, false), "a written form reads as the element", text);
        require(again->toString(juce::XmlElement::TextFormat()) == preset, "and writes the same again", text);

        if (!namesAreAscii(element))
            continue;
        const auto framework = juce::parseXML(written);
        require(framework != nullptr && framework->isEquivalentTo(&element, false),
                "the framework reads the written form as the element", text);
    }
    return 0;
}
