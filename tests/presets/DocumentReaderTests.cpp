#include "presets/DocumentReader.h"
#include "presets/DocumentText.h"
#include "presets/PresetTestSupport.h"
#include "presets/StateBlock.h"
#include "support/DocumentPieces.h"
#include "support/DocumentVerdictName.h"
#include "support/FactoryArchive.h"
#include "support/RandomDocuments.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// The same tag, the same attributes in the same order with the same values, and the same child
// elements. Text is left out: the reader drops it, as the state tree does.
::testing::AssertionResult sameElement(const juce::XmlElement& read, const juce::XmlElement& expected)
{
    if (read.getTagName() != expected.getTagName())
        return ::testing::AssertionFailure()
               << "tag " << read.getTagName() << ", expected " << expected.getTagName();
    if (read.getNumAttributes() != expected.getNumAttributes())
        return ::testing::AssertionFailure() << expected.getTagName() << ": " << read.getNumAttributes()
                                             << " attributes, expected " << expected.getNumAttributes();
    for (int i = 0; i < read.getNumAttributes(); ++i)
        if (read.getAttributeName(i) != expected.getAttributeName(i) ||
            read.getAttributeValue(i) != expected.getAttributeValue(i))
            return ::testing::AssertionFailure()
                   << expected.getTagName() << ": attribute " << read.getAttributeName(i) << "=\""
                   << read.getAttributeValue(i) << "\", expected " << expected.getAttributeName(i) << "=\""
                   << expected.getAttributeValue(i) << "\"";

    std::vector<const juce::XmlElement*> children;
    for (auto* child : expected.getChildIterator())
        if (!child->isTextElement())
            children.push_back(child);
    size_t next = 0;
    for (auto* child : read.getChildIterator())
    {
        if (child->isTextElement())
            return ::testing::AssertionFailure() << "text kept in " << read.getTagName();
        if (next == children.size())
            return ::testing::AssertionFailure() << "more children than expected in " << read.getTagName();
        if (auto same = sameElement(*child, *children[next++]); !same)
            return same;
    }
    if (next != children.size())
        return ::testing::AssertionFailure() << "fewer children than expected in " << read.getTagName();
    return ::testing::AssertionSuccess();
}

// The document read, compared with what the framework's own reader makes of the same text.
void expectReadAsTheFrameworkReadsIt(const juce::String& text)
{
    const auto expected = juce::parseXML(text);
    ASSERT_NE(expected, nullptr) << "the framework's reader refuses it: " << text;
    const auto reading = readDocument(text);
    ASSERT_STREQ(verdictName(reading.verdict), "read") << text;
    EXPECT_TRUE(sameElement(*reading.element, *expected)) << text;
    // The reader's bound of what is written holds the element's own preset file as well.
    EXPECT_LE((int64_t)presetFileText(*reading.element).getNumBytesAsUTF8(),
              longestPresetFileBytes(*reading.element))
        << text;
}

juce::String textOf(const std::string& bytes)
{
    return textOfUtf8Bytes(bytes.data(), bytes.size());
}

juce::String stateTextOf(TK88Processor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation(block);
    juce::String text;
    readStateBlockText(block.getData(), (int)block.getSize(), text);
    return text;
}
} // namespace

