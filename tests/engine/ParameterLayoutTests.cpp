/*
 * Builds a TK88Processor and checks the parameter layout the host sees: the count and order
 * against expectedLayout, each parameter's kind and range, and the texts of the choices. It also
 * checks how normalised host values are rounded to whole plain steps, read back through paramRaw.
 */
#include "support/ExpectedParameters.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

TEST(ParameterLayout, HostSeesFortyNineParametersInOrderAtTheirDefaults)
{
    TK88Processor processor;
    const auto& params = processor.getParameters();
    // Index i is compared with expectedLayout[i], so order matters as well as content.
    ASSERT_EQ(params.size(), 49);

    for (int i = 0; i < params.size(); ++i)
    {
        const auto& expected = expectedLayout[i];
        auto* p = dynamic_cast<juce::RangedAudioParameter*>(params[i]);
        ASSERT_NE(p, nullptr);
        SCOPED_TRACE(expected.id);
        EXPECT_EQ(p->getParameterID(), expected.id);
        EXPECT_EQ(p->getName(100), expected.name);
        EXPECT_EQ(p->getLabel(), "");
        EXPECT_TRUE(p->isAutomatable());
        EXPECT_FLOAT_EQ(processor.paramRaw(expected.id), expected.defaultValue);
        // The default is checked twice: as the processor reads it, and as the host's normalised
        // default maps back to a plain value.
        EXPECT_FLOAT_EQ(p->convertFrom0to1(p->getDefaultValue()), expected.defaultValue);
    }
}

TEST(ParameterLayout, KindsRangesAndChoiceTexts)
{
    TK88Processor processor;
    int floats = 0, choices = 0, bools = 0, ints = 0;
    for (auto* p : processor.getParameters())
    {
        if (auto* f = dynamic_cast<juce::AudioParameterFloat*>(p))
        {
            ++floats;
            // Every float is a fader of whole steps from 0 to 127, with no skew.
            EXPECT_EQ(f->range.start, 0.0f);
            EXPECT_EQ(f->range.end, 127.0f);
            EXPECT_EQ(f->range.interval, 1.0f);
            EXPECT_EQ(f->range.skew, 1.0f);
        }
        else if (dynamic_cast<juce::AudioParameterChoice*>(p))
            ++choices;
        else if (dynamic_cast<juce::AudioParameterBool*>(p))
            ++bools;
        else if (dynamic_cast<juce::AudioParameterInt*>(p))
            ++ints;
    }
    // 25 + 10 + 9 + 5 = 49, so every parameter falls into exactly one of the four kinds.
    EXPECT_EQ(floats, 25);
    EXPECT_EQ(choices, 10);
    EXPECT_EQ(bools, 9);
    EXPECT_EQ(ints, 5);

    auto choicesOf = [&](const char* id)
    { return dynamic_cast<juce::AudioParameterChoice*>(processor.parameters.getParameter(id))->choices; };
    EXPECT_EQ(choicesOf("range"), juce::StringArray({"16'", "8'", "4'"}));
    EXPECT_EQ(choicesOf("key_root").joinIntoString(","), "C,C#,D,D#,E,F,F#,G,G#,A,A#,B");
    EXPECT_EQ(choicesOf("key_scale").joinIntoString(","),
              "MAJOR,MINOR,DORIAN,PHRYGIAN,LYDIAN,MIXOLYDIAN,LOCRIAN,HARM MINOR,MEL MINOR");
    EXPECT_EQ(choicesOf("chorus"), juce::StringArray({"OFF", "I", "II"}));
    EXPECT_EQ(choicesOf("mod_oct"), juce::StringArray({"C1", "C2", "C3"}));

    auto intRange = [&](const char* id)
    {
        auto* p = dynamic_cast<juce::AudioParameterInt*>(processor.parameters.getParameter(id));
        return std::make_pair(p->getRange().getStart(), p->getRange().getEnd());
    };
    EXPECT_EQ(intRange("hpf"), std::make_pair(0, 3));
    EXPECT_EQ(intRange("transpose"), std::make_pair(-12, 12));
    EXPECT_EQ(intRange("spread"), std::make_pair(0, 5));
    EXPECT_EQ(intRange("invert"), std::make_pair(-5, 5));
    EXPECT_EQ(intRange("strum"), std::make_pair(1, 10));
}

TEST(ParameterLayout, HostValuesBetweenStepsReadAsWholeSteps)
{
    TK88Processor processor;
    struct Case
    {
        const char* id;
        float normalised;
        float expectedPlain;
    };
    // Plain = start + normalised x span, rounded to the step. Strum 1 + 0.52 x 9 = 5.68 reads 6,
    // transpose -12 + 0.51 x 24 = 0.24 reads 0, key_scale 0.49 x 8 = 3.92 reads choice 4, and the
    // bool wave_pulse reads 1 from 0.7.
    const Case cases[] = {
        {"vcf_freq", 63.4f / 127.0f, 63.0f},
        {"vcf_freq", 63.6f / 127.0f, 64.0f},
        {"vcf_freq", 1.0f, 127.0f},
        {"strum", 0.0f, 1.0f},
        {"strum", 0.52f, 6.0f},
        {"transpose", 0.0f, -12.0f},
        {"transpose", 0.51f, 0.0f},
        {"invert", 1.0f, 5.0f},
        {"key_scale", 0.49f, 4.0f},
        {"wave_pulse", 0.7f, 1.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        processor.parameters.getParameter(c.id)->setValueNotifyingHost(c.normalised);
        EXPECT_FLOAT_EQ(processor.paramRaw(c.id), c.expectedPlain);
    }
    // vcf_freq was last set to 1.0, so its normalised value reads back as 1.
    EXPECT_FLOAT_EQ(processor.paramNorm("vcf_freq"), 1.0f);
}

TEST(ParameterLayout, FloatFadersShowWholeNumbers)
{
    TK88Processor processor;
    auto* p = processor.parameters.getParameter("vcf_freq");
    // Shown as a whole number: 90 at the default and 127 at the top.
    EXPECT_EQ(p->getCurrentValueAsText(), "90");
    p->setValueNotifyingHost(1.0f);
    EXPECT_EQ(p->getCurrentValueAsText(), "127");
}
