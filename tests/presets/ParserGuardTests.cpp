/*
 * Tests the check made before text reaches the framework's XML reader. simpleMarkupNestingDepth
 * measures element depth by following the reader's markup rules, and isSafeForXmlReader refuses
 * texts that are too deep or that the reader mishandles. parseDocumentText gives null for refused
 * text instead of parsing it.
 */
#include "presets/DocumentText.h"
#include "presets/ParserGuard.h"
#include "presets/PresetTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Builds depth opening tags followed by as many closing tags; an empty close leaves every element
// unclosed.
juce::String nested(int depth, const char* open = "<a>", const char* close = "</a>")
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += open;
    for (int i = 0; i < depth; ++i)
        text += close;
    return juce::String(text);
}

// One root holding many sibling children, so its nesting stays at two however many children it
// has.
juce::String flatDocument(int children)
{
    std::string text = "<PARAMS>";
    for (int i = 0; i < children; ++i)
        text += "<NOTE n=\"" + std::to_string(i) + "\"/>";
    return juce::String(text + "</PARAMS>");
}
} // namespace

TEST(ParserGuard, DeepNestingIsRefusedWithoutTouchingTheReader)
{
    // maxDocumentNesting is itself the deepest depth accepted, and one level more is refused.
    EXPECT_TRUE(isSafeForXmlReader(nested(maxDocumentNesting)));
    EXPECT_NE(parseDocumentText(nested(maxDocumentNesting)), nullptr);

    EXPECT_FALSE(isSafeForXmlReader(nested(maxDocumentNesting + 1)));
    // Deep enough to overflow the stack of the framework's recursive reader.
    EXPECT_EQ(parseDocumentText(nested(200000)), nullptr);
    EXPECT_EQ(parseDocumentText(nested(200000, "<a x='1'>", "")), nullptr);
}

TEST(ParserGuard, LargeFlatDocumentsAreRead)
{
    const auto document = parseDocumentText(flatDocument(20000));
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->getNumChildElements(), 20000);
}

TEST(ParserGuard, NestingCountFollowsTheReadersMarkup)
{
    // Each pair holds a text and its expected depth, with -1 for texts the count refuses.
    // Comments, CDATA, processing instructions and markup inside quoted attribute values add no
    // depth, top-level siblings count as one level, and unclosed elements still count.
    const std::pair<const char*, int> cases[] = {
        {"<a><b/><c><d x=\"1\" y='2'/></c></a>", 2},
        {"<?xml version=\"1.0\"?>\r\n<a>text &amp; &lt; &#65; &#x41;<b></b></a>", 2},
        {"<a><!-- <b><c><d> --><![CDATA[<e><f>]]><?pi <g>?></a>", 1},
        {"<a x=\"<b><c>\" y='/>'><d/></a>", 1},
        {"<a></a><b></b><c></c>", 1},
        {"<a><b>", 2},
        {"<a x=\"unterminated", 0},
        {"<a x=\"&#x;\">", -1},
        {"<a>&unknown;</a>", -1},
        {"<a x=1>", -1},
        {"<a <!-- c -->>", -1},
        {"< a>", -1},
        {"<!DOCTYPE a><a/>", -1},
        {"<a\xc2\x90 x=\"1\">", -1},
    };
    for (const auto& [text, depth] : cases)
        EXPECT_EQ(simpleMarkupNestingDepth(juce::String::fromUTF8(text)), depth) << text;
}

TEST(ParserGuard, NestingHiddenInAttributeValuesOrReferencesIsNotMissed)
{
    // The reader takes quoted "/>" and "</" as text; a count that did not would fall short.
    std::string text;
    // Each piece opens an element whose quoted value only looks like a close, so the depth rises
    // by one per piece, reaching 5000.
    for (int i = 0; i < 5000; ++i)
        text += "<a x=\"/></a>\">";
    EXPECT_EQ(simpleMarkupNestingDepth(juce::String(text)), 5000);
    EXPECT_FALSE(isSafeForXmlReader(juce::String(text)));
}

TEST(ParserGuard, TextsThatMakeTheReaderMisbehaveAreRefused)
{
    const char* refused[] = {
        // An entity that names itself: the reader expands it without end.
        R"(<!DOCTYPE r [<!ENTITY a "&ba;">]><r>&a;</r>)",
        R"(<!doctype r [<!entity a "x">]><r x="&a;"/>)",
        // A reference spelt with markup is parsed again as elements.
        "<r>&<a><b>&#x</r>",
        // A hexadecimal reference cut off by the end of the text.
        "<r x=\"&#x",
        "<r>&#x41",
        "<r>&#X12345678",
    };
    // Every refused text must fail the guard and also give no document from parseDocumentText.
    for (const char* text : refused)
    {
        EXPECT_FALSE(isSafeForXmlReader(text)) << text;
        EXPECT_EQ(parseDocumentText(text), nullptr) << text;
    }

    const char* accepted[] = {
        R"(<!DOCTYPE r><r a="1"/>)",
        "<r>&#x41;&#65;&amp;</r>",
        "<r>&#x123456789",
        "<r a=\"x &amp; y\"/>",
        "<?xml version=\"1.0\"?>\r\n<!-- c --><?pi?> <r><?pi?><a/><?pi?></r>",
    };
    for (const char* text : accepted)
        EXPECT_TRUE(isSafeForXmlReader(text)) << text;
}
