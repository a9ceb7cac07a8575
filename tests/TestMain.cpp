#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstdlib>
#include <string>

// Every test process gets a home folder of its own, so that the factory install
// and the preset library never touch the real one.
static void useTemporaryHome()
{
    std::string pattern = "/tmp/talvik-test-home-XXXXXX";
    if (char* made = mkdtemp(pattern.data()))
        setenv("HOME", made, 1);
}

int main(int argc, char** argv)
{
    useTemporaryHome();
    juce::ScopedJuceInitialiser_GUI juceRuntime;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
