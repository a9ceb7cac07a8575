/*
 * Checks how attribute text in preset documents becomes processor state: an atoi-style integer
 * reader, the clamped ui_scale, the twelve latch masks in "latchpk" and a limit for overlong
 * exponents. Each processor case starts from a known prior value, so an unchanged field shows the
 * attribute was ignored.
 */
#include "presets/DocumentAttributes.h"
#include "presets/PresetTestSupport.h"
#include "presets/StateTree.h"

#include <gtest/gtest.h>

TEST(AtoiRule, ReadsLeadingSpaceSignAndDigitsOnly)
{
    // Reading stops at the first non-digit, so "150%" gives 150 and "0x10" gives 0. A sign must
    // touch its digits, and values past the int32 range saturate to its ends.
    const std::pair<const char*, int32_t> cases[] = {
        {"150", 150},
        {"  \t\n42", 42},
        {"+120", 120},
        {"-5", -5},
        {"150%", 150},
        {"12.9", 12},
        {"abc", 0},
        {"", 0},
        {"- 5", 0},
        {"+-5", 0},
        {"0x10", 0},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"99999999999999999999", 2147483647},
        {"-99999999999999999999", -2147483647 - 1},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(readIntegerAtoiStyle(text), expected) << '"' << text << '"';
}

TEST(UiScale, IsReadByTheAtoiRuleAndClamped)
{
    // Values clamp to 50..200, so "abc" reads as 0 and becomes 50. With no attribute, the prior
    // 150 stays.
    const std::pair<const char*, int32_t> cases[] = {
        {R"(<PARAMS ui_scale="300"/>)", 200},
        {R"(<PARAMS ui_scale="20"/>)", 50},
        {R"(<PARAMS ui_scale="abc"/>)", 50},
        {R"(<PARAMS ui_scale=""/>)", 50},
        {R"(<PARAMS ui_scale=" 125x"/>)", 125},
        {R"(<PARAMS ui_scale="+75"/>)", 75},
        {R"(<PARAMS/>)", 150},
    };
    for (const auto& [text, expected] : cases)
    {
        TK88Processor processor;
        processor.uiScalePercent = 150;
        processor.applyStateXml(*xml(text));
        EXPECT_EQ(processor.uiScalePercent, expected) << text;
    }
}

TEST(LatchText, IsTwelveSignedDecimalsJoinedByCommas)
{
    LatchMasks masks{};
    EXPECT_EQ(latchMaskText(masks), "0,0,0,0,0,0,0,0,0,0,0,0");

    // Masks are written as signed 32-bit decimals: 0x80000000 prints as -2147483648 and 0xffffffff
    // as -1.
    masks = {1, 2, 0x80000000u, 0xffffffffu, 0, 0, 0, 0, 0, 0, 0, 4095};
    EXPECT_EQ(latchMaskText(masks), "1,2,-2147483648,-1,0,0,0,0,0,0,0,4095");
    EXPECT_EQ(latchMasksFromText(latchMaskText(masks)), masks);
}

TEST(LatchText, OnlyExactlyTwelveTokensChangeTheMasks)
{
    const LatchMasks before{7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7};
    struct Case
    {
        const char* latchpk; // nullptr: attribute absent
        std::optional<LatchMasks> expected;
    };
    // Each comma-separated token is read by the atoi rule. An empty token is 0, "-1" wraps to
    // 0xffffffff and 4294967295 saturates to 0x7fffffff. A leading quote makes the first token 0.
    const Case cases[] = {
        {"1,2,3,4,5,6,7,8,9,10,11,12", LatchMasks{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"1,2,3,4,5,6,7,8,9,10,11", std::nullopt},
        {"1,2,3,4,5,6,7,8,9,10,11,12,13", std::nullopt},
        {"1,2,3,4,5,6,7,8,9,10,11,", LatchMasks{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0}},
        {",,,,,,,,,,,", LatchMasks{}},
        {" 1, x,-1,4294967295,8,8,8,8,8,8,8,8",
         LatchMasks{1, 0, 0xffffffffu, 0x7fffffffu, 8, 8, 8, 8, 8, 8, 8, 8}},
        {"\"1,2,3,4,5,6,7,8,9,10,11,12\"", LatchMasks{0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"", std::nullopt},
        {nullptr, std::nullopt},
    };

    for (const auto& c : cases)
    {
        TK88Processor processor;
        for (size_t i = 0; i < 12; ++i)
            processor.latchMasks[i] = before[i];

        juce::XmlElement document("PARAMS");
        if (c.latchpk != nullptr)
            document.setAttribute("latchpk", c.latchpk);
        processor.applyStateXml(document);

        EXPECT_EQ(masksOf(processor), c.expected.value_or(before)) << (c.latchpk ? c.latchpk : "(absent)");
    }
}

TEST(ValueText, OverlongExponentStandsForItsLimit)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Ten-digit exponents such as 9999999999 or 1234567890 give infinity by the sign, or 0 for a
    // negative exponent or zero mantissa. 999999999, or no mantissa digit, gives none.
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"1e9999999999", inf},         {" -2.5E+1234567890", -inf},    {"7e-1234567890", 0.0},
        {"0.000e1234567890", 0.0},     {"+.5e00001234567890", inf},    {"1e999999999", std::nullopt},
        {"e1234567890", std::nullopt}, {".e1234567890", std::nullopt}, {"30.0", std::nullopt},
        {"nan", std::nullopt},         {"1e", std::nullopt},           {"", std::nullopt},
    };
    for (const auto& [text, limit] : cases)
        EXPECT_EQ(limitOfOverlongExponent(text), limit) << text;
}
