/*
 * Loads checked-in fixture documents into a processor and writes them out again, pinning the
 * preset file and host state formats. A factory-form preset is applied while the performance
 * settings are kept, and the saved state shows the attributes and parameter order that result. A
 * written preset and a host state block must come back byte for byte.
 */
#include "presets/DocumentText.h"
#include "presets/PresetTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(FixtureDocuments, FactoryFormPresetLoadsAndSavesWithItsOrderAndArpLast)
{
    const auto preset = readPresetFile(fixtureFile("factory-form.tk88preset"));
    ASSERT_NE(preset, nullptr);
    // A factory file names every parameter but "arp".
    const auto factoryOrder = childIds(*preset);
    EXPECT_EQ(factoryOrder.size(), 48u);
    EXPECT_EQ(std::count(factoryOrder.begin(), factoryOrder.end(), "arp"), 0);

    TK88Processor processor;
    // key_root and arp are set before the load; applyPresetKeepingPerformance keeps key_root and
    // transpose at the processor's values rather than the preset's.
    setPlain(processor, "key_root", 4.0f);
    setPlain(processor, "arp", 1.0f);
    processor.applyPresetKeepingPerformance(*preset);

    EXPECT_EQ(plainValue(processor, "lfo_rate"), 71.0f);
    EXPECT_EQ(plainValue(processor, "vcf_res"), 88.0f);
    EXPECT_EQ(plainValue(processor, "chorus"), 2.0f);
    EXPECT_EQ(plainValue(processor, "key_root"), 4.0f);  // the preset's 9 is not taken
    EXPECT_EQ(plainValue(processor, "transpose"), 0.0f); // nor its 5
    EXPECT_EQ(plainValue(processor, "arp"), 1.0f);

    const auto saved = processor.createStateXml();
    EXPECT_EQ(attributeNames(*saved), (std::vector<std::string>{"ui_scale", "latched", "latchpk"}));
    EXPECT_EQ(saved->getStringAttribute("latched"), "0");
    // A parameter the preset does not name, here arp, is written after the ones it names.
    auto expectedOrder = factoryOrder;
    expectedOrder.push_back("arp");
    EXPECT_EQ(childIds(*saved), expectedOrder);
    // Values are saved as text with one decimal place.
    EXPECT_EQ(valueTextOf(*saved, "lfo_rate"), "71.0");
    EXPECT_EQ(valueTextOf(*saved, "key_root"), "4.0");
    EXPECT_EQ(valueTextOf(*saved, "arp"), "1.0");
}

TEST(FixtureDocuments, WrittenPresetIsReadAndWrittenAgainByteForByte)
{
    const auto file = fixtureFile("written.tk88preset");
    const auto preset = readPresetFile(file);
    ASSERT_NE(preset, nullptr);

    TK88Processor processor;
    processor.applyStateXml(*preset);
    EXPECT_EQ(plainValue(processor, "vcf_freq"), 33.0f);
    EXPECT_EQ(plainValue(processor, "transpose"), -7.0f);
    EXPECT_EQ(plainValue(processor, "key_scale"), 7.0f);
    EXPECT_EQ(plainValue(processor, "invert"), -5.0f);
    EXPECT_EQ(processor.uiScalePercent, 125);
    EXPECT_EQ(masksOf(processor),
              (std::array<uint32_t, 12>{0x81u, 0, 0, 0, 0, 0, 0, 0x80000004u, 0, 0, 0, 4095}));

    // presetFileText turns the state back into file text, and its UTF-8 bytes must equal the
    // fixture's exactly.
    const auto text = presetFileText(*processor.createStateXml());
    EXPECT_EQ(juce::MemoryBlock(text.toRawUTF8(), text.getNumBytesAsUTF8()), fileBytes(file));
}

TEST(FixtureDocuments, HostStateBlockIsRestoredAndWrittenAgainByteForByte)
{
    const auto block = fileBytes(fixtureFile("host-state.bin"));

    TK88Processor processor;
    // Restoring and then saving must round-trip, so the block written after setStateInformation
    // equals the one it read.
    processor.setStateInformation(block.getData(), (int)block.getSize());
    EXPECT_EQ(plainValue(processor, "lfo_rate"), 71.0f);
    EXPECT_EQ(plainValue(processor, "env_d"), 17.0f);
    EXPECT_EQ(plainValue(processor, "key_root"), 4.0f);
    EXPECT_EQ(plainValue(processor, "arp"), 1.0f);
    EXPECT_EQ(processor.uiScalePercent, 175);
    EXPECT_EQ(masksOf(processor),
              (std::array<uint32_t, 12>{0, 3, 0xffffffffu, 9, 12, 15, 18, 21, 24, 27, 30, 33}));

    juce::MemoryBlock again;
    processor.getStateInformation(again);
    EXPECT_EQ(again, block);
}
