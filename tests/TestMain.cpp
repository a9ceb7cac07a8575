#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstdlib>
#include <string>

namespace
{
// Points HOME at a new empty folder, so that the factory install and the preset library never
// touch the real one; returns the folder, or an empty string when none could be made.
std::string useTemporaryHome()
{
    std::string pattern = "/tmp/talvik-test-home-XXXXXX";
    if (char* made = mkdtemp(pattern.data()))
    {
        setenv("HOME", made, 1);
        return made;
    }
    return {};
}

// Every test starts in a home folder of its own, whatever the tests before it installed or
// wrote there, so that the whole binary passes in any order.
class HomePerTest : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo&) override { home = useTemporaryHome(); }

    void OnTestEnd(const ::testing::TestInfo&) override
    {
        if (!home.empty())
            juce::File(home).deleteRecursively();
        home.clear();
    }

    std::string home;
};
} // namespace

int main(int argc, char** argv)
{
    const auto processHome = useTemporaryHome();
    juce::ScopedJuceInitialiser_GUI juceRuntime;
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new HomePerTest);
    const int result = RUN_ALL_TESTS();
    if (!processHome.empty())
        juce::File(processHome).deleteRecursively();
    return result;
}
