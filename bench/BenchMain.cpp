#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <cstdlib>
#include <string>

// The benches construct processors, whose factory install writes into the home folder:
// give the run a temporary home of its own first.
int main(int argc, char** argv)
{
    std::string pattern = "/tmp/talvik-bench-home-XXXXXX";
    if (char* made = mkdtemp(pattern.data()))
        setenv("HOME", made, 1);

    juce::ScopedJuceInitialiser_GUI juceRuntime;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
