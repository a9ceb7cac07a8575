#include "host/Vst3Bundle.h"
#include "support/WrapperTrailers.h"

#include <vector>

namespace
{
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

    // The instrument's block of a state whose cutoff is savedCutoff, and the private data the
    // wrapper wrote behind it.
    WrittenState savedState()
    {
        cutoff->setValueNotifyingHost(savedCutoff);
        WrittenState written(componentStateOf(*instance));
        EXPECT_GT(written.privateData.getSize(), 0u);
        EXPECT_EQ(juce::ByteOrder::littleEndianInt64(written.trailer.getData()), 0);
        return written;
    }

    // A refused block leaves the cutoff and the bypass as they were, whichever way the bypass
    // stood before it.
    void expectRefused(const juce::MemoryBlock& block)
    {
        for (const float keptBypass : {0.0f, 1.0f})
        {
            SCOPED_TRACE(keptBypass == 0.0f ? "bypass off before" : "bypass on before");
            cutoff->setValueNotifyingHost(keptCutoff);
            bypass->setValueNotifyingHost(keptBypass);
            setComponentState(block);
            EXPECT_NEAR(cutoff->getValue(), keptCutoff, 1e-6);
            EXPECT_EQ(bypass->getValue(), keptBypass);
        }
    }

    juce::AudioProcessorParameter* cutoff = nullptr;
    juce::AudioProcessorParameter* bypass = nullptr;
};
} // namespace

// A size field larger than the block once read before the block's start and took the host down;
// such a block is refused whole, even with a good instrument state in front of the trailer.
TEST_F(Vst3StateTrailer, SizeFieldsPastTheBlockAreRefusedAndChangeNothing)
{
    const auto instrument = savedState().instrument;
    const auto blockSize = (juce::uint64)(instrument.getSize() + trailerFieldsSize);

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
        expectRefused(withTrailer(instrument, {}, c.sizeField));
    }

    // The same instrument state behind an empty trailer that fits is taken, bypass untouched.
    bypass->setValueNotifyingHost(1.0f);
    setComponentState(withTrailer(instrument, {}));
    EXPECT_NEAR(cutoff->getValue(), savedCutoff, 1e-6);
    EXPECT_EQ(bypass->getValue(), 1.0f);
}

// The tree reader trusts every count and every level in the private data: counts it looped
// over for a minute, counts it reserved memory for and crashed, a nesting that overflowed the
// stack. The wrapper reads only the private data it writes itself; any other refuses the block.
TEST_F(Vst3StateTrailer, PrivateDataTheWrapperDoesNotWriteIsRefusedWhole)
{
    const auto written = savedState();
    const auto& instrument = written.instrument;
    const auto& own = written.privateData;
    auto ownAndAByte = own;
    ownAndAByte.append("", 1);

    struct Case
    {
        const char* name;
        juce::MemoryBlock privateData;
    };
    std::vector<Case> cases = {
        {"a tree claiming 10^8 properties", privateDataClaimingProperties(100'000'000)},
        {"a tree claiming 2^31 - 1 properties", privateDataClaimingProperties(0x7fffffff)},
        {"a tree claiming 10^9 children, one present", privateDataClaimingChildren(1'000'000'000)},
        {"a tree claiming 2^31 - 1 children, one present", privateDataClaimingChildren(0x7fffffff)},
        {"trees nested 50,000 deep", privateDataNested(50'000)},
        {"the bypass and another property",
         TreeBytes().tree(trailerText, 2).property("Bypass", true).property("Other", 1).children(0).bytes()},
        {"the bypass as a number",
         TreeBytes().tree(trailerText, 1).property("Bypass", 1).children(0).bytes()},
        {"the bypass with a child", TreeBytes()
                                        .tree(trailerText, 1)
                                        .property("Bypass", true)
                                        .children(1)
                                        .tree("a", 0)
                                        .children(0)
                                        .bytes()},
        {"the wrapper's tree and a byte after it", ownAndAByte},
        {"the wrapper's tree without its last byte", juce::MemoryBlock(own.getData(), own.getSize() - 1)},
    };
    // Any one byte of the wrapper's own changed: no such change turns one bypass into the other.
    for (size_t at = 0; at < own.getSize(); ++at)
    {
        auto changed = own;
        changed[at] = (char)(changed[at] ^ 0x40);
        cases.push_back({"the wrapper's tree with one byte changed", changed});
    }

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        expectRefused(withTrailer(instrument, c.privateData));
    }

    // The instance lives on and takes a state it wrote.
    setComponentState(withTrailer(instrument, wrapperPrivateData(true)));
    EXPECT_NEAR(cutoff->getValue(), savedCutoff, 1e-6);
    EXPECT_EQ(bypass->getValue(), 1.0f);
}

TEST_F(Vst3StateTrailer, TheWrappersOwnTrailerRestoresBypassEitherWay)
{
    for (const bool bypassed : {false, true})
    {
        SCOPED_TRACE(bypassed ? "bypass on" : "bypass off");
        const auto saving = loadInstance();
        ASSERT_NE(saving, nullptr);
        parameterNamed(*saving, "VCF Freq")->setValueNotifyingHost(savedCutoff);
        saving->getBypassParameter()->setValueNotifyingHost(bypassed ? 1.0f : 0.0f);
        juce::MemoryBlock saved;
        saving->getStateInformation(saved);

        // The trees the tests build are laid out as the wrapper writes them.
        const WrittenState written(componentStateOf(*saving));
        EXPECT_EQ(written.privateData, wrapperPrivateData(bypassed));

        bypass->setValueNotifyingHost(bypassed ? 0.0f : 1.0f);
        cutoff->setValueNotifyingHost(keptCutoff);
        instance->setStateInformation(saved.getData(), (int)saved.getSize());
        EXPECT_EQ(bypass->getValue(), bypassed ? 1.0f : 0.0f);
        EXPECT_NEAR(cutoff->getValue(), savedCutoff, 1e-6);

        // The trailer alone fills its block exactly: it sets bypass and hands the instrument
        // nothing.
        bypass->setValueNotifyingHost(bypassed ? 0.0f : 1.0f);
        cutoff->setValueNotifyingHost(keptCutoff);
        setComponentState(written.trailer);
        EXPECT_EQ(bypass->getValue(), bypassed ? 1.0f : 0.0f);
        EXPECT_NEAR(cutoff->getValue(), keptCutoff, 1e-6);
    }
}
