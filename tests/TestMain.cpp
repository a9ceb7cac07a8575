#include "support/TemporaryHome.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <memory>

namespace
{
// Every test runs in a home folder of its own, made before its fixture is built and
// removed after it is gone: what one test installs, writes or points the Documents
// folder at is never seen by another, in whatever order they run.
class HomePerTest : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo&) override { home = std::make_unique<TemporaryHome>(); }
    void OnTestEnd(const ::testing::TestInfo&) override { home.reset(); }

    std::unique_ptr<TemporaryHome> home;
};
} // namespace

int main(int argc, char** argv)
{
    // The process itself never sees the real home folder either.
    TemporaryHome processHome;
    juce::ScopedJuceInitialiser_GUI juceRuntime;
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new HomePerTest);
    return RUN_ALL_TESTS();
}
