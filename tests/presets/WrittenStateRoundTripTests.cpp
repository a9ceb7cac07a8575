/*
 * Checks that the state the processor writes reads back unchanged, both as a host state block and
 * as a preset file. The helper loads the written state into two fresh processors: one through
 * setStateInformation, and one through a preset file that is written, read and applied. Each must
 * write the same text again and keep the root attribute "note". One test builds notes from
 * characters at the edges of XML's allowed ranges and feeds them through four decoders. The other
 * builds sixty random documents from fixed seeds.
 */
#include "presets/DocumentReader.h"
#include "presets/DocumentText.h"
#include "presets/PresetTestSupport.h"
#include "presets/StateBlock.h"
#include "support/DocumentPieces.h"
#include "support/ExpectedParameters.h"
#include "support/RandomDocuments.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace
{
juce::String writtenState(TK88Processor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation(block);
    // The text is taken from after the block's first 8 bytes and leaves off its last byte, so 9
    // bytes in all fall outside the string.
    return juce::String::fromUTF8(static_cast<const char*>(block.getData()) + 8, (int)block.getSize() - 9);
}

// What the processor writes reads back, as a host state and as a preset file, into a state that
// writes the same again; the foreign root attribute "note" holds `note` all the way.
void expectWrittenFormsReadBack(TK88Processor& processor, const juce::String& note)
{
    const auto state = writtenState(processor);
    // A failed ASSERT here returns from this helper only, and the calling test carries on.
    ASSERT_EQ(processor.createStateXml()->getStringAttribute("note"), note);

    TK88Processor fromState;
    const auto block = stateBlockOf(state.toStdString());
    fromState.setStateInformation(block.getData(), (int)block.getSize());
    // Comparing plain values alone would miss foreign attributes and children, so the written text
    // is compared as well.
    EXPECT_EQ(allPlainValues(fromState), allPlainValues(processor));
    EXPECT_EQ(writtenState(fromState), state);

    const auto file = freshFolder("round").getChildFile("Round.tk88preset");
    ASSERT_TRUE(writePresetFile(*processor.createStateXml(), file));
    const auto preset = readPresetFile(file);
    ASSERT_NE(preset, nullptr);
    TK88Processor fromPreset;
    // applyStateXml applies the whole document, so the file must also restore the transpose and
    // the other values a preset load would keep.
    fromPreset.applyStateXml(*preset);
    EXPECT_EQ(writtenState(fromPreset), state);
}

std::string utf8Of(const std::vector<uint32_t>& characters)
{
    std::string text;
    for (const auto c : characters)
        RandomDocuments::appendUtf8(text, c);
    return text;
}

// The characters at the edges of the ranges XML allows, which the text decoders all produce.
const std::vector<uint32_t> edgeCharacters = {0x09,   0x0a,    0x0d,    0x20,    0x22,     0x26,    0x27,
                                              0x3c,   0x3e,    0x7e,    0x7f,    0x80,     0x9f,    0xa0,
                                              0xff,   0x100,   0x7ff,   0x800,   0xd7ff,   0xe000,  0xfdd0,
                                              0xfffd, 0x10000, 0x1f600, 0xeffff, 0x10fffd, 0x10ffff};
} // namespace

