#include "host/Vst3Bundle.h"

// The framework's VST3 wrapper appends a trailer to the instrument's state block: a zero field,
// its private data (the host's bypass), the private data's size and a closing text. A host hands
// such a block back whole, whatever its size field says.

namespace
{
constexpr char trailerText[] = "JUCEPrivateData";
constexpr size_t trailerTextSize = sizeof(trailerText) - 1;
// The zero field, the size field and the closing text.
constexpr size_t trailerFieldsSize = 2 * sizeof(juce::int64) + trailerTextSize;

juce::MemoryBlock bytesOf(const juce::MemoryBlock& block, size_t start, size_t size)
{
    return {static_cast<const char*>(block.getData()) + start, size};
}

// A state block the wrapper wrote, cut where its trailer starts; both parts are empty if the
// block has no whole trailer.
struct WrittenState
{
    explicit WrittenState(const juce::MemoryBlock& block)
    {
        if (block.getSize() < trailerFieldsSize ||
            bytesOf(block, block.getSize() - trailerTextSize, trailerTextSize) !=
                juce::MemoryBlock(trailerText, trailerTextSize))
            return;
        const auto sizeFieldAt = block.getSize() - trailerTextSize - sizeof(juce::int64);
        const auto privateSize = (size_t)juce::ByteOrder::littleEndianInt64(
            static_cast<const char*>(block.getData()) + sizeFieldAt);
        const auto trailerSize = privateSize + trailerFieldsSize;
        if (privateSize > block.getSize() - trailerFieldsSize)
            return;
        instrument = bytesOf(block, 0, block.getSize() - trailerSize);
        trailer = bytesOf(block, instrument.getSize(), trailerSize);
    }

    juce::MemoryBlock instrument;
    juce::MemoryBlock trailer;
};

// The instrument's block with an empty trailer whose size field reads sizeField.
juce::MemoryBlock withTrailerSize(const juce::MemoryBlock& instrumentState, juce::uint64 sizeField)
{
    juce::MemoryOutputStream block;
    block.write(instrumentState.getData(), instrumentState.getSize());
    block.writeInt64(0);
    block.writeInt64((juce::int64)sizeField);
    block.write(trailerText, trailerTextSize);
    return block.getMemoryBlock();
}

constexpr float keptCutoff = 33.0f / 127.0f;
constexpr float savedCutoff = 12.0f / 127.0f;

struct Vst3StateTrailer : Vst3Bundle
{
    void SetUp() override
    {
        Vst3Bundle::SetUp();
        if (HasFatalFailure())
            return;
        cutoff = parameterNamed("VCF Freq");
        bypass = instance->getBypassParameter();
        ASSERT_NE(cutoff, nullptr);
        ASSERT_NE(bypass, nullptr);
    }

    juce::AudioProcessorParameter* cutoff = nullptr;
    juce::AudioProcessorParameter* bypass = nullptr;
};
} // namespace

// A size field larger than the block once read before the block's start and took the host down;
// such a block is refused whole, even with a good instrument state in front of the trailer.
TEST_F(Vst3StateTrailer, SizeFieldsPastTheBlockAreRefusedAndChangeNothing)
{
    cutoff->setValueNotifyingHost(savedCutoff);
    const WrittenState written(componentStateOf(*instance));
    ASSERT_GT(written.trailer.getSize(), trailerFieldsSize);
    ASSERT_EQ(juce::ByteOrder::littleEndianInt64(written.trailer.getData()), 0);
    const auto& instrument = written.instrument;
    const auto blockSize = (juce::uint64)(instrument.getSize() + trailerFieldsSize);

    cutoff->setValueNotifyingHost(keptCutoff);
    bypass->setValueNotifyingHost(1.0f);

    struct Case
    {
        const char* name;
        juce::uint64 sizeField;
    };
    const Case cases[] = {
        {"2^31", juce::uint64{1} << 31},
        {"2^32 - 1", 0xffffffffu},
        {"2^63", juce::uint64{1} << 63},
        {"2^64 - 1", ~juce::uint64{0}},
        {"one byte more than the block holds", blockSize - trailerFieldsSize + 1},
        {"the block's size + 1", blockSize + 1},
        {"twice the block's size", 2 * blockSize},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        setComponentState(withTrailerSize(instrument, c.sizeField));
        EXPECT_NEAR(cutoff->getValue(), keptCutoff, 1e-6);
        EXPECT_EQ(bypass->getValue(), 1.0f);
    }

    // The same instrument state behind an empty trailer that fits is taken, bypass untouched.
    setComponentState(withTrailerSize(instrument, 0));
    EXPECT_NEAR(cutoff->getValue(), savedCutoff, 1e-6);
    EXPECT_EQ(bypass->getValue(), 1.0f);
}

TEST_F(Vst3StateTrailer, TheWrappersOwnTrailerRestoresBypass)
{
    const auto saving = loadInstance();
    ASSERT_NE(saving, nullptr);
    parameterNamed(*saving, "VCF Freq")->setValueNotifyingHost(savedCutoff);
    saving->getBypassParameter()->setValueNotifyingHost(1.0f);
    juce::MemoryBlock saved;
    saving->getStateInformation(saved);

    instance->setStateInformation(saved.getData(), (int)saved.getSize());
    EXPECT_EQ(bypass->getValue(), 1.0f);
    EXPECT_NEAR(cutoff->getValue(), savedCutoff, 1e-6);

    // The trailer alone fills its block exactly: it sets bypass and hands the instrument nothing.
    bypass->setValueNotifyingHost(0.0f);
    cutoff->setValueNotifyingHost(keptCutoff);
    setComponentState(WrittenState(componentStateOf(*saving)).trailer);
    EXPECT_EQ(bypass->getValue(), 1.0f);
    EXPECT_NEAR(cutoff->getValue(), keptCutoff, 1e-6);
}
