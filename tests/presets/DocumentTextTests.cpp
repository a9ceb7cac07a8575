#include "presets/DocumentText.h"
#include "presets/PresetTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(PresetFileText, HasHeaderEmptyLineIndentedChildrenAndCrLf)
{
    TK88Processor processor;
    const auto text = presetFileText(*processor.createStateXml()).toStdString();

    EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '\n')
        {
            ASSERT_EQ(text[i - 1], '\r') << "bare line feed at " << i;
        }
    }

    juce::StringArray lines;
    lines.addTokens(juce::String(text), "\n", "");
    for (auto& line : lines)
        line = line.trimCharactersAtEnd("\r");

    ASSERT_EQ(lines.size(), 1 + 1 + 1 + 49 + 1 + 1);
    EXPECT_EQ(lines[0], "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "<PARAMS ui_scale=\"100\" latchpk=\"0,0,0,0,0,0,0,0,0,0,0,0\">");
    EXPECT_EQ(lines[3], "  <PARAM id=\"arp\" value=\"0.0\"/>");
    EXPECT_EQ(lines[51], "  <PARAM id=\"wave_saw\" value=\"1.0\"/>");
    EXPECT_EQ(lines[52], "</PARAMS>");
    EXPECT_EQ(lines[53], "");
    EXPECT_EQ(text.substr(text.size() - 11), "</PARAMS>\r\n");
}

TEST(PresetFileText, WrapsAttributesPast60BytesAndWritesNestedForeignChildren)
{
    // A wrap writes the element's indentation plus its tag length plus one spaces (7 for
    // the root), then the attribute with its own leading space.
    juce::XmlElement document("PARAMS");
    document.setAttribute("first", juce::String::repeatedString("a", 30));
    document.setAttribute("second", juce::String::repeatedString("b", 30));
    document.setAttribute("third", "c");
    auto* param = document.createNewChildElement("PARAM");
    param->setAttribute("id", "vcf_freq");
    param->setAttribute("value", "30.0");
    param->setAttribute("comment", juce::String::repeatedString("d", 40));
    param->setAttribute("more", "e & \"f\" <g>");
    auto* foreign = document.createNewChildElement("FOREIGN");
    foreign->createNewChildElement("INNER")->setAttribute("x", "1");

    const auto expected = juce::String("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n") +
                          "<PARAMS first=\"" + juce::String::repeatedString("a", 30) + "\" second=\"" +
                          juce::String::repeatedString("b", 30) + "\"\r\n        third=\"c\">\r\n" +
                          "  <PARAM id=\"vcf_freq\" value=\"30.0\" comment=\"" +
                          juce::String::repeatedString("d", 40) + "\"\r\n" +
                          "         more=\"e &amp; &quot;f&quot; &lt;g&gt;\"/>\r\n" +
                          "  <FOREIGN>\r\n    <INNER x=\"1\"/>\r\n  </FOREIGN>\r\n</PARAMS>\r\n";
    EXPECT_EQ(presetFileText(document), expected);
}

TEST(PresetFileText, IsWrittenAndReadBack)
{
    const auto folder = freshFolder("written");
    const auto file = folder.getChildFile("Mine.tk88preset");

    TK88Processor processor;
    setPlain(processor, "env_a", 66.0f);
    ASSERT_TRUE(writePresetFile(*processor.createStateXml(), file));
    EXPECT_EQ(file.loadFileAsString(), presetFileText(*processor.createStateXml()));
    EXPECT_EQ(folder.findChildFiles(juce::File::findFiles, false, "*").size(), 1);

    const auto read = readPresetFile(file);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(valueTextOf(*read, "env_a"), "66.0");
}

TEST(PresetFileText, ReadingDecodesTheWaysTheFrameworkReadsFiles)
{
    const auto folder = freshFolder("decoding");
    const std::string body = "<PARAMS ui_scale=\"90\" name=\"caf\xc3\xa9\"/>";

    struct Case
    {
        const char* file;
        std::string bytes;
        const char* name; // nullptr: not a document
    };
    std::string utf16le = "\xff\xfe";
    for (char c : std::string("<PARAMS name=\"x\"/>"))
        utf16le += std::string{c, '\0'};
    const Case cases[] = {
        {"plain", body, "caf\xc3\xa9"},
        {"bom", "\xef\xbb\xbf" + body, "caf\xc3\xa9"},
        {"utf16", utf16le, "x"},
        {"latin1", "<PARAMS name=\"caf\xe9\"/>", "caf\xc3\xa9"},
        {"windows-1252", "<PARAMS name=\"\x93q\x94\"/>", "\xe2\x80\x9cq\xe2\x80\x9d"},
        {"overlong", "<PARAMS name=\"caf\xc0\xa9\"/>", "caf)"},
        {"surrogate", "<PARAMS name=\"\xed\xa0\x80\"/>", "\xed\xa0\x80"},
        {"two bytes", "<a", nullptr},
        {"empty", "", nullptr},
        {"garbage", "\x01\x02\x03 not xml", nullptr},
        {"zero inside", std::string("<PARAMS name=\"a\"/>\0<x", 21), "a"},
    };

    for (const auto& c : cases)
    {
        const auto file = folder.getChildFile(c.file);
        file.replaceWithData(c.bytes.data(), c.bytes.size());
        const auto document = readPresetFile(file);
        if (c.name == nullptr)
        {
            EXPECT_EQ(document, nullptr) << c.file;
            continue;
        }
        ASSERT_NE(document, nullptr) << c.file;
        EXPECT_EQ(document->getStringAttribute("name").toStdString(), std::string(c.name)) << c.file;
    }

    EXPECT_EQ(readPresetFile(folder.getChildFile("missing.tk88preset")), nullptr);
    EXPECT_EQ(readPresetFile(folder), nullptr);
}

TEST(DocumentText, MalformedUtf8BecomesCleanText)
{
    struct Case
    {
        std::string bytes;
        const char* text;
    };
    const Case cases[] = {
        {"plain caf\xc3\xa9", "plain caf\xc3\xa9"},
        {"cut \xf0", "cut \xc3\xb0"},
        {"lone \xc3< lead", "lone \xc3\x83< lead"},
        {"stray \x80 continuation", "stray \xc2\x80 continuation"},
        {"caf\xe9 and caf\xc3\xa9", "caf\xc3\xa9 and caf\xc3\xa9"},
        {std::string("up to\0 the zero", 16), "up to"},
        // Overlong sequences read as their characters, in their shortest form; a zero ends
        // the text there as it ends it for the reader. A surrogate has its own bytes already.
        {"overlong PAR\xc0\xb2 tag", "overlong PAR2 tag"},
        {"overlong zero \xe0\x80\x80 inside", "overlong zero "},
        {"surrogate \xed\xa0\x80", "surrogate \xed\xa0\x80"},
    };
    for (const auto& c : cases)
    {
        // An exact allocation, so that a sanitizer sees any read past the data.
        std::vector<char> exact(c.bytes.begin(), c.bytes.end());
        const auto text = textOfUtf8Bytes(exact.data(), exact.size());
        EXPECT_EQ(std::string(text.toRawUTF8()), std::string(c.text)) << c.bytes;
        // Clean text counts every byte it holds: the writers write that many.
        EXPECT_EQ(text.getNumBytesAsUTF8(), std::strlen(text.toRawUTF8())) << c.bytes;
    }
}
