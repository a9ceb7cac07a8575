#include "presets/DocumentText.h"
#include "presets/PresetTestSupport.h"
#include "presets/StateBlock.h"
#include "presets/guard/DocumentWork.h"
#include "presets/guard/ParserGuard.h"
#include "presets/guard/ReaderFaultName.h"
#include "presets/guard/WrittenForm.h"
#include "tests/support/DocumentPieces.h"
#include "tests/support/SlowDocuments.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
std::string flatState(int children)
{
    return "<PARAMS>" + numbered("<PARAM id=\"vcf_freq\" value=\"", ".0\"/>", children) + "</PARAMS>";
}

} // namespace

TEST(ReadingWork, DocumentsThatWouldTakeTheReaderQuadraticTimeAreRefused)
{
    for (const auto& [name, text, fault] : slowDocuments(100000))
    {
        SCOPED_TRACE(name);
        const auto document = juce::String::fromUTF8(text.data(), (int)text.size());
        const auto path = followXmlReader(document);
        EXPECT_STREQ(faultName(path.fault), faultName(fault));
        EXPECT_GT(path.work, path.budget);
        EXPECT_EQ(parseDocumentText(document), nullptr);
    }
}

// Texts with a few bare '&' or references cost the reader little more than one pass: they are
// given to it, and come out as it makes them.
TEST(ReadingWork, DocumentsWithAFewAmpersandsAreReadAsTheReaderReadsThem)
{
    const std::string filler(100000, 'x');
    const std::string param = "<PARAM id=\"vcf_freq\" value=\"12.0\"/>";
    const std::pair<const char*, std::string> documents[] = {
        {"a name up to the next ';'", "<PARAMS>Tom & Jerry; " + param + "</PARAMS>"},
        {"a bare '&' in a value", "<PARAMS note=\"a & b\">" + param + "</PARAMS>"},
        {"standard and numbered references",
         "<PARAMS v=\"&amp;&lt;&#65;&#x42;\">&quot;&apos;&gt;" + param + "</PARAMS>"},
        {"a few '&' before a long text and its ';'",
         "<PARAMS>" + std::string(8, '&') + filler + ";" + param + "</PARAMS>"},
        {"a few '&' without ';' in a long text",
         "<PARAMS>" + filler + "& & &" + filler + param + "</PARAMS>"},
        {"a few '&' among many values",
         "<PARAMS note=\"R&amp;B\">" + repeated(param, 2000) + "&amp;</PARAMS>"},
        {"an open comment among a few attributes", "<PARAMS a=\"1\" <!-- b=\"2\" c=\"3\"" + filler},
        {"a declared entity referred to a few times",
         "<!DOCTYPE PARAMS [<!ENTITY v \"12.0\">]><PARAMS>" +
             repeated("<PARAM id=\"vcf_freq\" value=\"&v;\"/>", 10) + "</PARAMS>"},
    };
    for (const auto& [name, text] : documents)
    {
        SCOPED_TRACE(name);
        const auto document = juce::String::fromUTF8(text.data(), (int)text.size());
        const auto path = followXmlReader(document);
        EXPECT_STREQ(faultName(path.fault), "none");
        EXPECT_LE(path.work, path.budget / 2);

        const auto direct = juce::parseXML(document);
        const auto guarded = parseDocumentText(document);
        ASSERT_EQ(guarded != nullptr, direct != nullptr);
        if (direct != nullptr)
        {
            EXPECT_TRUE(guarded->isEquivalentTo(direct.get(), false));
        }
    }
}

