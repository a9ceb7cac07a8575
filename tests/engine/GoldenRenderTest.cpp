#include "engine/TK88Processor.h"
#include "engine/VoiceLanes.h"

#include "GoldenRenders.h"
#include "support/LanesKinds.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <utility>

namespace
{
int64_t sampleAt(double seconds, double rate)
{
    return (int64_t)std::llround(seconds * rate);
}

// FNV-1a over the bits of every value, so that a change in the last bit of any value
// changes the hash.
struct BitHash
{
    uint64_t value = 14695981039346656037ull;

    template <typename T> void add(T x)
    {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &x, sizeof(T));
        for (unsigned char b : bytes)
        {
            value ^= b;
            value *= 1099511628211ull;
        }
    }

    std::string text() const
    {
        char s[17];
        std::snprintf(s, sizeof s, "%016llx", (unsigned long long)value);
        return s;
    }
};

// Everything the voices and the bus carry from one sample to the next.
void addState(BitHash& h, const TK88Processor& p)
{
    for (const Voice& v : p.voices)
    {
        for (double x :
             {v.oscPhase,       v.oscIncrement,    v.subPhase,       v.subIncrement, v.filterStage[0],
              v.filterStage[1], v.filterStage[2],  v.filterStage[3], v.filterG,      v.filterK,
              v.filterGainComp, v.envLevel,        v.envOutput,      v.lfoPhase,     v.timeSinceNoteOn,
              v.frequency,      v.targetFrequency, v.glideCoeff,     v.vcaGain,      v.drift,
              v.driftTarget})
            h.add(x);
        for (int32_t x : {v.envStage, v.controlCounter, v.note, (int32_t)v.gate})
            h.add(x);
        h.add(v.startStamp);
    }
    for (double x :
         {p.voiceSumGain, p.hpfStage.hpState, p.hpfStage.shelfState, p.chorusState.lfoPhase, p.noiseState})
        h.add(x);
    for (const auto& tap : p.chorusTapFilters)
        h.add(tap.state);
    h.add(p.chorusState.writeIndex);
    for (float x : {p.satchSmoothed, p.delayMixSmoothed, p.delayFeedbackSmoothed})
        h.add(x);
}

struct RenderHashes
{
    std::string output;
    std::string state;
};

// Plays a scenario from a fresh processor with a seeded random generator, block by block.
RenderHashes renderHashes(const GoldenScenario& scenario)
{
    TK88Processor processor;
    for (const auto& setting : scenario.settings)
        setPlain(processor, setting.id, setting.value);
    processor.prepareToPlay(scenario.rate, scenario.block);
    processor.random.setSeed(goldenSeed);

    const int64_t length = sampleAt(scenario.seconds, scenario.rate);
    juce::AudioBuffer<float> buffer(scenario.channels, scenario.block);
    BitHash output, state;
    size_t nextChange = 0;
    for (int64_t start = 0; start < length; start += scenario.block)
    {
        const int64_t end = start + scenario.block;
        while (nextChange < scenario.changes.size() &&
               sampleAt(scenario.changes[nextChange].at, scenario.rate) < end)
        {
            const auto& change = scenario.changes[nextChange++];
            setPlain(processor, change.id, change.value);
        }

        juce::MidiBuffer midi;
        for (const auto& note : scenario.notes)
        {
            const int64_t on = sampleAt(note.at, scenario.rate);
            const int64_t off = sampleAt(note.at + note.length, scenario.rate);
            if (on >= start && on < end)
                midi.addEvent(juce::MidiMessage::noteOn(1, note.note, (juce::uint8)100), (int)(on - start));
            if (off >= start && off < end)
                midi.addEvent(juce::MidiMessage::noteOff(1, note.note), (int)(off - start));
        }

        processor.processBlock(buffer, midi);
        for (int ch = 0; ch < scenario.channels; ++ch)
            for (int i = 0; i < scenario.block; ++i)
                output.add(buffer.getSample(ch, i));
        addState(state, processor);
    }
    return {output.text(), state.text()};
}

