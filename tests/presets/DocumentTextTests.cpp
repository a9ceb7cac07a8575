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
        // A byte that Windows-1252 leaves undefined decodes as U+0007, which is no XML character.
        {"windows-1252 undefined", "<PARAMS name=\"\x93\x81\x94\"/>", nullptr},
        {"overlong", "<PARAMS name=\"caf\xc0\xa9\"/>", "caf)"},
        // A surrogate half decodes as its own character, which is no XML character.
        {"surrogate", "<PARAMS name=\"\xed\xa0\x80\"/>", nullptr},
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

namespace
{
struct Utf8Case
{
    std::string bytes;
    const char* text;
};

void expectCleanText(const std::string& bytes, const char* expected)
{
    // An exact allocation, so that a sanitizer sees any read past the data.
    std::vector<char> exact(bytes.begin(), bytes.end());
    const auto text = textOfUtf8Bytes(exact.data(), exact.size());
    EXPECT_EQ(std::string(text.toRawUTF8()), std::string(expected)) << bytes;
    // Clean text counts every byte it holds: the writers write that many.
    EXPECT_EQ(text.getNumBytesAsUTF8(), std::strlen(text.toRawUTF8())) << bytes;
}
} // namespace

TEST(DocumentText, MalformedUtf8BecomesCleanText)
{
    const Utf8Case cases[] = {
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
        expectCleanText(c.bytes, c.text);
}

TEST(DocumentText, LeadBytesF8ToFFReadAsLatin1)
{
    // F8 to FF start no UTF-8 sequence: each reads as its Latin-1 character, and so does every
    // continuation byte after it. The sequences of the highest characters still decode.
    const Utf8Case cases[] = {
        {"\xf8\x90\x80\x80", "\xc3\xb8\xc2\x90\xc2\x80\xc2\x80"},
        {"a\xfb\xbf\xbf\xbf\xbf", "a\xc3\xbb\xc2\xbf\xc2\xbf\xc2\xbf\xc2\xbf"},
        {"\xfc\x84\x80\x80\x80\x80", "\xc3\xbc\xc2\x84\xc2\x80\xc2\x80\xc2\x80\xc2\x80"},
        {"\xfe\xff caf\xc3\xa9", "\xc3\xbe\xc3\xbf caf\xc3\xa9"},
        {"\xf8", "\xc3\xb8"},
        {"\xf7\xbf\xbf\xbf", "\xc3\xb7\xc2\xbf\xc2\xbf\xc2\xbf"},
        {"\xf4\x8f\xbf\xbf \xf8", "\xf4\x8f\xbf\xbf \xc3\xb8"},
        {"\xf0\x9f\x98\x80 \xf8", "\xf0\x9f\x98\x80 \xc3\xb8"},
        {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
    };
    for (const auto& c : cases)
        expectCleanText(c.bytes, c.text);

    // A preset file holding such a byte is no UTF-8 and reads as Windows-1252 whole.
    const std::string file = "caf\xc3\xa9 \xf8\xfc\xfe\xff";
    EXPECT_EQ(std::string(textOfPresetFileBytes(file.data(), file.size()).toRawUTF8()),
              "caf\xc3\x83\xc2\xa9 \xc3\xb8\xc3\xbc\xc3\xbe\xc3\xbf");
}

namespace
{
// Text as UTF-16 units behind the byte-order mark of the given order.
std::string utf16(const std::vector<uint16_t>& units, bool bigEndian)
{
    std::string bytes = bigEndian ? "\xfe\xff" : "\xff\xfe";
    for (const auto unit : units)
    {
        const char high = (char)(unit >> 8), low = (char)(unit & 0xff);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

} // namespace

TEST(DocumentText, Utf16SurrogatePairsAreOneCharacter)
{
    // A lone half stays the character of its value, with the bytes UTF-8 would give it.
    struct Case
    {
        const char* name;
        std::vector<uint16_t> units;
        const char* text;
    };
    const Case cases[] = {
        {"pair",
         {'a', 0xd83d, 0xde00, 'b'},
         "a\xf0\x9f\x98\x80"
         "b"},
        {"highest", {0xdbff, 0xdfff}, "\xf4\x8f\xbf\xbf"},
        {"lowest", {0xd800, 0xdc00}, "\xf0\x90\x80\x80"},
        {"two pairs", {0xd83d, 0xde00, 0xd83c, 0xdfb9}, "\xf0\x9f\x98\x80\xf0\x9f\x8e\xb9"},
        {"high at the end", {'a', 0xd83d}, "a\xed\xa0\xbd"},
        {"high before a letter", {0xd83d, 'x'}, "\xed\xa0\xbdx"},
        {"two highs", {0xd83d, 0xd83d, 0xde00}, "\xed\xa0\xbd\xf0\x9f\x98\x80"},
        {"low alone", {0xde00, 'x'}, "\xed\xb8\x80x"},
        {"low before high", {0xde00, 0xd83d}, "\xed\xb8\x80\xed\xa0\xbd"},
        {"high before zero", {0xd83d, 0, 0xde00}, "\xed\xa0\xbd"},
        {"plain", {'c', 'a', 'f', 0xe9, 0x20ac}, "caf\xc3\xa9\xe2\x82\xac"},
    };
    for (const bool bigEndian : {false, true})
    {
        for (const auto& c : cases)
        {
            const auto bytes = utf16(c.units, bigEndian);
            std::vector<char> exact(bytes.begin(), bytes.end());
            const auto text = textOfPresetFileBytes(exact.data(), exact.size());
            EXPECT_EQ(std::string(text.toRawUTF8()), std::string(c.text))
                << c.name << (bigEndian ? " BE" : " LE");
        }
    }

    // An odd last byte makes one more unit with the zero the reader puts behind the bytes.
    const std::string odd("\xff\xfe"
                          "a\x00"
                          "b",
                          5);
    EXPECT_EQ(textOfPresetFileBytes(odd.data(), odd.size()), "ab");
}

TEST(PresetFileText, AnEmojiReadsTheSameFromUtf16AsFromUtf8)
{
    // The same document in each form, with an emoji for every '@'.
    const std::string document =
        "<PARAMS name=\"@\"><PARAM id=\"vcf_freq\" value=\"40.0\" note=\"a@b\"/></PARAMS>";
    std::string utf8;
    std::vector<uint16_t> units;
    for (const char c : document)
    {
        utf8 += c == '@' ? std::string("\xf0\x9f\x98\x80") : std::string(1, c);
        units.insert(units.end(), c == '@' ? std::initializer_list<uint16_t>{0xd83d, 0xde00}
                                           : std::initializer_list<uint16_t>{(uint16_t)c});
    }

    const auto folder = freshFolder("emoji");
    const auto fromUtf8 = readPresetFile(writeBytes(folder.getChildFile("utf8.tk88preset"), utf8));
    ASSERT_NE(fromUtf8, nullptr);
    EXPECT_EQ(fromUtf8->getStringAttribute("name").toStdString(), "\xf0\x9f\x98\x80");
    const auto written = presetFileText(*fromUtf8);
    EXPECT_TRUE(written.contains("name=\"&#128512;\"")) << written;

    for (const bool bigEndian : {false, true})
    {
        const auto file = folder.getChildFile(bigEndian ? "be.tk88preset" : "le.tk88preset");
        const auto fromUtf16 = readPresetFile(writeBytes(file, utf16(units, bigEndian)));
        ASSERT_NE(fromUtf16, nullptr) << file.getFileName();
        EXPECT_TRUE(fromUtf16->isEquivalentTo(fromUtf8.get(), false)) << file.getFileName();
        EXPECT_EQ(presetFileText(*fromUtf16), written) << file.getFileName();
    }
}