// The documents the instrument writes and meets cost a small part of the budget; even a state of
// many thousands of parameter children, which no host writes, stays inside it.
TEST(ReadingWork, RealDocumentsLeaveTheBudgetAWideMargin)
{
    juce::String hostState;
    const auto block = fileBytes(fixtureFile("host-state.bin"));
    ASSERT_TRUE(readStateBlockText(block.getData(), (int)block.getSize(), hostState));

    const std::pair<const char*, juce::String> documents[] = {
        {"factory form", fixtureFile("factory-form.tk88preset").loadFileAsString()},
        {"written preset", fixtureFile("written.tk88preset").loadFileAsString()},
        {"host state", hostState},
    };
    for (const auto& [name, text] : documents)
    {
        SCOPED_TRACE(name);
        ASSERT_GT(text.getNumBytesAsUTF8(), 100u);
        const auto path = followXmlReader(text);
        EXPECT_STREQ(faultName(path.fault), "none");
        EXPECT_LE(path.work, path.budget / 20);
    }

    const auto children = followXmlReader(juce::String(flatState(20000)));
    EXPECT_STREQ(faultName(children.fault), "none");
    EXPECT_LE(children.work, children.budget);
}

TEST(ReadingWork, ARefusedHostStateLeavesTheStateAsItWas)
{
    TK88Processor processor;
    setPlain(processor, "vcf_freq", 33.0f);
    const int revision = processor.uiRevision.load();

    for (const std::string& text :
         {"<PARAMS>" + std::string(160000, '&') + "<PARAM id=\"vcf_freq\" value=\"1\"/></PARAMS>",
          "<PARAMS>" + repeated("& ", 80000) + "</PARAMS>"})
    {
        const auto block = stateBlockOf(text);
        processor.setStateInformation(block.getData(), (int)block.getSize());
        EXPECT_EQ(plainValue(processor, "vcf_freq"), 33.0f);
        EXPECT_EQ(processor.uiRevision.load(), revision);
    }

    // A comment of the same length costs one pass, and the state is applied.
    const auto commented = stateBlockOf("<PARAMS><!--" + std::string(160000, 'c') +
                                        "--><PARAM id=\"vcf_freq\" value=\"12.0\"/></PARAMS>");
    processor.setStateInformation(commented.getData(), (int)commented.getSize());
    EXPECT_EQ(plainValue(processor, "vcf_freq"), 12.0f);
}

namespace
{
// Characters the writer spells out as references, n of them in UTF-8.
std::string nonAscii(int n)
{
    return repeated("\xc3\xa9", n); // e acute
}
} // namespace

// Every quote, '<', '&' and non-ASCII character of a value is written back as a reference, and
// a saved state loses its comments: a document whose written form would take the reader time
// growing faster than its length is refused, or the state saved from it would not load again.
TEST(ReadingWork, DocumentsWhoseWrittenFormWouldReadTooSlowlyAreRefused)
{
    const std::string param = "<PARAM id=\"vcf_freq\" value=\"12.0\"/>";
    const std::pair<const char*, std::string> documents[] = {
        {"non-ASCII characters in a value",
         "<PARAMS note=\"" + nonAscii(200000) + "\">" + param + "</PARAMS>"},
        {"non-ASCII characters in a parameter's value",
         "<PARAMS><PARAM id=\"pwm_src\" value=\"1." + nonAscii(100000) + "\"/></PARAMS>"},
        {"quotes in a value in single quotes",
         "<PARAMS note='" + std::string(200000, '"') + "'>" + param + "</PARAMS>"},
        {"'<' and '>' in a value", "<PARAMS note=\"" + repeated("<>", 100000) + "\">" + param + "</PARAMS>"},
        {"a long entity of quotes", "<!DOCTYPE PARAMS [<!ENTITY q '" + std::string(200000, '"') +
                                        "'>]><PARAMS note=\"&q;\">" + param + "</PARAMS>"},
        // The elements' round is paid for by the comment, which the written form no longer holds.
        {"elements paid for by a long comment",
         "<PARAMS><!--" + std::string(1 << 20, 'c') + "-->" + repeated("<X/>", 40000) + param + "</PARAMS>"},
    };
    for (const auto& [name, text] : documents)
    {
        SCOPED_TRACE(name);
        const auto document = juce::String::fromUTF8(text.data(), (int)text.size());
        EXPECT_STREQ(faultName(followXmlReader(document).fault), "tooMuchWork");
        EXPECT_EQ(parseDocumentText(document), nullptr);
    }

    // The document's own round fits its budget; that of its written form does not fit the
    // written form's.
    const auto paid = juce::String("<PARAMS><!--" + std::string(1 << 20, 'c') + "-->" +
                                   repeated("<X/>", 40000) + param + "</PARAMS>");
    const auto path = followXmlReader(paid, GuardWalk::whole);
    EXPECT_LE(path.work, path.budget);
    EXPECT_GT(path.writtenWork, documentBudgetPicoseconds(path.stateBytes));
}

