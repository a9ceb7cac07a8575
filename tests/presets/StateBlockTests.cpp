/*
 * Tests the binary state block the processor hands to hosts: a 4-byte magic, a 32-bit
 * little-endian length, the XML text on one line, and a zero byte. getStateInformation and
 * writeStateBlock produce it, while setStateInformation and readStateBlockText read it back.
 * blockWithText builds blocks with any length field and trailing bytes. That lets the tests check
 * that a rejected block leaves state and uiRevision untouched, that reading stops at the data's
 * end or its zero byte, and that whatever the processor writes can be read back.
 */
#include "presets/DocumentText.h"
#include "presets/PresetTestSupport.h"
#include "presets/StateBlock.h"

#include <gtest/gtest.h>

namespace
{
// -100 is not a length any case asks for, so blockWithText can take it to mean "use the text's
// size".
constexpr int64_t textLength = -100; // the length field gives the text's own length

juce::MemoryBlock stateOf(TK88Processor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation(block);
    return block;
}

// The text is written with no terminating zero; any zero must come from after. For example,
// smallDocument with textLength gives 8 bytes of header followed by the document bytes.
juce::MemoryBlock blockWithText(const std::string& text, int64_t lengthField, const std::string& after = {})
{
    if (lengthField == textLength)
        lengthField = (int64_t)text.size();
    juce::MemoryOutputStream out;
    out.writeInt((int)stateBlockMagic);
    out.writeInt((int)lengthField);
    out.write(text.data(), text.size());
    out.write(after.data(), after.size());
    return out.getMemoryBlock();
}

const std::string smallDocument =
    R"(<?xml version="1.0" encoding="UTF-8"?> <PARAMS ui_scale="130"><PARAM id="env_a" value="77.0"/></PARAMS>)";
} // namespace

TEST(StateBlock, HasMagicLengthSingleLineTextAndZeroByte)
{
    TK88Processor processor;
    const auto block = stateOf(processor);
    const auto* bytes = static_cast<const char*>(block.getData());
    const auto size = block.getSize();

    ASSERT_GT(size, 9u);
    EXPECT_EQ(std::string(bytes, 4), "VC2!");
    EXPECT_EQ(juce::ByteOrder::littleEndianInt(bytes + 4), (uint32_t)(size - 9));
    // size - 9 takes away the 4 magic bytes, the 4 length bytes and the final zero, so the length
    // field counts the text alone.
    EXPECT_EQ(bytes[size - 1], 0);

    const std::string text(bytes + 8, size - 9);
    // rfind with position 0 returns 0 only when the text starts with this prefix.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <PARAMS ui_scale=\"100\" latchpk=\"", 0),
              0u);
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
    // The XML declaration takes 38 characters (indices 0 to 37), so the first '>' from index 38
    // closes the PARAMS start tag, and the arp and chorus children must follow it at once.
    EXPECT_EQ(text.find("><PARAM id=\"arp\" value=\"0.0\"/><PARAM id=\"chorus\" value=\"1.0\"/>"),
              text.find('>', 38));
    EXPECT_EQ(text.substr(text.size() - 9), "</PARAMS>");
}

TEST(StateBlock, MatchesTheFrameworksBinaryXmlForm)
{
    TK88Processor processor;
    const auto document = processor.createStateXml();

    // The block starts with 47 bytes of other content, so equality shows that writeStateBlock
    // replaces the contents instead of appending to them.
    juce::MemoryBlock ours("previous contents that are longer than nothing", 47);
    writeStateBlock(*document, ours);
    juce::MemoryBlock frameworks;
    juce::AudioProcessor::copyXmlToBinary(*document, frameworks);
    EXPECT_EQ(ours, frameworks);
}

TEST(StateBlock, RoundTripsTheWholeStateToAnotherProcessor)
{
    TK88Processor first;
    setDistinctState(first);

    TK88Processor second;
    const auto block = stateOf(first);
    second.setStateInformation(block.getData(), (int)block.getSize());
    EXPECT_EQ(allPlainValues(second), allPlainValues(first));
    EXPECT_EQ(second.uiScalePercent, 175);
    EXPECT_EQ(masksOf(second), masksOf(first));
    // Writing the restored state gives the very same bytes, so nothing is lost or reordered in the
    // round trip.
    EXPECT_EQ(stateOf(second), block);
}

TEST(StateBlock, RejectedBlocksChangeNothing)
{
    const std::string garbage = "this is no XML at all";
    struct Case
    {
        const char* what;
        juce::MemoryBlock block;
    };
    juce::MemoryBlock wrongMagic = blockWithText(smallDocument, textLength);
    // Changing byte 3 leaves a valid length and document behind the magic, so only the magic check
    // can reject this block.
    static_cast<char*>(wrongMagic.getData())[3] = '?';

    // "eight bytes" holds only the header, whose length of 5 promises text that is absent. "length
    // cuts the text" stops after 60 of the document's bytes, before its end, even though a zero
    // follows the whole text.
    const Case cases[] = {
        {"empty", {}},
        {"eight bytes", blockWithText("", 5)},
        {"wrong magic", wrongMagic},
        {"length 0", blockWithText(smallDocument, 0)},
        {"negative length", blockWithText(smallDocument, -1)},
        {"no XML", blockWithText(garbage, textLength)},
        {"cut inside a value", blockWithText(smallDocument.substr(0, 80), 80)},
        {"length cuts the text", blockWithText(smallDocument, 60, std::string(1, '\0'))},
        {"not a document", blockWithText("<?xml version=\"1.0\"?> just text", textLength)},
        {"entity declaration",
         blockWithText(R"(<!DOCTYPE r [<!ENTITY a "&ba;">]><PARAMS ui_scale="60">&a;</PARAMS>)", textLength)},
    };

    for (const auto& c : cases)
    {
        TK88Processor processor;
        // A non-default env_a and scale make any partial application visible in the compared state
        // bytes.
        setPlain(processor, "env_a", 5.0f);
        processor.uiScalePercent = 110;
        const auto before = stateOf(processor);
        const int revision = processor.uiRevision.load();

        processor.setStateInformation(c.block.getData(), (int)c.block.getSize());
        EXPECT_EQ(stateOf(processor), before) << c.what;
        EXPECT_EQ(processor.uiRevision.load(), revision) << c.what;
    }
}

