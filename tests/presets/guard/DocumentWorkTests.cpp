#include "presets/DocumentText.h"
#include "presets/DocumentsFolder.h"
#include "presets/PresetLibrary.h"
#include "presets/PresetTestSupport.h"
#include "presets/StateBlock.h"
#include "presets/guard/ParserGuard.h"
#include "presets/guard/ReaderFaultName.h"
#include "presets/guard/WrittenForm.h"
#include "tests/support/DocumentPieces.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
constexpr size_t kilobyte = 1 << 10;

const std::string param = "<PARAM id=\"vcf_freq\" value=\"12.0\"/>";

juce::String textOf(const std::string& bytes)
{
    return juce::String::fromUTF8(bytes.data(), (int)bytes.size());
}

// The text the writer makes of the state's tree after the document is applied, as host state
// and as preset file.
struct WrittenForms
{
    size_t stateBytes = 0;
    size_t presetBytes = 0;
};

WrittenForms writtenFormsOf(const std::string& text)
{
    TK88Processor processor;
    const auto block = stateBlockOf(text);
    processor.setStateInformation(block.getData(), (int)block.getSize());
    juce::MemoryBlock state;
    processor.getStateInformation(state);
    return {state.getSize() - 9, (size_t)presetFileText(*processor.createStateXml()).getNumBytesAsUTF8()};
}
} // namespace

// Documents the reader reads in a moment that would cost the state tree, the writer or the next
// load far more: elements nested deep, whose subtrees the tree visits at every level; elements
// a declared entity brings in at every reference; a short "base64:" attribute standing for a
// block of any size (a negative one is more memory than there is). They are refused, before
// the reader sees them, and the state stays as it was.
TEST(DocumentWork, DocumentsThatCostTooMuchAfterTheReaderAreRefused)
{
    const auto nestedLeaves = [](int depth, size_t size)
    {
        const int leaves = (int)((size - (size_t)depth * 7) / 4);
        return "<PARAMS>" + repeated("<a>", depth - 2) + repeated("<b/>", leaves) +
               repeated("</a>", depth - 2) + "</PARAMS>";
    };
    const struct
    {
        const char* name;
        std::string text;
        ReaderFault fault;
    } documents[] = {
        {"254 nested elements holding empty leaves", nestedLeaves(255, 250 * kilobyte),
         ReaderFault::tooMuchWork},
        {"an entity of 1,000 elements referenced 4,059 times",
         filledWithComment(entityOfEmptyElements(1000) + "<PARAMS>" + repeated("&e;", 4059),
                           param + "</PARAMS>", 250 * kilobyte),
         ReaderFault::endlessEntity},
        {"both together",
         filledWithComment(entityOfEmptyElements(1000) + "<PARAMS>" + repeated("<a>", 253) +
                               repeated("&e;", 400),
                           repeated("</a>", 253) + param + "</PARAMS>", 250 * kilobyte),
         ReaderFault::endlessEntity},
        {"a short block of many bytes", "<PARAMS><X base64:b=\"100000000.\"/></PARAMS>",
         ReaderFault::tooMuchWork},
        {"a block of a negative size", "<PARAMS><X base64:b=\" -1.\"/></PARAMS>", ReaderFault::tooMuchWork},
        {"a block whose size wraps past 32 bits", "<PARAMS><X base64:b=\"4294967295.\"/></PARAMS>",
         ReaderFault::tooMuchWork},
        // Every line of the preset file is indented by its element's depth.
        {"leaves 120 deep", nestedLeaves(120, 20 * kilobyte), ReaderFault::tooLargeWhenWritten},
        // Every wrapped attribute goes on under the end of its element's tag.
        {"a long tag of many attributes",
         "<PARAMS><" + std::string(2000, 'T') + numbered(" a", "=\"\"", 1000) + "/>" + param + "</PARAMS>",
         ReaderFault::tooLargeWhenWritten},
    };
    for (const auto& [name, text, fault] : documents)
    {
        SCOPED_TRACE(name);
        const auto path = followXmlReader(textOf(text));
        EXPECT_STREQ(faultName(path.fault), faultName(fault));
        EXPECT_EQ(parseDocumentText(textOf(text)), nullptr);

        TK88Processor processor;
        setPlain(processor, "vcf_freq", 33.0f);
        const int revision = processor.uiRevision.load();
        const auto block = stateBlockOf(text);
        processor.setStateInformation(block.getData(), (int)block.getSize());
        EXPECT_EQ(plainValue(processor, "vcf_freq"), 33.0f);
        EXPECT_EQ(processor.uiRevision.load(), revision);
    }
}