// Whatever a state applies is saved in a form that loads again: also the documents that only
// just fit their budget, whose written forms lost the comment that paid for them.
TEST(ReadingWork, AnAppliedStateIsSavedInAFormThatLoadsAgain)
{
    const std::string param = "<PARAM id=\"vcf_freq\" value=\"12.0\"/>";
    const auto paidFor = [&](const std::string& head)
    { return filledWithComment(head, param + "</PARAMS>", 1 << 17); };
    const std::pair<const char*, std::function<std::string(int)>> edges[] = {
        {"empty elements", [&](int k) { return paidFor("<PARAMS>" + repeated("<X/>", k)); }},
        {"quotes in a value",
         [&](int k) { return paidFor("<PARAMS note='" + std::string((size_t)k, '"') + "'>"); }},
        {"non-ASCII characters in a value",
         [&](int k) { return paidFor("<PARAMS note=\"" + nonAscii(k) + "\">"); }},
        {"distinct names", [&](int k) { return paidFor("<PARAMS>" + numbered("<X a", "=\"\"/>", k)); }},
        {"deep elements",
         [&](int k) {
             return paidFor("<PARAMS>" + repeated("<a>", 100) + repeated("<b/>", k) + repeated("</a>", 100));
         }},
    };

    std::vector<std::pair<std::string, std::string>> documents = {
        {"a few hundred non-ASCII characters",
         "<PARAMS note=\"" + nonAscii(300) + "\">" + param + "</PARAMS>"},
        {"a thousand quotes in single quotes",
         "<PARAMS note='" + std::string(1000, '"') + "'>" + param + "</PARAMS>"},
        {"distinct names", "<PARAMS>" + numbered("<X a", "=\"\"/>", 500) + param + "</PARAMS>"},
        {"a long comment", "<PARAMS><!--" + std::string(1 << 20, 'c') + "-->" + param + "</PARAMS>"},
    };
    for (const auto& [name, document] : edges)
        documents.push_back({std::string(name) + " at the edge", document(largestAccepted(document))});

    for (const auto& [name, text] : documents)
    {
        SCOPED_TRACE(name);
        TK88Processor first;
        const auto block = stateBlockOf(text);
        first.setStateInformation(block.getData(), (int)block.getSize());
        ASSERT_EQ(plainValue(first, "vcf_freq"), 12.0f);

        juce::MemoryBlock saved;
        first.getStateInformation(saved);
        TK88Processor second;
        const int revision = second.uiRevision.load();
        second.setStateInformation(saved.getData(), (int)saved.getSize());
        EXPECT_EQ(second.uiRevision.load(), revision + 1);
        EXPECT_EQ(plainValue(second, "vcf_freq"), 12.0f);

        // And so does the preset file saved from it.
        const auto preset = readPresetFile(writeText(freshFolder("saved").getChildFile("Edge.tk88preset"),
                                                     presetFileText(*first.createStateXml())));
        EXPECT_NE(preset, nullptr);
    }
}

TEST(ReadingWork, ValuesAreMeasuredAsTheWriterWritesThem)
{
    std::vector<juce::juce_wchar> characters;
    for (juce::juce_wchar c = 1; c < 128; ++c)
        characters.push_back(c);
    for (juce::juce_wchar c : {0xa0, 0xe9, 0x5320, 0xffff, 0x1f600, 0x10ffff})
        characters.push_back(c);

    for (const auto c : characters)
    {
        const auto value = juce::String::charToString(c) + "a" + juce::String::charToString(c);
        juce::XmlElement element("x");
        element.setAttribute("v", value);
        const auto written = element.toString(juce::XmlElement::TextFormat().singleLine().withoutHeader());
        EXPECT_EQ(writtenBytesOf(value), (int64_t)written.getNumBytesAsUTF8() - 9) << "character " << (int)c;
    }
}
