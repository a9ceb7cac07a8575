// Host states through the built VST3, as a host restores them: the time to decide (and, for an
// accepted state, apply) each, and to save the state afterwards, against a benign state of a
// megabyte, a long comment. The median of a few runs on one core:
//   taskset -c 2 build/bench/vst3/talvik_vst3_bench
#include "tests/support/DocumentPieces.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
constexpr size_t kilobyte = 1 << 10;
constexpr size_t megabyte = 1 << 20;
const std::string param = "<PARAM id=\"vcf_freq\" value=\"12.0\"/>";

// The component state as a host keeps it for the plug-in, around the instrument's block.
juce::MemoryBlock hostStateOf(const std::string& text)
{
    juce::XmlElement state("VST3PluginState");
    state.createNewChildElement("IComponent")->addTextElement(stateBlockOf(text).toBase64Encoding());
    juce::MemoryBlock wrapped;
    juce::AudioProcessor::copyXmlToBinary(state, wrapped);
    return wrapped;
}

template <typename Work> double medianMilliseconds(int runs, Work&& work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
    {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

std::string nestedLeaves(size_t size)
{
    const int leaves = (int)((size - 254 * 7) / 4);
    return "<PARAMS>" + repeated("<a>", 253) + repeated("<b/>", leaves) + repeated("</a>", 253) + "</PARAMS>";
}
} // namespace

int main()
{
    std::string home = "/tmp/talvik-vst3-bench-home-XXXXXX";
    if (mkdtemp(home.data()) == nullptr)
        return 1;
    setenv("HOME", home.c_str(), 1);
    juce::ScopedJuceInitialiser_GUI runtime;

    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile(types, juce::File(TALVIK_VST3_BUNDLE).getFullPathName());
    if (types.size() != 1)
    {
        std::fprintf(stderr, "no plug-in in %s\n", TALVIK_VST3_BUNDLE);
        return 1;
    }
    juce::String error;
    auto plugin = format.createInstanceFromDescription(*types[0], 48000.0, 512, error);
    if (plugin == nullptr)
    {
        std::fprintf(stderr, "the plug-in does not load: %s\n", error.toRawUTF8());
        return 1;
    }

    const std::pair<const char*, std::string> states[] = {
        {"a comment of a megabyte (benign)", filledWithComment("<PARAMS>", param + "</PARAMS>", megabyte)},
        {"254 nested elements holding empty leaves, 1 MB", nestedLeaves(megabyte)},
        {"an entity of 1,000 elements referenced 4,059 times, 1 MB",
         filledWithComment(entityOfEmptyElements(1000) + "<PARAMS>" + repeated("&e;", 4059),
                           param + "</PARAMS>", megabyte)},
        {"both together, 250 KB",
         filledWithComment(entityOfEmptyElements(1000) + "<PARAMS>" + repeated("<a>", 253) +
                               repeated("&e;", 400),
                           repeated("</a>", 253) + param + "</PARAMS>", 250 * kilobyte)},
        {"both together, 1 MB", filledWithComment(entityOfEmptyElements(1000) + "<PARAMS>" +
                                                      repeated("<a>", 253) + repeated("&e;", 400),
                                                  repeated("</a>", 253) + param + "</PARAMS>", megabyte)},
        {"a block of a negative size", "<PARAMS><X base64:b=\"-1.\"/></PARAMS>"},
    };

    constexpr int runs = 15;
    double benignSet = 0;
    double benignGet = 0;
    std::printf("%-60s %10s %8s %10s %8s\n", "host state", "set ms", "x benign", "get ms", "x benign");
    for (const auto& [name, text] : states)
    {
        const auto wrapped = hostStateOf(text);
        const double set = medianMilliseconds(
            runs, [&] { plugin->setStateInformation(wrapped.getData(), (int)wrapped.getSize()); });
        juce::MemoryBlock saved;
        const double get = medianMilliseconds(runs, [&] { plugin->getStateInformation(saved); });
        if (benignSet == 0)
        {
            benignSet = set;
            benignGet = get;
        }
        std::printf("%-60s %10.2f %8.2f %10.3f %8.2f\n", name, set, set / benignSet, get, get / benignGet);
        std::fflush(stdout);
    }
    plugin.reset();
    juce::File(home).deleteRecursively();
    return 0;
}
