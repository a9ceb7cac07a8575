#include "presets/guard/WrittenForm.h"

#include "presets/StateTree.h"
#include "presets/guard/ParserGuard.h"
#include "presets/guard/ReadingWork.h"

#include <cstring>

namespace
{
// The characters the framework's writer (7.0.5, XmlOutputFunctions) writes as they are.
bool writtenAsItIs(juce::juce_wchar c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           (c > 0 && c < 128 && std::strchr(" .,;:-()_+=?!$#@[]/|*%~{}'\\", (int)c) != nullptr);
}

int64_t decimalDigitsOf(uint32_t n)
{
    int64_t digits = 1;
    for (; n >= 10; n /= 10)
        ++digits;
    return digits;
}
} // namespace

int64_t writtenBytesOf(const juce::String& value)
{
    int64_t bytes = 0;
    for (auto p = value.getCharPointer(); !p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        if (writtenAsItIs(c))
            bytes += 1;
        else if (c == '&')
            bytes += 5;
        else if (c == '"')
            bytes += 6;
        else if (c == '<' || c == '>')
            bytes += 4;
        else
            bytes += 3 + decimalDigitsOf((uint32_t)c);
    }
    return bytes;
}

namespace
{
// What applying the document writes anew, short, whatever the document held there: the
// scale and the masks, and every child's value.
int64_t rewrittenBytesOf(const juce::ValueTree& tree)
{
    int64_t bytes = 0;
    for (const char* name : {"ui_scale", "latchpk"})
        if (tree.hasProperty(name))
            bytes += writtenBytesOf(tree[name].toString());
    for (const auto& child : tree)
        if (child.hasProperty("value"))
            bytes += writtenBytesOf(child["value"].toString());
    return bytes;
}
} // namespace

bool readsBackWhenWritten(const juce::XmlElement& document)
{
    const auto tree = stateTreeOfDocument(document);
    if (!tree.isValid())
        return true;

    const auto written = tree.toXmlString(juce::XmlElement::TextFormat().singleLine().withoutHeader());
    const auto path = followXmlReader(written);
    // The apply adds a little of its own (the scale, the masks, the parameters the document
    // leaves out): half the budget of what is sure to stay is kept for it.
    const auto stays = (int64_t)written.getNumBytesAsUTF8() - rewrittenBytesOf(tree);
    return path.fault == ReaderFault::none && path.work <= readingWorkBudget(stays) / 2;
}
