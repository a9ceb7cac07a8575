/*
 * Tests the XML document form of the processor state. createStateXml writes a root with ui_scale
 * and latchpk attributes and one PARAM child for each parameter. applyStateXml reads such a
 * document back, keeping foreign tags, attributes and children, and snapping each value into its
 * range. applyPresetKeepingPerformance reads a preset the same way but keeps the performance
 * parameters and masks. The helpers from PresetTestSupport build documents through
 * parseDocumentText and compare plain values, masks and child order.
 */
#include "presets/PresetTestSupport.h"
#include "support/ExpectedParameters.h"

#include <gtest/gtest.h>

namespace
{
// The order in which a fresh parameter state holds its children: ascending bytes of the ids.
const std::vector<std::string> ascendingIds = {
    "arp",      "chorus",   "dco_lfo",  "dco_noise", "dco_pwm",    "dco_sub",    "del_fb",
    "del_mix",  "del_time", "env_a",    "env_d",     "env_r",      "env_s",      "ext_mode",
    "hpf",      "invert",   "key_host", "key_on",    "key_root",   "key_scale",  "lfo_delay",
    "lfo_rate", "master",   "mod_oct",  "mono",      "plate_hold", "plate_mode", "porta",
    "pwm_src",  "range",    "rev_mix",  "rev_size",  "rev_time",   "satch",      "smooth",
    "spread",   "strum",    "sync",     "transpose", "vca_level",  "vca_mode",   "vcf_env",
    "vcf_freq", "vcf_kybd", "vcf_lfo",  "vcf_pol",   "vcf_res",    "wave_pulse", "wave_saw"};
} // namespace

TEST(StateDocument, FreshDocumentHoldsScaleMasksAndAllParametersInIdOrder)
{
    TK88Processor processor;
    const auto document = processor.createStateXml();
    ASSERT_NE(document, nullptr);

    EXPECT_EQ(document->getTagName(), "PARAMS");
    // The root attributes come in this order: the scale first, then the twelve masks as
    // comma-separated numbers.
    EXPECT_EQ(attributeNames(*document), (std::vector<std::string>{"ui_scale", "latchpk"}));
    EXPECT_EQ(document->getStringAttribute("ui_scale"), "100");
    EXPECT_EQ(document->getStringAttribute("latchpk"), "0,0,0,0,0,0,0,0,0,0,0,0");

    EXPECT_EQ(childIds(*document), ascendingIds);
    for (auto* child : document->getChildIterator())
    {
        EXPECT_EQ(child->getTagName(), "PARAM");
        EXPECT_EQ(attributeNames(*child), (std::vector<std::string>{"id", "value"}));
    }

    // Every value is written with exactly one digit after the point.
    for (const auto& expected : expectedLayout)
        EXPECT_EQ(valueTextOf(*document, expected.id), juce::String(expected.defaultValue, 1).toStdString())
            << expected.id;
    EXPECT_EQ(valueTextOf(*document, "transpose"), "0.0");
}

TEST(StateDocument, WrittenValuesFollowChangesInTheDoubleForm)
{
    TK88Processor processor;
    setPlain(processor, "transpose", -12.0f);
    setPlain(processor, "vcf_freq", 127.0f);
    setPlain(processor, "key_scale", 8.0f);

    const auto document = processor.createStateXml();
    EXPECT_EQ(valueTextOf(*document, "transpose"), "-12.0");
    EXPECT_EQ(valueTextOf(*document, "vcf_freq"), "127.0");
    EXPECT_EQ(valueTextOf(*document, "key_scale"), "8.0");
}

TEST(StateDocument, AppliedDocumentSetsParametersScaleAndMasks)
{
    TK88Processor processor;
    const int revision = processor.uiRevision.load();
    processor.applyStateXml(*xml(R"(<PARAMS ui_scale="150" latchpk="1,2,3,4,5,6,7,8,9,10,11,-1">
        <PARAM id="vcf_freq" value="12.0"/><PARAM id="key_root" value="7"/><PARAM id="mono" value="1"/>
        </PARAMS>)"));

    EXPECT_EQ(plainValue(processor, "vcf_freq"), 12.0f);
    EXPECT_EQ(plainValue(processor, "key_root"), 7.0f);
    EXPECT_EQ(plainValue(processor, "mono"), 1.0f);
    EXPECT_EQ(processor.uiScalePercent, 150);
    // "-1" is read as a signed 32-bit number and stored as its unsigned bit pattern, 0xffffffff.
    EXPECT_EQ(masksOf(processor), (std::array<uint32_t, 12>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0xffffffffu}));
    EXPECT_EQ(processor.uiRevision.load(), revision + 1);
}

