// Any bytes as a preset file's text, read by the instrument's reader. Nothing crashes, leaks or
// reads out of bounds (the sanitizers); a text is read within the fuzzer's time limit, which the
// long inputs of the fuzz run (tests/fuzz/run-fuzzers.sh) turn into a test of time linear in its
// length. An accepted element keeps the reader's limits and holds no text, and its written forms
// are read again by the reader into the same element, which writes the same bytes again, and by
// the framework's own reader (which the instrument's writer's text never leads astray) into it too.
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

bool withinElementLimits(const juce::XmlElement& element)
{
    if (element.isTextElement() || element.getNumAttributes() > maxAttributesPerElement)
        return false;
    for (auto* child : element.getChildIterator())
        if (!withinElementLimits(*child))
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

    const auto& element = *reading.element;
    require(elementNesting(element) <= maxDocumentNesting, "nesting within the limit", text);
    require(withinElementLimits(element), "attributes within the limit and no text", text);

    const auto preset = element.toString(juce::XmlElement::TextFormat());
    const auto singleLine = element.toString(juce::XmlElement::TextFormat().singleLine());
    require(
        (int64_t)preset.getNumBytesAsUTF8() <=
            maxPresetFormBytes((int64_t)text.getNumBytesAsUTF8(), (int64_t)singleLine.getNumBytesAsUTF8()),
        "written form within its bound", text);

    for (const auto& written : {preset, singleLine})
    {
        const auto again = parseDocumentText(written);
        require(again != nullptr, "a written form is read again", text);
        require(again->isEquivalentTo(&element, false), "a written form reads as the element", text);
        require(again->toString(juce::XmlElement::TextFormat()) == preset, "and writes the same again", text);

        const auto framework = juce::parseXML(written);
        require(framework != nullptr && framework->isEquivalentTo(&element, false),
                "the framework reads the written form as the element", text);
    }
    return 0;
}