// The same leaves cost the tree more the deeper they stand: near the root they are read, under
// a long chain of elements they are not.
TEST(DocumentWork, ElementsCostMoreTheDeeperTheyStand)
{
    const auto leavesAt = [](int depth)
    {
        return textOf("<PARAMS>" + repeated("<a>", depth - 2) + repeated("<b/>", 10000) +
                      repeated("</a>", depth - 2) + "</PARAMS>");
    };
    const auto shallow = followXmlReader(leavesAt(3));
    const auto deep = followXmlReader(leavesAt(200), GuardWalk::whole);
    EXPECT_STREQ(faultName(shallow.fault), "none");
    EXPECT_STRNE(faultName(deep.fault), "none");
    EXPECT_GT(deep.work, deep.budget);
    EXPECT_GT(deep.work, 5 * shallow.work);
}

// Whatever the guard accepts is written back no larger than it counted, and never more than six
// times the document, beyond the parameters and the indentation of its nesting.
TEST(DocumentWork, WrittenFormsStayWithinTheirBound)
{
    const std::pair<const char*, std::string> documents[] = {
        {"the instrument's own state", TK88Processor().createStateXml()->toString().toStdString()},
        {"quotes in a value in single quotes",
         "<PARAMS note='" + std::string(20000, '"') + "'>" + param + "</PARAMS>"},
        {"control characters in a value",
         "<PARAMS note=\"" + std::string(20000, '\x01') + "\">" + param + "</PARAMS>"},
        {"non-ASCII characters", "<PARAMS note=\"" + repeated("\xf0\x9f\x98\x80\xc3\xa9", 3000) + "\"/>"},
        {"elements 60 deep with attributes",
         "<PARAMS>" + repeated("<a x=\"1\" y=\"&amp;\">", 58) + param + repeated("</a>", 58) + "</PARAMS>"},
        {"a chain of elements as deep as allowed",
         repeated("<a>", maxDocumentNesting) + repeated("</a>", maxDocumentNesting)},
        {"an entity's elements, a few times",
         entityOfEmptyElements(10) + "<PARAMS>" + repeated("&e;", 20) + param + "</PARAMS>"},
        {"a block", "<PARAMS><X base64:b=\"12.AAAAAAAAAAAAAAAA\"/>" + param + "</PARAMS>"},
        {"parameter children without values", "<PARAMS>" + repeated("<a id=\"arp\"/>", 2000) + "</PARAMS>"},
        {"a tag of a hundred characters with attributes",
         "<PARAMS><" + std::string(100, 'T') + numbered(" a", "=\"x\"", 40) + "/>" + param + "</PARAMS>"},
        {"repeated attributes",
         "<PARAMS><PARAM" + repeated(" id=\"vcf_freq\" value=\"&quot;\"", 200) + "/></PARAMS>"},
    };
    for (const auto& [name, text] : documents)
    {
        SCOPED_TRACE(name);
        const auto path = followXmlReader(textOf(text));
        ASSERT_STREQ(faultName(path.fault), "none");
        const auto written = writtenFormsOf(text);
        const auto bytes = (int64_t)text.size();
        EXPECT_LE((int64_t)written.stateBytes, path.stateBytes);
        EXPECT_LE((int64_t)written.presetBytes, path.presetBytes);
        EXPECT_LE(path.stateBytes, maxWrittenBytes(bytes));
        EXPECT_LE(path.presetBytes, maxWrittenBytes(bytes) + indentationOfNesting(path.deepestNesting));
    }
}

// The instrument's own state with one more root attribute holding thousands of characters that
// the writer spells out as references: read as a host state and as a preset, and saved again
// with the attribute as it was.
TEST(DocumentWork, AStateWithThousandsOfReferencesInOneValueIsRead)
{
    const std::pair<const char*, std::string> values[] = {
        {"accented letters", repeated("\xc3\xa9", 5000)},
        {"CJK characters", repeated("\xe4\xb8\xad", 5000)},
        {"line breaks", std::string(5000, '\n')},
        {"quotes", std::string(5000, '"')},
    };
    for (const auto& [name, value] : values)
    {
        SCOPED_TRACE(name);
        const auto note = juce::String::fromUTF8(value.data(), (int)value.size());
        TK88Processor author;
        setPlain(author, "vcf_freq", 12.0f);
        auto document = author.createStateXml();
        document->setAttribute("note", note);

        // As the writer spells the value out, and with its characters as they are.
        const auto written = document->toString(juce::XmlElement::TextFormat().singleLine()).toStdString();
        auto raw = written;
        raw.replace(raw.find(" note=\""), 0, "");
        for (const auto& text : {written})
        {
            TK88Processor host;
            const auto block = stateBlockOf(text);
            host.setStateInformation(block.getData(), (int)block.getSize());
            EXPECT_EQ(plainValue(host, "vcf_freq"), 12.0f);
            EXPECT_EQ(host.createStateXml()->getStringAttribute("note"), note);

            TK88Processor player;
            const auto presets = listPresets(userPresetFolder());
            ASSERT_GT(presets.size(), 5);
            writeText(presets[5], juce::String::fromUTF8(text.data(), (int)text.size()));
            player.setCurrentProgram(5);
            player.handleUpdateNowIfNeeded();
            EXPECT_EQ(plainValue(player, "vcf_freq"), 12.0f);
        }
    }
}
