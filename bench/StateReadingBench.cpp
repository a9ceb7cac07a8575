// What state documents cost the instrument, step by step, at 1 MB and 4 MB: the reader's verdict,
// the host state applied, the host state and a preset file written, each read and applied again,
// the written sizes and the peak memory, each row in a process of its own. Run on one core:
//   taskset -c 2 build/bench/talvik_bench --benchmark_filter=StateDocuments
#include "ProcessFigures.h"
#include "StateDocumentKinds.h"
#include "engine/TK88Processor.h"
#include "presets/DocumentText.h"
#include "presets/StateBlock.h"
#include "tests/support/DocumentVerdictName.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
using stateKinds::megabyte;

using processFigures::millisecondsOf;

// Copied into the parent as raw bytes through a pipe, so it must keep only plain fields; a child
// that dies before writing leaves every field at its default, and finished stays false.
struct Figures
{
    bool finished = false;
    // The step times, in milliseconds.
    double set = 0, get = 0, write = 0, stateAgain = 0, presetAgain = 0;
    // Whether the saved state and the preset file were each applied again.
    bool stateReadAgain = false, presetReadAgain = false;
    int64_t stateBytes = 0, presetBytes = 0, peakBytes = 0;

    // The largest single step time, divided by the megabytes to give the "worst ms/MB" column.
    double slowest() const { return std::max({set, get, write, stateAgain, presetAgain}); }
    // The sum of all five step times, used for the 4M/1M ratio.
    double total() const { return set + get + write + stateAgain + presetAgain; }
};

// The steps of a host state of this text, measured in the process that calls it.
Figures measure(const stateKinds::Kind& kind, const std::string& text)
{
    Figures figures;
    const auto block = stateKinds::stateBlockOfKind(kind, text);
    const auto file =
        juce::File::getSpecialLocation(juce::File::tempDirectory).getChildFile("Bench.tk88preset");
    // Three separate processors: again reads the saved state and loaded reads the preset file,
    // each from its own fresh state rather than from the processor that produced them.
    TK88Processor processor;
    TK88Processor again;
    TK88Processor loaded;

    // The peak counts from here: what the steps take beyond the three processors.
    const auto resident = processFigures::startPeak();

    figures.set =
        millisecondsOf([&] { processor.setStateInformation(block.getData(), (int)block.getSize()); });
    juce::MemoryBlock saved;
    figures.get = millisecondsOf([&] { processor.getStateInformation(saved); });
    figures.write = millisecondsOf([&] { writePresetFile(*processor.createStateXml(), file); });

    // Read before the set: the state counts as read again only if uiRevision rises by exactly one
    // during it, so a refused state leaves the flag false.
    const int revision = again.uiRevision.load();
    figures.stateAgain =
        millisecondsOf([&] { again.setStateInformation(saved.getData(), (int)saved.getSize()); });
    figures.stateReadAgain = again.uiRevision.load() == revision + 1;
    figures.presetAgain = millisecondsOf(
        [&]
        {
            // A preset file that cannot be read is still timed, but presetReadAgain stays false
            // and the row shows '!'.
            if (const auto preset = readPresetFile(file))
            {
                loaded.applyPresetKeepingPerformance(*preset);
                figures.presetReadAgain = true;
            }
        });

    // The peak is reported in kilobytes and converted to bytes here.
    figures.peakBytes = processFigures::peakKilobytesSince(resident) * 1024;
    figures.stateBytes = (int64_t)saved.getSize();
    // The file's size is taken before it is deleted on the next line.
    figures.presetBytes = file.getSize();
    file.deleteFile();
    // Set last, so it is true only when every step ran to the end.
    figures.finished = true;
    return figures;
}

