#include "presets/DocumentText.h"
#include "presets/StateBlock.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <tuple>

// The host's state calls come on threads of its own while the message thread loads presets.

namespace
{
// The first time the watched parameter changes, another thread sets the target: a host's
// automation arriving in the middle of an applied state.
struct ChangeFromAnotherThread : juce::AudioProcessorParameter::Listener
{
    juce::AudioProcessorParameter& target;
    float normalisedValue;
    bool happened = false;

    ChangeFromAnotherThread(juce::AudioProcessorParameter& t, float v) : target(t), normalisedValue(v) {}

    void parameterValueChanged(int, float) override
    {
        if (happened)
            return;
        happened = true;
        std::thread host([this] { target.setValueNotifyingHost(normalisedValue); });
        host.join();
    }
    void parameterGestureChanged(int, bool) override {}
};
} // namespace

// A document applied as a state or loaded as a preset while the host sets the transpose from
// another thread. A state that does not name the transpose carries over the value read before
// its tree is applied; a preset keeps the transpose it found, and puts it back at the end.
struct HostChangeCase
{
    const char* name;
    bool asPreset;
    const char* document;
};

static void PrintTo(const HostChangeCase& row, std::ostream* os)
{
    *os << row.name;
}

class HostChangeThreads : public ::testing::TestWithParam<HostChangeCase>
{
};

TEST_P(HostChangeThreads, IsKeptThroughTheApply)
{
    const auto& c = GetParam();
    TK88Processor processor;
    setPlain(processor, "vcf_freq", 20.0f);
    setPlain(processor, "transpose", -4.0f);

    const auto document = parseDocumentText(c.document);
    ASSERT_NE(document, nullptr);
    auto* cutoff = processor.parameters.getParameter("vcf_freq");
    auto* transpose = processor.parameters.getParameter("transpose");
    // The host sets 7 while the cutoff is being applied.
    ChangeFromAnotherThread host(*transpose, transpose->convertTo0to1(7.0f));
    cutoff->addListener(&host);
    if (c.asPreset)
        processor.applyPresetKeepingPerformance(*document);
    else
        processor.applyStateXml(*document);
    cutoff->removeListener(&host);

    ASSERT_TRUE(host.happened);
    EXPECT_EQ(processor.paramRaw("vcf_freq"), 90.0f);
    EXPECT_EQ(processor.paramRaw("transpose"), 7.0f);
}

const HostChangeCase hostChangeCases[] = {
    {"StateNamingTheCutoffOnly", false, R"(<PARAMS><PARAM id="vcf_freq" value="90.0"/></PARAMS>)"},
    {"PresetNamingTheCutoffOnly", true, R"(<PARAMS><PARAM id="vcf_freq" value="90.0"/></PARAMS>)"},
    {"PresetWithATransposeOfItsOwn", true,
     R"(<PARAMS><PARAM id="transpose" value="11.0"/><PARAM id="vcf_freq" value="90.0"/></PARAMS>)"},
};

INSTANTIATE_TEST_SUITE_P(State, HostChangeThreads, ::testing::ValuesIn(hostChangeCases),
                         [](const auto& row) { return std::string(row.param.name); });

namespace
{
// What a saved state says about the values that tell the documents below apart.
using StateSummary = std::tuple<int, float, float, float, juce::String>;

float savedValue(const juce::XmlElement& state, const char* id)
{
    for (auto* child : state.getChildIterator())
        if (child->getStringAttribute("id") == id)
            return (float)child->getDoubleAttribute("value");
    return -100.0f;
}

StateSummary summaryOf(const juce::MemoryBlock& block)
{
    juce::String text;
    if (!readStateBlockText(block.getData(), (int)block.getSize(), text))
        return {};
    const auto state = parseDocumentText(text);
    if (state == nullptr)
        return {};
    return {state->getIntAttribute("ui_scale"), savedValue(*state, "vcf_freq"),
            savedValue(*state, "transpose"), savedValue(*state, "key_root"),
            state->getStringAttribute("latchpk").upToFirstOccurrenceOf(",", false, false)};
}

std::unique_ptr<juce::XmlElement> document(int scale, int latch, float cutoff, float transpose, float keyRoot)
{
    juce::StringArray masks;
    for (int i = 0; i < 12; ++i)
        masks.add(juce::String(latch));
    return parseDocumentText("<PARAMS ui_scale=\"" + juce::String(scale) + "\" latchpk=\"" +
                             masks.joinIntoString(",") + "\"><PARAM id=\"vcf_freq\" value=\"" +
                             juce::String(cutoff) + "\"/><PARAM id=\"transpose\" value=\"" +
                             juce::String(transpose) + "\"/><PARAM id=\"key_root\" value=\"" +
                             juce::String(keyRoot) + "\"/></PARAMS>");
}
} // namespace

TEST(StateThreads, SavedStatesAreWholeWhileStatesAndPresetsAreApplied)
{
    TK88Processor processor;
    const auto stateA = document(80, 1, 10.0f, -3.0f, 4.0f);
    const auto stateB = document(160, 2, 100.0f, 5.0f, 7.0f);
    const auto preset = document(120, 3, 50.0f, 11.0f, 0.0f); // keeps transpose, key and latches
    processor.applyStateXml(*stateA);

    // Each state, alone and with the preset loaded over it.
    const std::set<StateSummary> whole = {
        {80, 10.0f, -3.0f, 4.0f, "1"},
        {120, 50.0f, -3.0f, 4.0f, "1"},
        {160, 100.0f, 5.0f, 7.0f, "2"},
        {120, 50.0f, 5.0f, 7.0f, "2"},
    };

    // Whatever a reader sees of the parameters and the scale comes from one of the documents.
    const std::set<float> documentCutoffs = {10.0f, 50.0f, 100.0f};
    const std::set<int> documentScales = {80, 120, 160};

    std::atomic<bool> applying{true};
    std::thread applier(
        [&]
        {
            for (int i = 0; i < 40; ++i)
            {
                processor.applyStateXml(*stateB);
                processor.applyPresetKeepingPerformance(*preset);
                processor.applyStateXml(*stateA);
                processor.applyPresetKeepingPerformance(*preset);
            }
            applying = false;
        });

    int saved = 0, torn = 0, strays = 0;
    do
    {
        juce::MemoryBlock block;
        processor.getStateInformation(block);
        torn += whole.count(summaryOf(block)) == 0 ? 1 : 0;
        strays += documentCutoffs.count(processor.paramRaw("vcf_freq")) == 0 ? 1 : 0;
        strays += documentScales.count(processor.uiScalePercent.load()) == 0 ? 1 : 0;
        ++saved;
    } while (applying);
    applier.join();

    EXPECT_EQ(torn, 0) << "of " << saved << " saved states";
    EXPECT_EQ(strays, 0);
}