TEST(StateBlock, LengthBeyondTheDataReadsTheBytesThatAreThere)
{
    TK88Processor processor;
    // The length field claims 100000 bytes, but the block holds far fewer, and the document in
    // them is still applied.
    const auto block = blockWithText(smallDocument, 100000);
    processor.setStateInformation(block.getData(), (int)block.getSize());
    EXPECT_EQ(plainValue(processor, "env_a"), 77.0f);
    EXPECT_EQ(processor.uiScalePercent, 130);
}

TEST(StateBlock, BytesAfterTheTerminatingZeroAreIgnored)
{
    TK88Processor processor;
    // The 42-byte length makes std::string keep the embedded zero and everything after it. Reading
    // stops there, so ui_scale stays 130, not 55.
    const auto block = blockWithText(smallDocument, textLength,
                                     std::string("\0<PARAMS ui_scale=\"55\"/>trailing host data", 42));
    processor.setStateInformation(block.getData(), (int)block.getSize());
    EXPECT_EQ(processor.uiScalePercent, 130);

    // A length that runs past the zero stops at it all the same.
    TK88Processor other;
    const auto longer = blockWithText(smallDocument, 5000, std::string("\0<junk", 6));
    other.setStateInformation(longer.getData(), (int)longer.getSize());
    EXPECT_EQ(other.uiScalePercent, 130);
}

TEST(StateBlock, TextCutInsideACharacterIsReadSafely)
{
    // A text that ends in the first byte of a four-byte character: the reader must not look
    // past the block for the rest of it.
    const std::string text = R"(<PARAMS ui_scale="140" note=")" + std::string("\xf0");
    // The buffer is exactly as large as the block, with nothing past it, while the length field
    // claims 1000 bytes.
    juce::HeapBlock<char> exact(8 + text.size());
    const auto block = blockWithText(text, 1000);
    std::memcpy(exact.get(), block.getData(), block.getSize());

    juce::String read;
    ASSERT_TRUE(readStateBlockText(exact.get(), (int)block.getSize(), read));
    EXPECT_TRUE(read.startsWith("<PARAMS ui_scale=\"140\" note=\""));
    EXPECT_TRUE(juce::CharPointer_UTF8::isValidString(read.toRawUTF8(), (int)read.getNumBytesAsUTF8()));

    // The cut byte reads as its Latin-1 character, and the unterminated value is no document.
    EXPECT_TRUE(read.endsWith(juce::String::fromUTF8("\xc3\xb0")));
    TK88Processor processor;
    processor.setStateInformation(exact.get(), (int)block.getSize());
    // The read text is not a complete document, so the scale stays at its default of 100.
    EXPECT_EQ(processor.uiScalePercent, 100);
}

TEST(StateBlock, MalformedNamesInAStateOrPresetStillWriteAStateThatReadsBack)
{
    // A foreign element whose name, or the name of its attribute, holds an overlong sequence
    // ("\xc0\xb2", a long form of '2'), in a host state and in a preset file. The state the
    // processor writes after reading either must restore in another processor, names and all.
    const std::string foreigners[] = {"FOREIGN\xc0\xb2 x=\"1\"", "FOREIGN x\xc0\xb2=\"1\""};
    for (const auto& foreigner : foreigners)
    {
        SCOPED_TRACE(foreigner);
        const std::string document =
            R"(<PARAMS ui_scale="130"><PARAM id="env_a" value="77.0"/><)" + foreigner + "/></PARAMS>";
        TK88Processor fromState;
        const auto block = blockWithText(document, textLength);
        fromState.setStateInformation(block.getData(), (int)block.getSize());

        TK88Processor fromPreset;
        const auto file = freshFolder("malformed").getChildFile("Odd.tk88preset");
        file.replaceWithData(document.data(), document.size());
        const auto preset = readPresetFile(file);
        ASSERT_NE(preset, nullptr);
        fromPreset.applyPresetKeepingPerformance(*preset);

        for (auto* source : {&fromState, &fromPreset})
        {
            ASSERT_EQ(plainValue(*source, "env_a"), 77.0f);
            const auto written = stateOf(*source);
            TK88Processor restored;
            const int revision = restored.uiRevision.load();
            restored.setStateInformation(written.getData(), (int)written.getSize());
            // A rise of exactly one in uiRevision shows that the written state was accepted, not
            // rejected and left unchanged.
            EXPECT_EQ(restored.uiRevision.load(), revision + 1) << "the written state was not read";
            EXPECT_EQ(plainValue(restored, "env_a"), 77.0f);
            EXPECT_EQ(stateOf(restored), written);
        }
    }
}
