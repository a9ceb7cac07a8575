#include "engine/TK88Processor.h"

#include "SignalMeasure.h"
#include "support/ExpectedParameters.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr float inf = std::numeric_limits<float>::infinity();

// Sends a normalised value as a host does, whatever the number.
void sendNormalised(TK88Processor& processor, juce::StringRef id, float value)
{
    processor.parameters.getParameter(id)->setValueNotifyingHost(value);
}
} // namespace

// Every parameter, each value a host may send that is no finite number: the instrument reads the
// value the parameter had, the default before any change, and the last finite value after one,
// whatever the framework's parameter made of it (a NaN kept, the lowest step, an end of the range).
TEST(FiniteParameterValues, EveryParameterReadsAsItsLastFiniteValue)
{
    TK88Processor processor;
    for (const auto& expected : expectedLayout)
    {
        SCOPED_TRACE(expected.id);
        auto* p = processor.parameters.getParameter(expected.id);
        const float lowest = p->convertFrom0to1(0.0f);
        const float other = expected.defaultValue == lowest ? p->convertFrom0to1(1.0f) : lowest;
        for (const float earlier : {expected.defaultValue, other})
        {
            setPlain(processor, expected.id, earlier);
            for (const float bad : {notANumber, inf, -inf})
            {
                sendNormalised(processor, expected.id, bad);
                EXPECT_EQ(processor.paramRaw(expected.id), earlier) << bad;
                EXPECT_EQ(processor.paramNorm(expected.id), earlier / 127.0f) << bad;
            }
        }
        setPlain(processor, expected.id, expected.defaultValue);
        EXPECT_EQ(processor.paramRaw(expected.id), expected.defaultValue);
    }
}

// The audio thread reads through the same place: a NaN for a level, a choice or a mode flag
// changes nothing a block plays.
TEST(FiniteParameterValues, BlocksPlayTheLastFiniteValues)
{
    const auto levelOf = [](bool sendNaNs)
    {
        ProcessorHarness h;
        h->random.setSeed(7);
        h.set("vca_level", 90.0f);
        h.set("del_mix", 40.0f);
        h.set("rev_mix", 50.0f);
        if (sendNaNs)
            for (const char* id :
                 {"vca_level", "master", "del_mix", "rev_mix", "key_on", "vcf_freq", "chorus", "range"})
                sendNormalised(*h, id, notANumber);
        juce::AudioBuffer<float> audio(2, 512);
        std::vector<double> left;
        h.run(audio, press(62));
        for (int i = 0; i < 20; ++i)
        {
            h.run(audio);
            for (int s = 0; s < 512; ++s)
                left.push_back(audio.getSample(0, s));
        }
        return measure::rms(left);
    };
    const double usual = levelOf(false);
    EXPECT_GT(usual, 0.01);
    EXPECT_EQ(levelOf(true), usual);
}

TEST(FiniteParameterValues, ASavedStateHoldsTheLastFiniteValue)
{
    TK88Processor processor;
    setPlain(processor, "vcf_freq", 33.0f);
    setPlain(processor, "transpose", -4.0f);
    sendNormalised(processor, "vcf_freq", notANumber);
    sendNormalised(processor, "transpose", notANumber);

    const auto document = processor.createStateXml();
    ASSERT_NE(document, nullptr);
    int checked = 0;
    for (const auto* child : document->getChildIterator())
    {
        const auto id = child->getStringAttribute("id");
        if (id == "vcf_freq" || id == "transpose")
        {
            EXPECT_EQ(child->getDoubleAttribute("value"), id == "vcf_freq" ? 33.0 : -4.0) << id;
            ++checked;
        }
    }
    EXPECT_EQ(checked, 2);

    TK88Processor restored;
    restored.applyStateXml(*document);
    EXPECT_EQ(restored.parameters.getRawParameterValue("vcf_freq")->load(), 33.0f);
    EXPECT_EQ(restored.parameters.getRawParameterValue("transpose")->load(), -4.0f);
}
