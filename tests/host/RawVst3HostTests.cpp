/*
 * Each test gets its own RawVst3Host, loaded from the bundle and started at 48 kHz with 512-sample
 * blocks before the test body runs. The tests check the controller's parameter list and programs,
 * the chord one key sends out, and a Key Mode value that takes effect whether it is set through
 * the controller or queued in a block.
 */
#include "host/RawVst3Host.h"
#include "support/ExpectedParameters.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Root mean square over both channels of the last block only, so it reflects whatever process call
// ran most recently.
double blockRms(const RawVst3Host& host)
{
    double sum = 0.0;
    for (int c = 0; c < 2; ++c)
        for (int32_t i = 0; i < host.lastBlockSize(); ++i)
            sum += (double)host.output(c)[i] * host.output(c)[i];
    return std::sqrt(sum / (2.0 * host.lastBlockSize()));
}

// Keeps the pitches in the order the notes arrived, duplicates included, so a comparison also
// checks the order.
std::vector<int> pitchesOf(const std::vector<RawVst3Host::Note>& notes, bool on)
{
    std::vector<int> pitches;
    for (const auto& n : notes)
        if (n.on == on)
            pitches.push_back(n.pitch);
    return pitches;
}

struct RawHost : ::testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(host.loaded()) << host.error();
        ASSERT_TRUE(host.startProcessing(48000.0, 512));
    }

    // A missing title records a failure but still returns 0, so the test runs on and sends its
    // values to id 0.
    RawVst3Host::ParamID idOf(const std::string& title)
    {
        const auto id = host.parameterId(title);
        EXPECT_TRUE(id.has_value()) << title;
        return id.value_or(0);
    }

    RawVst3Host host{TALVIK_VST3_BUNDLE};
};
} // namespace

TEST_F(RawHost, ListsTheInstrumentsParametersTheBypassAndItsPrograms)
{
    const auto& params = host.parameters();
    // 49 from the expected layout, plus the two flagged parameters checked below.
    ASSERT_EQ(params.size(), 51u);
    for (size_t i = 0; i < 49; ++i)
    {
        EXPECT_EQ(params[i].title, expectedLayout[i].name);
        // Every instrument parameter starts at the default the controller lists for it.
        EXPECT_NEAR(host.getParamNormalized(params[i].id), params[i].defaultValue, 1e-9);
    }
    EXPECT_TRUE(host.parameterWithFlag(Steinberg::Vst::ParameterInfo::kIsBypass).has_value());
    EXPECT_TRUE(host.parameterWithFlag(Steinberg::Vst::ParameterInfo::kIsProgramChange).has_value());

    const auto programs = host.programNames();
    EXPECT_EQ(programs.size(), 128u);
    EXPECT_FALSE(programs.front().empty());
    EXPECT_EQ(host.currentProgram(), 0);
    EXPECT_FALSE(host.componentState().empty());
}

TEST_F(RawHost, PlaysAChordAndSendsItsNotesOut)
{
    // Key 62 goes in at sample 10; the twenty empty blocks after it collect the chord's notes,
    // which arrive over several blocks.
    ASSERT_EQ(host.process(512, {}, {{10, 62, true}}), Steinberg::kResultTrue);
    auto sent = host.notesOut();
    for (int i = 0; i < 20; ++i)
    {
        host.process(512);
        sent.insert(sent.end(), host.notesOut().begin(), host.notesOut().end());
    }
    EXPECT_EQ(pitchesOf(sent, true), (std::vector<int>{62, 65, 69, 81}));
    EXPECT_GT(blockRms(host), 0.01);

    // Releasing the one key ends all four chord notes in the same block.
    host.process(512, {}, {{0, 62, false}});
    EXPECT_EQ(pitchesOf(host.notesOut(), false), (std::vector<int>{62, 65, 69, 81}));
}

// A host's value reaches the instrument both ways: through the controller while the transport is
// stopped, and in the process call's queue.
TEST_F(RawHost, SetsAParameterThroughTheControllerAndThroughTheQueue)
{
    // With the transport stopped, the controller's value reaches the instrument at once, so the
    // next key passes through as one note.
    const auto keyMode = idOf("Key Mode");
    ASSERT_EQ(host.setParamNormalized(keyMode, 0.0), Steinberg::kResultOk);
    EXPECT_EQ(host.getParamNormalized(keyMode), 0.0);
    host.process(512, {}, {{0, 62, true}});
    EXPECT_EQ(pitchesOf(host.notesOut(), true), (std::vector<int>{62}));
    host.process(512, {}, {{0, 62, false}});

    // A queue point at offset 0 turns Key Mode back on, so the same key strums the chord again.
    host.process(512, {{keyMode, 1.0}});
    host.process(512, {}, {{0, 62, true}});
    for (int i = 0; i < 20; ++i)
        host.process(512);
    host.process(512, {}, {{0, 62, false}});
    EXPECT_EQ(pitchesOf(host.notesOut(), false), (std::vector<int>{62, 65, 69, 81}));
}
