#include "engine/PlayedPerformanceSettings.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

namespace
{
bool sameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}
} // namespace

// Each kept setting set to values across its range and beyond, as hosts send them: outside a
// load the played value is the parameter state's own, bit for bit, so that nothing played
// changes; during a load the loading thread's writes are left out, and a change from another
// thread comes through as the parameter state reads it once the load has given it back.
TEST(PlayedPerformanceSettingsThreads, AreTheParameterStatesValuesButForTheLoadsOwnWrites)
{
    TK88Processor processor;
    PlayedPerformanceSettings played(processor.parameters);
    const float normalised[] = {-0.5f, 0.0f, 0.04f, 0.1f, 0.2f, 0.25f, 1.0f / 3.0f, 0.45f, 0.5f,
                                0.55f, 0.6f, 0.7f,  0.8f, 0.9f, 0.97f, 1.0f,        1.5f};

    for (const char* id : performanceParameterIds)
    {
        SCOPED_TRACE(id);
        auto* parameter = processor.parameters.getParameter(id);
        const auto* state = processor.parameters.getRawParameterValue(id);
        const auto* heard = played.find(id);
        ASSERT_NE(heard, nullptr);
        EXPECT_TRUE(sameBits(heard->load(), state->load())) << "as built";

        for (const float value : normalised)
        {
            parameter->setValueNotifyingHost(value);
            EXPECT_TRUE(sameBits(heard->load(), state->load())) << "set to " << value;

            PlayedPerformanceSettings::Load load(played);
            const auto beforeTheLoad = heard->load();
            parameter->setValueNotifyingHost(1.0f - value);
            EXPECT_TRUE(sameBits(heard->load(), beforeTheLoad)) << "the load wrote " << 1.0f - value;

            std::thread host([&] { parameter->setValueNotifyingHost(value); });
            host.join();
            EXPECT_TRUE(sameBits(heard->load(), state->load())) << "the host sent " << value;
        }
    }
    EXPECT_EQ(played.find("vcf_freq"), nullptr);
}
