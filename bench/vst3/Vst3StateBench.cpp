// Host states through the built VST3, as a host restores them, each row in processes of its own
// (this program run again with the row's arguments, three times, each after the benign document
// of its size): whether the state was applied, the times to set it, to save the state afterwards
// and to set that saved state again (medians), the saved size and the highest peak memory,
// against the benign document, and whether the host lived. On one core:
//   taskset -c 2 build/bench/talvik_vst3_bench_artefacts/Release/talvik_vst3_bench
#include "bench/ProcessFigures.h"
#include "bench/StateDocumentKinds.h"
#include "tests/support/DocumentVerdictName.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
using stateKinds::megabyte;

struct Group
{
    const char* title;
    std::vector<stateKinds::Kind> kinds;
};

// The first benign document is the one every row is weighed against.
std::vector<Group> groups()
{
    return {
        {"Benign documents", stateKinds::benign()},
        {"Attacks", stateKinds::attacks()},
        {"Wrapper trailers", stateKinds::trailers()},
        {"The worst accepted document of each limit", stateKinds::limits()},
    };
}

// The component state as a host keeps it for the plug-in, around the instrument's block.
juce::MemoryBlock hostStateOf(const juce::MemoryBlock& component)
{
    juce::XmlElement state("VST3PluginState");
    state.createNewChildElement("IComponent")->addTextElement(component.toBase64Encoding());
    juce::MemoryBlock wrapped;
    juce::AudioProcessor::copyXmlToBinary(state, wrapped);
    return wrapped;
}

using processFigures::millisecondsOf;

// One row, in this process: its figures as one line on the standard output.
int measureRow(size_t group, size_t kindIndex, size_t size)
{
    const auto& kind = groups().at(group).kinds.at(kindIndex);
    const auto text = kind.make(size);
    const auto verdict = verdictName(readDocument(stateKinds::textOf(text)).verdict);
    const auto state = hostStateOf(stateKinds::stateBlockOfKind(kind, text));

    std::string home = "/tmp/talvik-vst3-bench-home-XXXXXX";
    if (mkdtemp(home.data()) == nullptr)
        return 1;
    setenv("HOME", home.c_str(), 1);
    juce::ScopedJuceInitialiser_GUI runtime;

    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile(types, juce::File(TALVIK_VST3_BUNDLE).getFullPathName());
    juce::String error;
    auto plugin =
        types.size() == 1 ? format.createInstanceFromDescription(*types[0], 48000.0, 512, error) : nullptr;
    if (plugin == nullptr)
    {
        std::fprintf(stderr, "the plug-in in %s does not load: %s\n", TALVIK_VST3_BUNDLE, error.toRawUTF8());
        return 1;
    }

    // A state of its own first, that an applied document changes.
    for (auto* parameter : plugin->getParameters())
        if (parameter->getName(64) == "VCF Freq")
            parameter->setValueNotifyingHost(33.0f / 127.0f);
    juce::MemoryBlock before;
    plugin->getStateInformation(before);

    // The peak counts from here: what the steps take beyond the loaded plug-in.
    const auto resident = processFigures::startPeak();

    juce::MemoryBlock saved;
    const double set =
        millisecondsOf([&] { plugin->setStateInformation(state.getData(), (int)state.getSize()); });
    const double get = millisecondsOf([&] { plugin->getStateInformation(saved); });
    const double again =
        millisecondsOf([&] { plugin->setStateInformation(saved.getData(), (int)saved.getSize()); });
    const auto peak = processFigures::peakKilobytesSince(resident);

    std::printf("%s %d %.3f %.3f %.3f %lld %lld\n", verdict, saved == before ? 0 : 1, set, get, again,
                (long long)saved.getSize(), (long long)peak);
    std::fflush(stdout);
    plugin.reset();
    juce::File(home).deleteRecursively();
    return 0;
}

struct Row
{
    bool lived = false;
    std::string verdict;
    std::string exit;
    int applied = 0;
    double set = 0, get = 0, again = 0;
    long long savedBytes = 0, peakKilobytes = 0;
};