// The results of the maths routines the render depends on, over the ranges it uses.
std::string mathsFingerprint()
{
    BitHash h;
    for (int i = 0; i < 4000; ++i)
    {
        double e[voiceLanes], t[voiceLanes], th[voiceLanes];
        for (int l = 0; l < voiceLanes; ++l)
        {
            const double u = (i * voiceLanes + l) / (4000.0 * voiceLanes);
            e[l] = -4.0 + 17.0 * u;
            t[l] = 1e-4 + 1.47 * u;
            th[l] = -12.0 + 24.0 * u;
            h.add(std::tan(t[l]));
            h.add(std::exp(-0.02 / (0.001 + u)));
            h.add(std::pow(2.0, e[l] / 12.0));
            h.add(std::exp2(e[l] / 100.0));
            h.add(std::tanh(th[l]));
            h.add(std::log10(1e-3 + u));
            h.add(std::pow((float)(0.1 + u), (float)u));
            h.add(std::tanh((float)th[l]));
            h.add(std::exp((float)-u));
        }
        exp2Lanes(e);
        tanLanes(t);
        tanhLanes(th);
        for (int l = 0; l < voiceLanes; ++l)
        {
            h.add(e[l]);
            h.add(t[l]);
            h.add(th[l]);
        }
    }
    return h.text();
}

// A scenario's hashes with the active set of routines, rendered once per process: the output
// and the state of a scenario are compared from one render.
const RenderHashes& renderedWithActiveKind(const GoldenScenario& scenario)
{
    static std::map<std::pair<std::string, LanesKind>, RenderHashes> rendered;
    const auto key = std::make_pair(scenario.name, activeLanesKind());
    auto found = rendered.find(key);
    if (found == rendered.end())
        found = rendered.emplace(key, renderHashes(scenario)).first;
    return found->second;
}

class GoldenRender : public ::testing::TestWithParam<GoldenScenario>
{
protected:
    void SetUp() override
    {
        reference = goldenReferenceFor(GetParam().name);
        ASSERT_NE(reference, nullptr) << "no reference for " << GetParam().name;
    }

    const GoldenReference* reference = nullptr;
    RestoreLanesKind restore;
};

// The render of every scenario stays what it was, sample for sample, with each set of
// vector maths routines this processor can run: on every machine and in every build.
TEST_P(GoldenRender, OutputIsUnchangedSampleForSample)
{
    const GoldenScenario& scenario = GetParam();
    for (LanesKind kind : allLanesKinds)
    {
        if (!useLanesKind(kind))
            continue;
        EXPECT_EQ(renderedWithActiveKind(scenario).output, reference->output)
            << scenario.name << ": the output with the " << lanesKindName(kind) << " routines";
    }
}

// The voices' and the bus's state after every block matches to the bit as well, with each set
// of routines, where the maths library computes as it did for the references. Where it does
// not, that set's state cannot match and the test shows as skipped, once the others have been
// compared.
TEST_P(GoldenRender, StateIsUnchangedBitForBit)
{
    const GoldenScenario& scenario = GetParam();
    std::string notCompared;
    for (LanesKind kind : allLanesKinds)
    {
        if (!useLanesKind(kind))
            continue;
        const std::string fingerprint = mathsFingerprint();
        if (fingerprint != goldenMathsFingerprint(kind))
        {
            notCompared += std::string(" the ") + lanesKindName(kind) +
                           " routines compute otherwise here (maths fingerprint " + fingerprint + ");";
            continue;
        }
        EXPECT_EQ(renderedWithActiveKind(scenario).state, reference->stateFor(kind))
            << scenario.name << ": the state with the " << lanesKindName(kind) << " routines";
    }
    if (!notCompared.empty())
        GTEST_SKIP() << scenario.name << ": the state cannot be compared:" << notCompared;
}

INSTANTIATE_TEST_SUITE_P(Scenarios, GoldenRender, ::testing::ValuesIn(goldenScenarios()),
                         [](const ::testing::TestParamInfo<GoldenScenario>& scenario)
                         {
                             std::string name = scenario.param.name;
                             for (auto& c : name)
                                 if (!std::isalnum((unsigned char)c))
                                     c = '_';
                             return name;
                         });
} // namespace
