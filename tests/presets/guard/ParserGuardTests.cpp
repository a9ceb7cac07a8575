#include "presets/DocumentText.h"
#include "presets/PresetTestSupport.h"
#include "presets/StateBlock.h"
#include "presets/guard/ParserGuard.h"
#include "presets/guard/ReaderFaultName.h"
#include "support/ElementNesting.h"

#include <gtest/gtest.h>

namespace
{
juce::String nested(int depth, const char* open = "<a>", const char* close = "</a>")
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += open;
    for (int i = 0; i < depth; ++i)
        text += close;
    return juce::String(text);
}

juce::String flatDocument(int children)
{
    std::string text = "<PARAMS>";
    for (int i = 0; i < children; ++i)
        text += "<NOTE n=\"" + std::to_string(i) + "\"/>";
    return juce::String(text + "</PARAMS>");
}

// A type declaration of `count` entities that nothing refers to: an entity declared after
// them has its references read from the reader's character index 3 x count + 2 on.
std::string fillerEntities(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "<!ENTITY f" + std::to_string(i) + " \"x\"> ";
    return text;
}
} // namespace

TEST(ParserGuard, DeepNestingIsRefusedWithoutTouchingTheReader)
{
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

TEST(ParserGuard, NestingIsCountedAsTheReaderNestsElements)
{
    const std::pair<const char*, int> cases[] = {
        {"<a><b/><c><d x=\"1\" y='2'/></c></a>", 3},
        {"<?xml version=\"1.0\"?>\r\n<a>text &amp; &lt; &#65; &#x41;<b></b></a>", 2},
        {"<a><!-- <b><c><d> --><![CDATA[<e><f>]]><?pi <g>?></a>", 1},
        {"<a x=\"<b><c>\" y='/>'><d/></a>", 2},
        {"<a></a><b></b><c></c>", 1},         // the reader stops after the root
        {"<a>&<b><c/>;</a>", 3},              // an unknown reference read again as elements
        {"<a x=\"&#x;\"/>", 1},               // "&#x;" is read as a character
        {"<a>&unknown;</a>", 1},              // and an unknown name as text
        {"<a <!-- c -->/>", 1},               // a comment where attributes stand is skipped
        {"< a/>", 1},                         // as is white space before the name
        {"<!DOCTYPE a [<b><c><d>]><a/>", 1},  // markup in the type declaration is no element
        {"<a AMP=\"&AMP;&Lt;\"><b/></a>", 2}, // standard names in any case
        {"<a\xc2\x90 x=\"1\"><b/></a>", 1},   // a name ends at U+0090, and the tag with it
    };
    for (const auto& [text, depth] : cases)
    {
        const auto text16 = juce::String::fromUTF8(text);
        const auto path = followXmlReader(text16);
        EXPECT_EQ(path.fault, ReaderFault::none) << text;
        EXPECT_EQ(path.deepestNesting, depth) << text;
        if (const auto parsed = juce::parseXML(text16))
        {
            EXPECT_EQ(elementNesting(*parsed), depth) << text;
        }
    }
}

TEST(ParserGuard, NestingHiddenInAttributeValuesOrReferencesIsNotMissed)
{
    // The reader takes quoted "/>" and "</" as text; a count that did not would fall short.
    std::string text;
    for (int i = 0; i < 5000; ++i)
        text += "<a x=\"/></a>\">";
    EXPECT_EQ(followXmlReader(juce::String(text)).fault, ReaderFault::tooDeep);

    // Elements read again from an unknown reference nest inside the element that holds it.
    const auto inReference = "<r>&" + nested(maxDocumentNesting, "<a>", "") + ";</r>";
    EXPECT_EQ(followXmlReader(inReference).fault, ReaderFault::tooDeep);
}

// Documents the framework's reader turns into an element without harm: they are read.
TEST(ParserGuard, MarkupTheReaderSkipsOrTakesAsTextIsRead)
{
    const char* read[] = {
        "<!-- a ?> b --><PARAMS/>",
        "<PARAMS><!-- a ?> b --></PARAMS>",
        "<X><![CDATA[a ?> b]]></X>",
        "<!-- <!ENTITY a \"&a;\"> --><PARAMS/>",
        "<PARAMS><!-- <!ENTITY x \"&x;\"> --><PARAM id=\"env_a\" value=\"5\"/></PARAMS>",
        "<PARAMS><![CDATA[<!ENTITY a \"&a;\">]]></PARAMS>",
        "<PARAMS><!-- 1 < 2 && x ?> y &#x --><![CDATA[ <a> & ?> b &#x ]]><PARAM id=\"env_a\" "
        "value=\"5\"/></PARAMS>",
        "<?xml version=\"1.0\"?><?app x?>\n<PARAMS/><?after?>text after the root",
        "<?app a > b?><PARAMS/>",
        "<PARAMS note=\"?>x &lt;?pi?&gt;x\"/>",
        "<PARAMS>a ?> b</PARAMS>",
        "<PARAMS><?pi?><PARAM id=\"env_a\" value=\"5\"/><?pi?> <!-- c --> </PARAMS>",
        "<PARAMS><!-- c -->text</PARAMS>",
        "<!DOCTYPE PARAMS [<!ENTITY v \"7\">]><PARAMS><PARAM id=\"env_a\" value=\"&v;\"/>&v;</PARAMS>",
        "<PARAMS>&<PARAM id=\"env_a\" value=\"5\"/>;</PARAMS>",
        "<PARAMS><PARAM id=\"env_a\" value=\"&#x41;&#65;&#x123456789\"/></PARAMS>",
    };
    for (const char* text : read)
    {
        const auto path = followXmlReader(text);
        EXPECT_EQ(path.fault, ReaderFault::none) << text << ": " << faultName(path.fault);
        const auto direct = juce::parseXML(juce::String(text));
        ASSERT_NE(direct, nullptr) << text;
        const auto document = parseDocumentText(text);
        ASSERT_NE(document, nullptr) << text;
        EXPECT_TRUE(document->isEquivalentTo(direct.get(), false)) << text;
        EXPECT_EQ(path.deepestNesting, elementNesting(*direct)) << text;
    }

    // Declared entities reach the values as the framework expands them.
    const std::pair<const char*, const char*> declared[] = {
        {"<!DOCTYPE PARAMS [<!ENTITY v \"7\">]><PARAMS v=\"&v;\"/>", "7"},
        {"<!DOCTYPE PARAMS [<!ENTITY v \"x&amp;y\">]><PARAMS v=\"&v;\"/>", "x&y"},
        {"<!DOCTYPE PARAMS [<!ENTITY % p \"<!ENTITY v 'z'>\"> %p;]><PARAMS v=\"&v;\"/>", "z"},
        {"<!DOCTYPE PARAMS SYSTEM \"elsewhere.dtd\"><PARAMS v=\"&v;\"/>", "v"},
    };
    for (const auto& [text, value] : declared)
    {
        const auto document = parseDocumentText(text);
        ASSERT_NE(document, nullptr) << text;
        EXPECT_EQ(document->getStringAttribute("v"), value) << text;
    }
}

// Documents the reader refuses by itself need no guard; the guard lets the reader say so.
TEST(ParserGuard, DocumentsTheReaderRefusesSafelyAreLeftToIt)
{
    const char* refusedByTheReader[] = {
        "<!doctype r [<!entity a \"&ba;\">]><r x=\"&a;\"/>", // no type declaration in lower case
        "<r>&<a><b>&#x</r>",                                 // no ';': the name never ends
        "<?xml version=\"1.0\"?>text<PARAMS/>",              // text before the root
        "<r><!-- unterminated &#x",
        "<r><![CDATA[ unterminated &#x",
        "<r><?pi unterminated ?",
    };
    for (const char* text : refusedByTheReader)
    {
        EXPECT_TRUE(isSafeForXmlReader(text)) << text;
        EXPECT_EQ(juce::parseXML(juce::String(text)), nullptr) << text;
        EXPECT_EQ(parseDocumentText(text), nullptr) << text;
    }
}

TEST(ParserGuard, TextsThatMakeTheReaderMisbehaveAreRefused)
{
    const std::pair<std::string, ReaderFault> refused[] = {
        // An entity that names itself, directly or through another, in content or in a value.
        {R"(<!DOCTYPE r [<!ENTITY a "&ba;">]><r>&a;</r>)", ReaderFault::endlessEntity},
        {R"(<!DOCTYPE r [<!entity a "&ba;">]><r x="&a;"/>)", ReaderFault::endlessEntity},
        {R"(<!DOCTYPE r [<!ENTITY a "&xb;"> <!ENTITY b "&xxxxa;">]><r>&a;</r>)", ReaderFault::endlessEntity},
        // A value whose reference name ends before its '&': found again and again.
        {R"(<!DOCTYPE r [<!ENTITY a "xx;&">]><r>&a;</r>)", ReaderFault::endlessEntity},
        {R"(<!DOCTYPE r [<!ENTITY a "xx;b&yy">]><r a="&a;"/>)", ReaderFault::endlessEntity},
        // Text after an instruction inside an element, also behind white space and comments, and
        // inside elements that a reference brings.
        {"<r><?pi?>x</r>", ReaderFault::endlessInstruction},
        {"<r>\r\n  <?pi ?>  x</r>", ReaderFault::endlessInstruction},
        {"<r><a/><!-- c --><?a?> <?b?>x</r>", ReaderFault::endlessInstruction},
        {"<r>&<a><?p?>x;</r>", ReaderFault::endlessInstruction},
        {R"(<!DOCTYPE r [<!ENTITY e "<a><?p?>x</a>">]><r>&e;</r>)", ReaderFault::endlessInstruction},
        // A hexadecimal reference cut off by the end of the text, or of a reference's name that
        // the reader reads again as elements.
        {"<r x=\"&#x", ReaderFault::readsPastEnd},
        {"<r>&#x41", ReaderFault::readsPastEnd},
        {"<r>&#X12345678", ReaderFault::readsPastEnd},
        {"<r>&<a>&#x41;</r>", ReaderFault::readsPastEnd},
        {"<r>&<a x='&#x;</r>", ReaderFault::readsPastEnd},
    };
    for (const auto& [text, fault] : refused)
    {
        EXPECT_EQ(followXmlReader(text).fault, fault)
            << text << ": " << faultName(followXmlReader(text).fault);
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

TEST(ParserGuard, EntitiesThatGrowWithoutBoundOrNestTooDeepAreRefused)
{
    // Each entity brings two of the next as elements: the reader's work doubles with every one.
    // The fillers put the values' ';' out of reach of the reader's replacement loop.
    std::string doubling = "<!DOCTYPE r [" + fillerEntities(40);
    for (int i = 0; i < 40; ++i)
        doubling += "<!ENTITY e" + std::to_string(i) + " \"<a>&e" + std::to_string(i + 1) + ";&e" +
                    std::to_string(i + 1) + ";</a>\"> ";
    doubling += "<!ENTITY e40 \"<a/>\">]><r>&e0;</r>";
    EXPECT_EQ(followXmlReader(juce::String(doubling)).fault, ReaderFault::endlessEntity);

    // A chain of entities, each the reference to the next, as long as the bound allows and one longer.
    const auto chain = [](int length)
    {
        std::string text = "<!DOCTYPE r [";
        for (int i = 0; i < length; ++i)
        {
            // Entity i stands at token 3 i + 1; the reader reads its reference from 3 i + 2.
            text += "<!ENTITY c" + std::to_string(i) + " \"&" + std::string((size_t)(3 * i + 1), 'p') + "c" +
                    std::to_string(i + 1) + ";\"> ";
        }
        return juce::String(text + "<!ENTITY c" + std::to_string(length) + " \"end\">]><r>&c0;</r>");
    };
    // chain(n) has the reader expand n + 1 entities inside one another.
    EXPECT_EQ(followXmlReader(chain(maxDocumentNesting - 1)).fault, ReaderFault::none);
    const auto read = parseDocumentText(chain(maxDocumentNesting - 1));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->getAllSubText(), "end");
    EXPECT_EQ(followXmlReader(chain(maxDocumentNesting)).fault, ReaderFault::tooDeep);
}

TEST(ParserGuard, HostStateAndPresetFilesWithSuchCommentsAreApplied)
{
    const std::string text = R"(<?xml version="1.0" encoding="UTF-8"?> <!-- saved ?> by a host -->)"
                             R"(<PARAMS ui_scale="150"><![CDATA[<!ENTITY x "?>y">]]>)"
                             R"(<!-- <!ENTITY y "&y;"> --><PARAM id="vcf_freq" value="12.0"/></PARAMS>)";
    juce::MemoryOutputStream block;
    block.writeInt((int)stateBlockMagic);
    block.writeInt((int)text.size());
    block.write(text.data(), text.size());
    block.writeByte(0);

    TK88Processor processor;
    processor.setStateInformation(block.getData(), (int)block.getDataSize());
    EXPECT_EQ(plainValue(processor, "vcf_freq"), 12.0f);
    EXPECT_EQ(processor.uiScalePercent, 150);

    const auto file = writeText(freshFolder("commented").getChildFile("Commented.tk88preset"), text);
    const auto preset = readPresetFile(file);
    ASSERT_NE(preset, nullptr);
    EXPECT_EQ(preset->getChildByAttribute("id", "vcf_freq")->getStringAttribute("value"), "12.0");
}