// The row measured by this program run again, and how that process ended.
Row rowInChild(size_t group, size_t kind, size_t size)
{
    Row row;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return row;
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0)
    {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        const auto g = std::to_string(group), k = std::to_string(kind), s = std::to_string(size);
        execl("/proc/self/exe", "talvik_vst3_bench", "--row", g.c_str(), k.c_str(), s.c_str(),
              (char*)nullptr);
        _exit(127);
    }
    close(pipeEnds[1]);
    std::string output;
    char buffer[512];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, (size_t)n);
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);

    char verdict[64] = {};
    row.lived = WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
                std::sscanf(output.c_str(), "%63s %d %lf %lf %lf %lld %lld", verdict, &row.applied, &row.set,
                            &row.get, &row.again, &row.savedBytes, &row.peakKilobytes) == 7;
    row.verdict = verdict;
    row.exit = WIFSIGNALED(status) ? "died of signal " + std::to_string(WTERMSIG(status))
                                   : "ended with status " + std::to_string(WEXITSTATUS(status));
    return row;
}

// The median of each figure of three runs of a row; the highest peak, applied only if every run
// applied the state.
Row medianOf(const std::vector<Row>& rows)
{
    auto median = rows[0];
    const auto middle = [&](double Row::*figure)
    {
        std::vector<double> values;
        for (const auto& row : rows)
            values.push_back(row.*figure);
        std::sort(values.begin(), values.end());
        median.*figure = values[values.size() / 2];
    };
    middle(&Row::set);
    middle(&Row::get);
    middle(&Row::again);
    for (const auto& row : rows)
    {
        median.peakKilobytes = std::max(median.peakKilobytes, row.peakKilobytes);
        median.applied = median.applied && row.applied;
    }
    return median;
}

// The row and the benign document of its size, each measured three times in turn in processes of
// their own, so that both see the machine alike; a process that did not live is the row's result.
std::pair<Row, Row> rowAndBenign(size_t group, size_t kind, size_t size)
{
    std::vector<Row> rows, benign;
    for (int run = 0; run < 3; ++run)
    {
        benign.push_back(rowInChild(0, 0, size));
        rows.push_back(rowInChild(group, kind, size));
        if (!rows.back().lived)
            return {rows.back(), medianOf(benign)};
    }
    return {medianOf(rows), medianOf(benign)};
}

void printHeader()
{
    std::printf("%-56s %4s %-17s %-8s %8s %7s %8s %8s %9s %7s %6s %6s\n", "host state", "MB", "reader",
                "state", "set", "x", "get", "again", "saved", "peak", "host", "4M/1M");
    std::printf("%-56s %4s %-17s %-8s %8s %7s %8s %8s %9s %7s %6s %6s\n", "", "", "", "", "ms", "benign",
                "ms", "ms", "KB", "MB", "", "set");
}
} // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && std::strcmp(argv[1], "--row") == 0)
        return measureRow(std::stoul(argv[2]), std::stoul(argv[3]), std::stoul(argv[4]));

    const size_t sizes[] = {megabyte, maxDocumentTextBytes};
    const auto all = groups();
    std::printf("Each row in processes of its own, the median of three, each run after one of the benign "
                "document of its\n"
                "size that it is weighed against; the peak is what the steps take beyond the loaded plug-in, "
                "the highest of\n"
                "the three.\n");
    for (size_t g = 0; g < all.size(); ++g)
    {
        std::printf("\n%s:\n", all[g].title);
        printHeader();
        for (size_t k = 0; k < all[g].kinds.size(); ++k)
        {
            double oneMegabyte = 0;
            for (size_t s = 0; s < 2; ++s)
            {
                const auto [row, benign] = rowAndBenign(g, k, sizes[s]);
                const auto* name = all[g].kinds[k].name;
                const double megabytes = (double)sizes[s] / (double)megabyte;
                if (!row.lived)
                {
                    std::printf("%-56.56s %4.1f the host %s\n", name, megabytes, row.exit.c_str());
                    continue;
                }
                if (s == 0)
                    oneMegabyte = row.set;
                std::printf("%-56.56s %4.1f %-17s %-8s %8.1f %7.2f %8.1f %8.1f %9.1f %7.1f %6s %6s\n", name,
                            megabytes, row.verdict.c_str(), row.applied ? "applied" : "refused", row.set,
                            row.set / benign.set, row.get, row.again, (double)row.savedBytes / 1024.0,
                            (double)row.peakKilobytes / 1024.0, "lives",
                            s == 0 ? "" : juce::String(row.set / oneMegabyte, 2).toRawUTF8());
                std::fflush(stdout);
            }
        }
    }
    return 0;
}