// A foreign attribute holding any character a decoder gives, the way each decoder gives it: UTF-8
// and its Latin-1 fallback in a host state, Windows-1252 and UTF-16 in a preset file.
TEST(WrittenStateRoundTrip, ForeignAttributesWithAnyCharacterOfTheDecodersReadBack)
{
    const std::string head = "<PARAMS note=\"";
    const std::string tail = "\"><PARAM id=\"env_a\" value=\"5\"/><FOREIGN x=\"&#9;&amp;\"/></PARAMS>";
    std::string noteText;
    for (const auto c : edgeCharacters)
        noteText += c == '"' ? "&quot;" : c == '&' ? "&amp;" : c == '<' ? "&lt;" : utf8Of({c});
    const auto note = juce::String::fromUTF8(utf8Of(edgeCharacters).c_str());

    {
        SCOPED_TRACE("UTF-8 host state");
        TK88Processor processor;
        const auto block = stateBlockOf(head + noteText + tail);
        processor.setStateInformation(block.getData(), (int)block.getSize());
        ASSERT_EQ(plainValue(processor, "env_a"), 5.0f);
        expectWrittenFormsReadBack(processor, note);
    }

    // Every byte from 0x80 up, alone: no UTF-8, so each is its Latin-1 character.
    std::string high;
    std::vector<uint32_t> latin1;
    // A space follows each byte so that no two bytes from 0x80 up can form a UTF-8 sequence. Each
    // byte then decodes as the code point of the same value, for example 0xe9 as U+00E9.
    for (uint32_t byte = 0x80; byte <= 0xff; ++byte)
    {
        high += (char)byte;
        high += ' ';
        latin1.insert(latin1.end(), {byte, ' '});
    }
    {
        SCOPED_TRACE("Latin-1 host state");
        TK88Processor processor;
        const auto block = stateBlockOf(head + high + tail);
        processor.setStateInformation(block.getData(), (int)block.getSize());
        ASSERT_EQ(plainValue(processor, "env_a"), 5.0f);
        expectWrittenFormsReadBack(processor, juce::String::fromUTF8(utf8Of(latin1).c_str()));
    }
    {
        // The five bytes Windows-1252 leaves undefined decode as U+0007, which XML does not allow.
        SCOPED_TRACE("Windows-1252 preset file");
        std::string defined;
        for (const char byte : high)
            if (std::string("\x81\x8d\x8f\x90\x9d").find(byte) == std::string::npos)
                defined += byte;
        const auto file =
            writeBytes(freshFolder("1252").getChildFile("High.tk88preset"), head + defined + tail);
        const auto preset = readPresetFile(file);
        ASSERT_NE(preset, nullptr);
        TK88Processor processor;
        processor.applyPresetKeepingPerformance(*preset);
        // The expected note is taken from the parsed preset, because Windows-1252 maps some of
        // these bytes to characters whose code points differ from the byte values.
        expectWrittenFormsReadBack(processor, preset->getStringAttribute("note"));
    }
    for (const bool bigEndian : {false, true})
    {
        SCOPED_TRACE(bigEndian ? "UTF-16 BE preset file" : "UTF-16 LE preset file");
        // The byte order mark comes first: FE FF for big-endian, FF FE for little-endian.
        std::string bytes = bigEndian ? "\xfe\xff" : "\xff\xfe";
        const auto text = juce::String::fromUTF8((head + noteText + tail).c_str());
        const auto unit = [&](uint32_t u) {
            bytes += bigEndian ? std::string{(char)(u >> 8), (char)u} : std::string{(char)u, (char)(u >> 8)};
        };
        for (auto p = text.getCharPointer(); !p.isEmpty();)
        {
            const auto c = (uint32_t)p.getAndAdvance();
            if (c < 0x10000)
                unit(c);
            else
                unit(0xd800 + ((c - 0x10000) >> 10)), unit(0xdc00 + ((c - 0x10000) & 0x3ff));
        }
        const auto preset =
            readPresetFile(writeBytes(freshFolder("utf16").getChildFile("U.tk88preset"), bytes));
        ASSERT_NE(preset, nullptr);
        TK88Processor processor;
        processor.applyPresetKeepingPerformance(*preset);
        expectWrittenFormsReadBack(processor, note);
    }
}

// States made by random documents: parameters named or not, in any order, with values of any text,
// foreign attributes and children holding any characters, all read back as written.
TEST(WrittenStateRoundTrip, RandomStatesReadBackAsTheyWereWritten)
{
    // Fixed seeds make every round the same on each run, so a failing document can be reproduced
    // from its trace.
    std::mt19937 random(88);
    RandomDocuments characters(29);
    // below(n) draws uniformly from 0 to n - 1. Every call here passes a count of at least 1.
    const auto below = [&](uint32_t n) { return std::uniform_int_distribution<uint32_t>(0, n - 1)(random); };
    const auto anyText = [&](uint32_t length)
    {
        std::string text;
        for (uint32_t i = 0; i < length; ++i)
        {
            const auto c = characters.character();
            // These three are written as decimal references so the attribute stays well-formed; a
            // quote becomes "&#34;".
            if (c == '"' || c == '&' || c == '<')
                text += "&#" + std::to_string(c) + ";";
            else
                RandomDocuments::appendUtf8(text, c);
        }
        return text;
    };
    // The values mix plain numbers with empty, non-numeric, out-of-range, nan and space-led text.
    // The test requires only that whatever the processor keeps is written back the same.
    const char* const values[] = {"0", "1.0", "12", "-7", "300", "abc", "", "1e39", "nan", " 64", "2.5"};

    for (int round = 0; round < 60; ++round)
    {
        std::string text = "<PARAMS note=\"" + anyText(below(12)) + "\"";
        if (below(2) == 0)
            text += " ui_scale=\"" + std::to_string(below(300)) + "\"";
        text += ">";
        // Up to 59 children. About one in five is a foreign element, and parameter ids are drawn
        // with replacement, so one id may appear several times in any order.
        for (uint32_t i = below(60); i > 0; --i)
        {
            if (below(5) == 0)
            {
                text +=
                    "<FOREIGN a=\"" + anyText(below(8)) + "\"><INNER b=\"" + anyText(3) + "\"/></FOREIGN>";
                continue;
            }
            text += std::string("<PARAM id=\"") +
                    expectedLayout[below((uint32_t)std::size(expectedLayout))].id + "\" value=\"" +
                    values[below((uint32_t)std::size(values))] + "\"/>";
        }
        text += "</PARAMS>";
        SCOPED_TRACE(text);

        TK88Processor processor;
        const auto block = stateBlockOf(text);
        processor.setStateInformation(block.getData(), (int)block.getSize());
        ASSERT_TRUE(processor.createStateXml()->hasAttribute("note"));
        // The expected note is whatever the first read kept, so the round trip is measured from
        // that state onward.
        expectWrittenFormsReadBack(processor, processor.createStateXml()->getStringAttribute("note"));
    }
}