// A parameter absent from the document keeps its current value. The document's own children come
// first in the written order (vcf_res, lfo_rate), followed by the rest in ascending id order.
TEST(StateDocument, MissingParameterKeepsItsValueAndIsWrittenAfterTheDocumentsChildren)
{
    TK88Processor processor;
    setPlain(processor, "vcf_freq", 33.0f);
    setPlain(processor, "arp", 1.0f);

    processor.applyStateXml(
        *xml(R"(<PARAMS><PARAM id="vcf_res" value="5.0"/><PARAM id="lfo_rate" value="6.0"/></PARAMS>)"));

    EXPECT_EQ(plainValue(processor, "vcf_freq"), 33.0f);
    EXPECT_EQ(plainValue(processor, "arp"), 1.0f);
    EXPECT_EQ(plainValue(processor, "vcf_res"), 5.0f);

    const auto document = processor.createStateXml();
    auto expected = ascendingIds;
    expected.erase(std::find(expected.begin(), expected.end(), "vcf_res"));
    expected.erase(std::find(expected.begin(), expected.end(), "lfo_rate"));
    expected.insert(expected.begin(), {"vcf_res", "lfo_rate"});
    EXPECT_EQ(childIds(*document), expected);
    EXPECT_EQ(valueTextOf(*document, "vcf_freq"), "33.0");
    EXPECT_EQ(valueTextOf(*document, "arp"), "1.0");
}

TEST(StateDocument, ChildWithoutValueTakesTheDefaultAndIsWrittenWithIt)
{
    TK88Processor processor;
    setPlain(processor, "vcf_freq", 33.0f);
    setPlain(processor, "strum", 3.0f);

    processor.applyStateXml(*xml(R"(<PARAMS><PARAM id="vcf_freq"/><PARAM id="strum"/></PARAMS>)"));

    // A child without a value sets vcf_freq to its default of 90, not to the 33 it held before.
    EXPECT_EQ(plainValue(processor, "vcf_freq"), 90.0f);
    const auto document = processor.createStateXml();
    EXPECT_EQ(valueTextOf(*document, "vcf_freq"), "90.0");
    EXPECT_EQ(valueTextOf(*document, "strum"), "3.0");
}

// Text is read as a number and then clamped and rounded into the parameter's range. In these cases
// text that is not a number acts as 0, so "abc" for strum gives its lowest value, 1. Infinities
// and huge exponents clamp to the ends, "12.6" rounds to 13, and 0.7 for mono gives 1.
TEST(StateDocument, ValuesAreReadAsNumbersAndSnappedIntoTheirRanges)
{
    struct Case
    {
        const char* id;
        const char* text;
        float expected;
    };
    const Case cases[] = {
        {"vcf_freq", "300", 127.0f},
        {"vcf_freq", "-5", 0.0f},
        {"vcf_freq", "12.6", 13.0f},
        {"vcf_freq", "abc", 0.0f},
        {"vcf_freq", "nan", 0.0f},
        {"vcf_freq", "-nan", 0.0f},
        {"vcf_freq", "inf", 127.0f},
        {"vcf_freq", "1e39", 127.0f},
        {"vcf_freq", " 64", 64.0f},
        {"strum", "abc", 1.0f},
        {"strum", "nan", 1.0f},
        {"strum", "99", 10.0f},
        {"transpose", "-40", -12.0f},
        {"invert", "-5", -5.0f},
        {"key_root", "11.4", 11.0f},
        {"key_scale", "9", 8.0f},
        {"mono", "0.7", 1.0f},
        {"mono", "-3", 0.0f},
        {"vcf_freq", "1e9999999999", 127.0f},
        {"vcf_freq", "-1e9999999999", 0.0f},
        {"vcf_freq", "1e-9999999999", 0.0f},
        {"transpose", "-1e+00099999999999", -12.0f},
        {"vcf_freq", "1e999999999", 127.0f},
        {"transpose", "0e9999999999", 0.0f},
    };

    for (const auto& c : cases)
    {
        TK88Processor processor;
        // A start of 5 differs from every expected result, so a value left unchanged would fail
        // the check.
        setPlain(processor, c.id, 5.0f);
        const auto text =
            juce::String("<PARAMS><PARAM id=\"") + c.id + "\" value=\"" + c.text + "\"/></PARAMS>";
        processor.applyStateXml(*parseDocumentText(text));
        EXPECT_EQ(plainValue(processor, c.id), c.expected) << c.id << " = " << c.text;
    }
}