// What the instrument writes, the factory banks, the documents kept from earlier versions and the
// hand-edited forms the tests hold: each reads as the framework's reader read it.
TEST(DocumentReader, ReadsTheInstrumentsOwnAndKnownDocumentsAsTheFrameworkDid)
{
    std::vector<juce::String> texts;
    for (const auto& entry : factory::readArchive())
        texts.push_back(textOfPresetFileBytes(entry.bytes.getData(), entry.bytes.getSize()));
    ASSERT_EQ(texts.size(), 299u);

    for (const char* name : {"factory-form.tk88preset", "written.tk88preset"})
        texts.push_back(fixtureFile(name).loadFileAsString());
    juce::String hostState;
    const auto block = fileBytes(fixtureFile("host-state.bin"));
    ASSERT_TRUE(readStateBlockText(block.getData(), (int)block.getSize(), hostState));
    texts.push_back(hostState);

    TK88Processor fresh;
    TK88Processor distinct;
    setDistinctState(distinct);
    TK88Processor factoryLoaded;
    factoryLoaded.applyPresetKeepingPerformance(*parseDocumentText(texts.front()));
    for (auto* processor : {&fresh, &distinct, &factoryLoaded})
    {
        texts.push_back(stateTextOf(*processor));
        texts.push_back(presetFileText(*processor->createStateXml()));
    }

    for (const char* text : {
             "<!-- a ?> b --><PARAMS/>",
             "<PARAMS><!-- a ?> b --></PARAMS>",
             "<X><![CDATA[a ?> b <c> &x;]]></X>",
             "<?xml version=\"1.0\"?><?app x?>\n<PARAMS/><?after?> <!-- c -->\r\n",
             "<?app a > b?><PARAMS/>",
             "<PARAMS note=\"?>x &lt;?pi?&gt;x\"/>",
             "<PARAMS>a ?> b</PARAMS>",
             "<PARAMS><!-- c -->text</PARAMS>",
             "<PARAMS v=\"&amp;&lt;&#65;&#x42;&#x43;\">&quot;&apos;&gt;<PARAM id=\"vcf_freq\" "
             "value=\"12.0\"/></PARAMS>",
             "<PARAMS note=\"R&amp;B\" ui_scale = '150' >Tom &amp; Jerry<PARAM\n  id='env_a'\tvalue=\"5\" "
             "/></PARAMS >",
             "<PARAMS note=\"tab\there\r\nand a line\nend\" two='&#9;&#10;&#13;'><PARAM id=\"env_a\" "
             "value=\"5\"/></PARAMS>",
             "<PARAMS name=\"caf\xc3\xa9 \xe4\xb8\xad \xf0\x9f\x98\x80 &#233;&#x1F600;\"/>",
             "<ns:PARAMS xml:lang=\"en\" a.b-c_d=\"1\"><PARAM id=\"env_a\" value=\"5\"></PARAM></ns:PARAMS>",
             "<PARAMS><X base64:b=\"4.AAAAAA==\"/><Y base64:c=\"no dot\"/></PARAMS>",
             // Scale, latches and values longer than any the state writes in their place.
             "<PARAMS ui_scale=\"12500\" latchpk=\"1,2,&quot;&quot;&quot;&quot;&quot;&quot;&quot;&quot;&quot;"
             "&quot;&quot;&quot;&quot;&quot;&quot;&quot;&quot;&quot;&quot;&quot;&quot;&quot;&quot;&quot;&"
             "quot;"
             "&quot;&quot;&quot;,4095\"><PARAM id=\"vcf_freq\" value=\"12.00000000\"/></PARAMS>",
         })
        texts.push_back(juce::String::fromUTF8(text));

    for (const auto& text : texts)
        expectReadAsTheFrameworkReadsIt(text);
}

TEST(DocumentReader, RandomWellFormedDocumentsReadAsTheFrameworkReadsThem)
{
    RandomDocuments documents(2911);
    for (int i = 0; i < 1000; ++i)
        expectReadAsTheFrameworkReadsIt(textOf(documents.next()));
}

