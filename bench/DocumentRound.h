#pragma once

#include "engine/TK88Processor.h"
#include "presets/DocumentText.h"
#include "presets/guard/ParserGuard.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <malloc.h>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// The real round of a document through the instrument, stage by stage, the guard left out: what
// the guard's count of work stands for (presets/guard/DocumentWork.h).
namespace documentRound
{
inline double millisecondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

inline double medianOf(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

inline juce::String textOf(const std::string& bytes)
{
    return textOfUtf8Bytes(bytes.data(), bytes.size());
}

// The milliseconds of each stage.
struct Stages
{
    double reading = 0; // the text decoded, walked by the guard, read by the framework, let go
    double tree = 0;    // the element applied as the state, and dropped when the next replaces it
    double writing = 0; // a host state and a preset file written from it
};

struct Round
{
    Stages document;
    Stages stateForm;  // the host state written, loaded again (its writing not counted)
    Stages presetForm; // the preset file written, loaded again
    size_t stateBytes = 0;
    size_t presetBytes = 0;
    bool parsed = false;

    double total() const
    {
        return document.reading + document.tree + document.writing + stateForm.reading + stateForm.tree +
               presetForm.reading + presetForm.tree;
    }
};

inline const juce::XmlElement& defaultDocument()
{
    static const auto document = [] { return TK88Processor().createStateXml(); }();
    return *document;
}

// The stages of one text, each the median of `runs`.
inline Stages measureStages(TK88Processor& processor, const juce::String& text, int runs,
                            juce::String* stateText, juce::String* presetText, bool& parsed)
{
    Stages stages;
    std::vector<double> reading, tree, writing;
    for (int run = 0; run < runs; ++run)
    {
        std::unique_ptr<juce::XmlElement> document;
        reading.push_back(millisecondsOf(
            [&]
            {
                const auto copy = textOfUtf8Bytes(text.toRawUTF8(), text.getNumBytesAsUTF8());
                juce::StringPool::getGlobalPool().garbageCollect();
                followXmlReader(copy);
                document = juce::parseXML(copy);
            }));
        parsed = document != nullptr;
        if (document == nullptr)
            continue;

        processor.applyStateXml(defaultDocument());
        const double dropDefault = millisecondsOf([&] { processor.applyStateXml(defaultDocument()); });
        double applied = millisecondsOf([&] { processor.applyStateXml(*document); });
        reading.back() += millisecondsOf([&] { document.reset(); });

        juce::MemoryBlock block;
        juce::String preset;
        const double written = millisecondsOf([&] { processor.getStateInformation(block); }) +
                               millisecondsOf([&] { preset = presetFileText(*processor.createStateXml()); });
        if (stateText != nullptr)
            *stateText = juce::String::fromUTF8(static_cast<const char*>(block.getData()) + 8,
                                                (int)block.getSize() - 9);
        if (presetText != nullptr)
            *presetText = preset;

        applied += millisecondsOf([&] { processor.applyStateXml(defaultDocument()); }) - dropDefault;
        tree.push_back(applied);
        writing.push_back(written);
    }
    stages.reading = medianOf(reading);
    if (!tree.empty())
    {
        stages.tree = medianOf(tree);
        stages.writing = medianOf(writing);
    }
    return stages;
}

inline Round measureRound(const juce::String& text, int runs = 3)
{
    TK88Processor processor;
    Round round;
    juce::String stateText, presetText;
    round.document = measureStages(processor, text, runs, &stateText, &presetText, round.parsed);
    if (!round.parsed)
        return round;
    round.stateBytes = stateText.getNumBytesAsUTF8();
    round.presetBytes = presetText.getNumBytesAsUTF8();
    bool parsed = false;
    round.stateForm = measureStages(processor, stateText, runs, nullptr, nullptr, parsed);
    round.presetForm = measureStages(processor, presetText, runs, nullptr, nullptr, parsed);
    return round;
}

// The most memory the work takes beyond what the process held before, in bytes: measured in a
// child process, which first gives back the heap's free pages (so that what the work takes is
// touched anew) and brings its high-water mark down to its size (clear_refs, "5").
inline int64_t peakBytesOf(const std::function<void()>& work)
{
    const auto residentKilobytes = [](const char* field)
    {
        int64_t kilobytes = 0;
        if (FILE* status = std::fopen("/proc/self/status", "r"))
        {
            char line[256];
            const auto length = std::strlen(field);
            while (std::fgets(line, sizeof line, status) != nullptr)
                if (std::strncmp(line, field, length) == 0)
                    kilobytes = std::atoll(line + length);
            std::fclose(status);
        }
        return kilobytes;
    };

    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return -1;
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0)
    {
        close(pipeEnds[0]);
        malloc_trim(0);
        if (FILE* clear = std::fopen("/proc/self/clear_refs", "w"))
        {
            std::fputs("5", clear);
            std::fclose(clear);
        }
        const auto before = residentKilobytes("VmRSS:");
        work();
        const int64_t peak = (residentKilobytes("VmHWM:") - before) * 1024;
        (void)!write(pipeEnds[1], &peak, sizeof peak);
        _exit(0);
    }
    close(pipeEnds[1]);
    int64_t peak = -1;
    if (read(pipeEnds[0], &peak, sizeof peak) != (ssize_t)sizeof peak)
        peak = -1;
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return peak;
}
} // namespace documentRound