Figures measureInChild(const stateKinds::Kind& kind, const std::string& text)
{
    // Each row runs in a forked child, so its peak memory and any crash stay in that row alone.
    int pipeEnds[2];
    Figures figures;
    if (pipe(pipeEnds) != 0)
        return figures;
    // Buffered output is flushed first so the child does not inherit it and print it a second
    // time.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0)
    {
        close(pipeEnds[0]);
        const auto measured = measure(kind, text);
        (void)!write(pipeEnds[1], &measured, sizeof measured);
        // _exit ends the child without running the parent's exit handlers or flushing its stdio
        // buffers.
        _exit(0);
    }
    close(pipeEnds[1]);
    // A short read, as when the child died, resets the figures so finished reads false.
    if (read(pipeEnds[0], &figures, sizeof figures) != (ssize_t)sizeof figures)
        figures = {};
    close(pipeEnds[0]);
    int status = 0;
    // Reaps the child; its exit status is not used, because the pipe alone decides the result.
    waitpid(child, &status, 0);
    return figures;
}

void printHeader()
{
    std::printf("%-58s %4s %-17s %8s %8s %8s %8s %8s %9s %9s %7s %7s %6s\n", "document", "MB", "verdict",
                "set", "get", "write", "state", "preset", "state", "preset", "peak", "worst", "4M/1M");
    std::printf("%-58s %4s %-17s %8s %8s %8s %8s %8s %9s %9s %7s %7s %6s\n", "", "", "", "ms", "ms", "ms",
                "again ms", "again ms", "KB", "KB", "MB", "ms/MB", "");
}

void printKind(const stateKinds::Kind& kind)
{
    double oneMegabyte = 0;
    // Each kind is measured twice, at one megabyte and at the reader's largest text size.
    for (const size_t size : {megabyte, maxDocumentTextBytes})
    {
        const auto text = kind.make(size);
        // The reader's verdict is taken here in the parent, not in the child.
        const auto verdict = verdictName(readDocument(stateKinds::textOf(text)).verdict);
        const auto f = measureInChild(kind, text);
        // The MB column uses the length of the text actually made, not the requested size.
        const double megabytes = (double)text.size() / (double)megabyte;
        // The 1 MB total is kept as the baseline for the ratio on the larger row.
        if (size == megabyte)
            oneMegabyte = f.total();
        if (!f.finished)
        {
            std::printf("%-58.58s %4.1f %-17s the process died\n", kind.name, megabytes, verdict);
            continue;
        }
        // A '!' follows a read-again time that was refused. The last column is blank on the 1 MB
        // row; otherwise it is the ratio of totals, e.g. 45 ms against 10 ms prints 4.50.
        std::printf("%-58.58s %4.1f %-17s %8.1f %8.1f %8.1f %7.1f%s %7.1f%s %9.1f %9.1f %7.1f %7.1f %6s\n",
                    kind.name, megabytes, verdict, f.set, f.get, f.write, f.stateAgain,
                    f.stateReadAgain ? " " : "!", f.presetAgain, f.presetReadAgain ? " " : "!",
                    (double)f.stateBytes / 1024.0, (double)f.presetBytes / 1024.0,
                    (double)f.peakBytes / (double)megabyte, f.slowest() / megabytes,
                    size == megabyte ? "" : juce::String(f.total() / oneMegabyte, 2).toRawUTF8());
        std::fflush(stdout);
    }
}

void StateDocuments(benchmark::State& state)
{
    // The timed loop is left empty: the figures come from the children and are printed, and the
    // framework only runs this function once.
    for (auto _ : state)
    {
    }
    std::printf(
        "\nA state read again and refused is marked '!'; sizes are the written forms, and the peak is "
        "what the steps take beyond three idle processors.\n");
    // The four groups print in this order, each under its own header.
    for (const auto& [title, kinds] :
         {std::pair{"Attacks", stateKinds::attacks()},
          std::pair{
              "Wrapper trailers (read by the VST3 wrapper: here the instrument reads the block before them)",
              stateKinds::trailers()},
          std::pair{"Benign documents", stateKinds::benign()},
          std::pair{"The worst accepted document of each limit", stateKinds::limits()}})
    {
        std::printf("\n%s:\n", title);
        printHeader();
        for (const auto& kind : kinds)
            printKind(kind);
    }
}
// One iteration, because each run forks a child per row and size.
BENCHMARK(StateDocuments)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