// XML names may hold letters of any script; the framework's reader took those past U+009F by
// the C library's locale, which knows none, and read no such document. They read now, and what
// is written of them reads again.
TEST(DocumentReader, NamesOfLettersPastAsciiReadAndAreReadAgain)
{
    const auto text = textOf("<PARAMS><\xc3\xa9t\xc3\xa9 \xc3\xb1o=\"1\" \xce\xb1\xce\xb2=\"2\"/>"
                             "<PARAM id=\"vcf_freq\" value=\"12.0\"/></PARAMS>");
    EXPECT_EQ(juce::parseXML(text), nullptr);
    const auto reading = readDocument(text);
    ASSERT_STREQ(verdictName(reading.verdict), "read");
    const auto* child = reading.element->getFirstChildElement();
    EXPECT_EQ(child->getTagName(), juce::String::fromUTF8("\xc3\xa9t\xc3\xa9"));
    EXPECT_EQ(child->getStringAttribute(juce::String::fromUTF8("\xc3\xb1o")), "1");
    EXPECT_EQ(child->getStringAttribute(juce::String::fromUTF8("\xce\xb1\xce\xb2")), "2");

    const auto again = readDocument(reading.element->toString());
    ASSERT_STREQ(verdictName(again.verdict), "read");
    EXPECT_TRUE(again.element->isEquivalentTo(reading.element.get(), false));
}

namespace
{
struct Refused
{
    const char* why;
    std::string text;
    const char* verdict;
};

std::vector<Refused> refusedDocuments()
{
    const std::string param = "<PARAM id=\"vcf_freq\" value=\"12.0\"/>";
    const auto wrapped = [&](const std::string& inner) { return "<PARAMS>" + inner + param + "</PARAMS>"; };
    return {
        {"a text longer than is read",
         filledWithComment("<PARAMS>", param + "</PARAMS>", maxDocumentTextBytes + 1), "tooLong"},

        // Not well-formed: refused by the parser itself.
        {"an attribute given twice", "<PARAMS><PARAM id=\"env_a\" value=\"5\" value=\"9\"/></PARAMS>",
         "notWellFormed"},
        {"a reference to an entity that is never declared", wrapped("&e;"), "notWellFormed"},
        {"a predefined reference in capitals", "<PARAMS note=\"&AMP;\"/>", "notWellFormed"},
        {"a '&' that starts no reference", wrapped("Tom & Jerry"), "notWellFormed"},
        {"a '<' in a value", "<PARAMS note=\"a < b\"/>", "notWellFormed"},
        {"a reference to a control character", "<PARAMS note=\"&#1;\"/>", "notWellFormed"},
        {"a reference to a surrogate half", "<PARAMS note=\"&#xD800;\"/>", "notWellFormed"},
        {"a reference past the last character", "<PARAMS note=\"&#x110000;\"/>", "notWellFormed"},
        {"a control character", "<PARAMS note=\"\x01\"/>", "notWellFormed"},
        {"a surrogate half", "<PARAMS note=\"\xed\xa0\x80\"/>", "notWellFormed"},
        {"U+FFFE", "<PARAMS note=\"\xef\xbf\xbe\"/>", "notWellFormed"},
        {"an end tag of another name", "<PARAMS><a></b></PARAMS>", "notWellFormed"},
        {"an element left open", "<PARAMS><PARAM id=\"env_a\" value=\"5\"/>", "notWellFormed"},
        {"text after the root", "<PARAMS/>text", "notWellFormed"},
        {"a second root", "<PARAMS/><PARAMS/>", "notWellFormed"},
        {"'--' inside a comment", wrapped("<!-- a -- b -->"), "notWellFormed"},
        {"white space before the header", " <?xml version=\"1.0\"?><PARAMS/>", "notWellFormed"},
        {"no element", "<!-- only a comment -->", "notWellFormed"},
        {"no text", "", "notWellFormed"},

        // A document type declaration, with or without entities in it.
        {"a declared entity referred to",
         "<!DOCTYPE PARAMS [<!ENTITY e \"" + std::string(100, 'x') + "\">]>" + wrapped(repeated("&e;", 40)),
         "documentType"},
        {"a declared entity of elements",
         entityOfEmptyElements(100) + "<PARAMS>" + repeated("&e;", 40) + param + "</PARAMS>", "documentType"},
        {"an external document type", "<!DOCTYPE PARAMS SYSTEM \"elsewhere.dtd\"><PARAMS/>", "documentType"},
        {"an empty document type", "<!DOCTYPE PARAMS><PARAMS/>", "documentType"},

        {"elements nested one deeper than the limit",
         repeated("<a>", maxDocumentNesting + 1) + repeated("</a>", maxDocumentNesting + 1), "tooDeep"},
        {"one element too many", "<PARAMS>" + repeated("<b/>", maxDocumentElements) + "</PARAMS>",
         "tooManyElements"},
        {"one element too many, with the 49 parameter children the state adds",
         "<PARAMS>" + repeated("<b/>", maxDocumentElements - 49) + "</PARAMS>", "tooManyElements"},
        {"one attribute too many",
         wrapped("<X" + numbered(" a", "=\"\"", maxAttributesPerElement + 1) + "/>"), "tooManyAttributes"},
        {"one attribute too many on the root, with the scale and latches it is written with",
         "<PARAMS" + numbered(" a", "=\"\"", maxAttributesPerElement - 1) + ">" + param + "</PARAMS>",
         "tooManyAttributes"},
        // The instrument's own six names are always counted.
        {"one distinct name too many", wrapped(numbered("<X", "/>", maxDistinctNames - 5)), "tooManyNames"},
        {"a block of a negative size", wrapped("<X base64:b=\"-1.\"/>"), "blockTooLarge"},
        {"a block of a hundred million bytes", wrapped("<X base64:b=\"100000000.\"/>"), "blockTooLarge"},
        {"a block longer than its text", wrapped("<X base64:b=\"5.AAAAAA\"/>"), "blockTooLarge"},

        // Written forms that would outgrow the document, or what is read again.
        {"empty elements indented deep in the preset file",
         "<PARAMS>" + repeated("<a>", 20) + repeated("<b/>", 2000) + repeated("</a>", 20) + "</PARAMS>",
         "writtenTooLarge"},
        {"deep elements paid for by a comment",
         filledWithComment("<PARAMS>" + repeated("<a>", 20) + repeated("<b/>", 2000) + repeated("</a>", 20),
                           "</PARAMS>", 1 << 20),
         "writtenTooLarge"},
        {"many wrapped attributes under a long tag",
         wrapped(repeated(
             "<" + std::string(200, 'T') + numbered(" a", "='\"\"\"\"\"\"\"\"\"\"\"'", 30) + "/>", 40)),
         "writtenTooLarge"},
        {"quotes whose written forms would not be read again",
         "<PARAMS note='" + std::string(maxDocumentTextBytes / 6, '"') + "'/>", "writtenTooLarge"},
    };
}
} // namespace