TEST(StateDocument, ReadValueTextIsKeptWhileTheParameterHoldsItsValue)
{
    TK88Processor processor;
    processor.applyStateXml(
        *xml(R"(<PARAMS><PARAM id="vcf_freq" value="30"/><PARAM id="vcf_res" value="30.00"/>
        <PARAM id="env_a" value="40"/></PARAMS>)"));

    auto document = processor.createStateXml();
    EXPECT_EQ(valueTextOf(*document, "vcf_freq"), "30");
    EXPECT_EQ(valueTextOf(*document, "vcf_res"), "30.00");
    EXPECT_EQ(valueTextOf(*document, "env_a"), "40");

    // Once vcf_freq moves, it is written in the one-decimal form again, while vcf_res keeps the
    // text it was read with.
    setPlain(processor, "vcf_freq", 31.0f);
    document = processor.createStateXml();
    EXPECT_EQ(valueTextOf(*document, "vcf_freq"), "31.0");
    EXPECT_EQ(valueTextOf(*document, "vcf_res"), "30.00");
}

TEST(StateDocument, ForeignRootTagAttributesAndChildrenAreKept)
{
    TK88Processor processor;
    processor.applyStateXml(*xml(R"(<SETTINGS owner="x" ui_scale="120"><NOTE text="hello"><INNER/></NOTE>
        <PARAM id="nope" value="3"/><PARAM value="4"/><PARAM id="env_a" value="20.0"/></SETTINGS>)"));

    EXPECT_EQ(plainValue(processor, "env_a"), 20.0f);
    const auto document = processor.createStateXml();
    EXPECT_EQ(document->getTagName(), "SETTINGS");
    EXPECT_EQ(attributeNames(*document), (std::vector<std::string>{"owner", "ui_scale", "latchpk"}));
    EXPECT_EQ(document->getStringAttribute("ui_scale"), "120");

    const auto ids = childIds(*document);
    // Three foreign children (NOTE, the unknown id, the child with no id) plus env_a come first;
    // the 48 other parameters follow, 52 children in all.
    ASSERT_EQ(ids.size(), 4u + 48u);
    EXPECT_EQ(std::vector<std::string>(ids.begin(), ids.begin() + 4),
              (std::vector<std::string>{"", "nope", "", "env_a"}));
    auto* note = document->getChildElement(0);
    EXPECT_EQ(note->getTagName(), "NOTE");
    EXPECT_EQ(note->getStringAttribute("text"), "hello");
    ASSERT_EQ(note->getNumChildElements(), 1);
    EXPECT_EQ(document->getChildElement(1)->getStringAttribute("value"), "3");
}

TEST(StateDocument, LaterChildWithTheSameIdDecides)
{
    TK88Processor processor;
    processor.applyStateXml(
        *xml(R"(<PARAMS><PARAM id="env_d" value="11.0"/><PARAM id="env_d" value="22.0"/></PARAMS>)"));
    // Both children name env_d; the later one is applied last and its 22 stays.
    EXPECT_EQ(plainValue(processor, "env_d"), 22.0f);
}

TEST(StateDocument, APropertyGivenTwiceIsReadAndWrittenBackAsTheFirst)
{
    // The tree makes "value" of a "base64:value" that holds a '.', beside the "value" itself: the
    // parameter state reads the first of the two, and so does what is written back, also once the
    // parameter has moved.
    TK88Processor first;
    first.applyStateXml(*xml(R"(<PARAMS><PARAM id="env_a" value="5" base64:value="0." note="x"/>)"
                             R"(<PARAM id="env_d" base64:value="0." value="7"/></PARAMS>)"));
    EXPECT_EQ(plainValue(first, "env_a"), 5.0f);
    EXPECT_EQ(plainValue(first, "env_d"), 0.0f);

    setPlain(first, "env_d", 12.0f);
    const auto document = first.createStateXml();
    // The written child keeps id, value and note; the base64:value attribute is not written back.
    EXPECT_EQ(attributeNames(*document->getChildElement(0)),
              (std::vector<std::string>{"id", "value", "note"}));
    EXPECT_EQ(valueTextOf(*document, "env_a"), "5");
    EXPECT_EQ(valueTextOf(*document, "env_d"), "12.0");

    TK88Processor second;
    second.applyStateXml(*document);
    EXPECT_EQ(allPlainValues(second), allPlainValues(first));
}

TEST(StateDocument, TheFrameworkKeepsAnyTagThatNamesAParameter)
{
    // Any child whose "id" names a parameter takes it over, whatever its tag.
    TK88Processor processor;
    processor.applyStateXml(*xml(R"(<PARAMS><OTHER id="env_s" value="17"/></PARAMS>)"));
    EXPECT_EQ(plainValue(processor, "env_s"), 17.0f);
}

TEST(StateDocument, AppliedDocumentRoundTripsToAnotherProcessor)
{
    TK88Processor first;
    setDistinctState(first);

    TK88Processor second;
    second.applyStateXml(*first.createStateXml());
    EXPECT_EQ(allPlainValues(second), allPlainValues(first));
    EXPECT_EQ(second.uiScalePercent, 175);
    EXPECT_EQ(masksOf(second), masksOf(first));
}

TEST(PresetLoad, KeepsThePerformanceParametersAndMasks)
{
    TK88Processor processor;
    setPlain(processor, "key_root", 5.0f);
    setPlain(processor, "transpose", -3.0f);
    setPlain(processor, "mono", 1.0f);
    processor.latchMasks[4] = 0x81u;
    const int revision = processor.uiRevision.load();

    processor.applyPresetKeepingPerformance(*xml(R"(<PARAMS ui_scale="80" latchpk="9,9,9,9,9,9,9,9,9,9,9,9">
        <PARAM id="key_root" value="0.0"/><PARAM id="transpose" value="7.0"/><PARAM id="mono" value="0.0"/>
        <PARAM id="vcf_freq" value="12.0"/><PARAM id="env_r" value="99.0"/></PARAMS>)"));

    // key_root, transpose and mono keep their values against the preset's; vcf_freq and env_r take
    // the preset's values.
    EXPECT_EQ(plainValue(processor, "key_root"), 5.0f);
    EXPECT_EQ(plainValue(processor, "transpose"), -3.0f);
    EXPECT_EQ(plainValue(processor, "mono"), 1.0f);
    EXPECT_EQ(plainValue(processor, "vcf_freq"), 12.0f);
    EXPECT_EQ(plainValue(processor, "env_r"), 99.0f);
    // The scale is taken from the preset, but the masks stay as they were, and uiRevision rises by
    // two for this one load.
    EXPECT_EQ(processor.uiScalePercent, 80);
    EXPECT_EQ(masksOf(processor), (std::array<uint32_t, 12>{0, 0, 0, 0, 0x81u, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(processor.uiRevision.load(), revision + 2);

    // The written state carries the kept values, not the preset's.
    const auto document = processor.createStateXml();
    EXPECT_EQ(valueTextOf(*document, "key_root"), "5.0");
    EXPECT_EQ(valueTextOf(*document, "transpose"), "-3.0");
}

namespace
{
// Records every parameter change the processor reports, with its host index and normalised value.
struct ParameterChanges : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged(juce::AudioProcessor*, int index, float value) override
    {
        changes.push_back({index, value});
    }
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails&) override {}

    std::vector<float> valuesOf(int index) const
    {
        std::vector<float> values;
        for (const auto& [i, v] : changes)
            if (i == index)
                values.push_back(v);
        return values;
    }

    std::vector<std::pair<int, float>> changes;
};

int hostIndexOf(TK88Processor& processor, juce::StringRef id)
{
    // getParameterIndex is the index the host sees in audioProcessorParameterChanged.
    return processor.parameters.getParameter(id)->getParameterIndex();
}
} // namespace

TEST(PresetLoad, HostSeesThePerformanceParametersSetAgainButNeverAtThePresetsValues)
{
    TK88Processor processor;
    setPlain(processor, "key_root", 5.0f);
    setPlain(processor, "mono", 1.0f);
    ParameterChanges host;
    processor.addListener(&host);

    // A performance id named twice, and one without a value, which would read as its default.
    processor.applyPresetKeepingPerformance(*xml(R"(<PARAMS><PARAM id="key_root" value="0.0"/>
        <PARAM id="key_on" value="1.0"/><PARAM id="mono"/><PARAM id="vcf_freq" value="12.0"/>
        <OTHER id="key_root" value="3"/></PARAMS>)"));
    processor.removeListener(&host);

    // Values are normalised: key_root kept at 5 in a range of 0 to 11 is reported as 5/11, and
    // once only, even though the preset names it twice.
    EXPECT_EQ(host.valuesOf(hostIndexOf(processor, "key_root")), (std::vector<float>{5.0f / 11.0f}));
    EXPECT_EQ(host.valuesOf(hostIndexOf(processor, "key_on")), (std::vector<float>{1.0f}));
    EXPECT_EQ(host.valuesOf(hostIndexOf(processor, "mono")), (std::vector<float>{1.0f}));
    // vcf_freq 12 in a range of 0 to 127 is reported once as 12/127, while env_r, absent from the
    // preset, is never reported.
    EXPECT_EQ(host.valuesOf(hostIndexOf(processor, "vcf_freq")), (std::vector<float>{12.0f / 127.0f}));
    EXPECT_EQ(host.valuesOf(hostIndexOf(processor, "env_r")), (std::vector<float>{}));
}