// One document for each rule the reader holds outside text to.
TEST(DocumentReader, RefusesEveryDocumentThatBreaksARule)
{
    for (const auto& [why, text, verdict] : refusedDocuments())
    {
        SCOPED_TRACE(why);
        const auto reading = readDocument(textOf(text));
        EXPECT_STREQ(verdictName(reading.verdict), verdict);
        EXPECT_EQ(reading.element, nullptr);
    }
}

// A refused host state is refused whole, as one that is no XML at all.
TEST(DocumentReader, ARefusedHostStateLeavesTheStateAsItWas)
{
    TK88Processor processor;
    setDistinctState(processor);
    const auto before = stateTextOf(processor);
    const int revision = processor.uiRevision.load();

    for (const auto& [why, text, verdict] : refusedDocuments())
    {
        SCOPED_TRACE(why);
        const auto block = stateBlockOf(text);
        processor.setStateInformation(block.getData(), (int)block.getSize());
        EXPECT_EQ(processor.uiRevision.load(), revision);
        EXPECT_EQ(stateTextOf(processor), before);
    }
}

namespace
{
// The document at a limit, and one past it.
struct Edge
{
    const char* limit;
    std::string atLimit;
    std::string pastLimit;
};

// The largest count, from 0 to `most`, whose document the reader accepts, and one past it.
Edge largestAccepted(const char* limit, const std::function<std::string(int)>& make, int most)
{
    int low = 0, high = most + 1;
    while (high - low > 1)
    {
        const int middle = low + (high - low) / 2;
        (readDocument(textOf(make(middle))).verdict == DocumentVerdict::read ? low : high) = middle;
    }
    return {limit, make(low), make(low + 1)};
}

// The document of a value as long as the longest preset file its state can write allows. That
// file grows with the value byte for byte: measured once, it gives the length.
Edge longestAtTheLimit(const std::function<std::string(size_t)>& make)
{
    const size_t sample = 1000;
    const auto reading = readDocument(textOf(make(sample)));
    const auto others = longestPresetFileBytes(*reading.element) - (int64_t)sample;
    const auto length = (size_t)((int64_t)maxDocumentTextBytes - others);
    return {"written size", make(length), make(length + 1)};
}

std::vector<Edge> edges()
{
    const std::string param = "<PARAM id=\"vcf_freq\" value=\"12.0\"/>";
    const auto root = [&](const std::string& inner) { return "<PARAMS>" + inner + param + "</PARAMS>"; };
    const auto nested = [&](int depth) { return repeated("<a>", depth) + repeated("</a>", depth); };
    const auto attributes = [&](int count) { return root("<X" + numbered(" a", "=\"\"", count) + "/>"); };
    const auto names = [&](int count) { return root(numbered("<X", "/>", count)); };
    const auto sized = [&](size_t size) { return filledWithComment("<PARAMS>", param + "</PARAMS>", size); };
    return {
        {"text", sized(maxDocumentTextBytes), sized(maxDocumentTextBytes + 1)},
        {"nesting", "<PARAMS>" + nested(maxDocumentNesting - 1) + param + "</PARAMS>",
         "<PARAMS>" + nested(maxDocumentNesting) + param + "</PARAMS>"},
        {"attributes", attributes(maxAttributesPerElement), attributes(maxAttributesPerElement + 1)},
        {"names", names(maxDistinctNames - 6), names(maxDistinctNames - 5)},
        {"block", root("<X base64:b=\"5.AAAAAAA\"/>"), root("<X base64:b=\"5.AAAAAA\"/>")},
        // The root's child, the vcf_freq child and the 48 parameter children the state adds.
        {"elements", root(repeated("<b/>", maxDocumentElements - 50)),
         root(repeated("<b/>", maxDocumentElements - 49))},
        // The written forms at their longest, with the parts the state adds: the children of the
        // parameters not named, the values of those named without one, the scale and the latches.
        longestAtTheLimit(
            [&](size_t length)
            {
                return root(repeated("<PARAM id=\"arp\"/><PARAM id=\"env_a\"/>", 1000) + "<X note=\"" +
                            std::string(length, 'n') + "\"/>");
            }),
        largestAccepted(
            "written size against the document, indented deep",
            [&](int count)
            { return root(repeated("<a>", 20) + repeated("<b/>", count) + repeated("</a>", 20)); },
            10000),
    };
}
} // namespace

// The largest document of each limit is read and applied, and what the state then writes, as a
// host state and as a preset file, is read again into the same state.
TEST(DocumentReader, TheLargestDocumentOfEachLimitIsAppliedAndItsWrittenFormsReadAgain)
{
    for (const auto& [limit, atLimit, pastLimit] : edges())
    {
        SCOPED_TRACE(limit);
        EXPECT_STRNE(verdictName(readDocument(textOf(pastLimit)).verdict), "read");

        TK88Processor first;
        const auto block = stateBlockOf(atLimit);
        first.setStateInformation(block.getData(), (int)block.getSize());
        ASSERT_EQ(plainValue(first, "vcf_freq"), 12.0f);

        const auto state = stateTextOf(first);
        const auto preset = presetFileText(*first.createStateXml());
        for (const auto& written : {state, preset})
        {
            TK88Processor second;
            const auto again = readDocument(written);
            ASSERT_STREQ(verdictName(again.verdict), "read");
            second.applyStateXml(*again.element);
            EXPECT_EQ(stateTextOf(second), state);
        }
    }
}
