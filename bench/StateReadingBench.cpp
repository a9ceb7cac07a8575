// What documents cost the instrument, and what the guard's count of it says (DocumentWork.h):
// for kinds of hostile and ordinary documents, their size, the guard's verdict, the time a
// refusal takes, and for an accepted one the real round (read, applied, written as host state
// and preset, each read and applied again), the written forms' sizes and the peak memory.
// Run on one quiet core:
//   taskset -c 2 build/bench/talvik_bench --benchmark_filter=StateDocuments
#include "DocumentRound.h"
#include "tests/presets/guard/ReaderFaultName.h"
#include "tests/support/DocumentPieces.h"
#include "tests/support/SlowDocuments.h"

#include <cmath>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <string>

namespace
{
constexpr size_t kilobyte = 1 << 10;
constexpr size_t megabyte = 1 << 20;

const std::string param = "<PARAM id=\"vcf_freq\" value=\"12.0\"/>";

// A kind of document, of about `size` bytes.
using Kind = std::function<std::string(size_t size)>;

const std::pair<const char*, Kind> hostileKinds[] = {
    {"254 nested elements holding empty leaves",
     [](size_t size)
     {
         const int leaves = (int)((size - 254 * 7) / 4);
         return "<PARAMS>" + repeated("<a>", 253) + repeated("<b/>", leaves) + repeated("</a>", 253) +
                "</PARAMS>";
     }},
    {"an entity of 1,000 elements referenced 4,059 times",
     [](size_t size)
     {
         return filledWithComment(entityOfEmptyElements(1000) + "<PARAMS>" + repeated("&e;", 4059),
                                  param + "</PARAMS>", size);
     }},
    {"both together",
     [](size_t size)
     {
         return filledWithComment(entityOfEmptyElements(1000) + "<PARAMS>" + repeated("<a>", 253) +
                                      repeated("&e;", 400),
                                  repeated("</a>", 253) + param + "</PARAMS>", size);
     }},
    {"a short block of many bytes", [](size_t) { return "<PARAMS><X base64:b=\"100000000.\"/></PARAMS>"; }},
    {"a block of a negative size", [](size_t) { return "<PARAMS><X base64:b=\"-1.\"/></PARAMS>"; }},
};

// Kinds whose cost grows with a number k within a document of about a megabyte: the worst the
// guard accepts of each is found.
using Slow = std::function<std::string(int k)>;

const std::pair<const char*, Slow> slowKinds[] = {
    {"elements nested k deep, leaves to a megabyte",
     [](int k)
     {
         const int leaves = (int)((megabyte - (size_t)k * 7) / 4);
         return "<PARAMS>" + repeated("<a>", k) + repeated("<b/>", leaves) + repeated("</a>", k) +
                "</PARAMS>";
     }},
    {"an entity of 1,000 elements referenced k times",
     [](int k)
     {
         return filledWithComment(entityOfEmptyElements(1000) + "<PARAMS>" + repeated("&e;", k),
                                  param + "</PARAMS>", megabyte);
     }},
    {"k empty elements, then a comment", [](int k)
     { return filledWithComment("<PARAMS>" + repeated("<b/>", k), param + "</PARAMS>", megabyte); }},
    {"k references in one value, then a comment",
     [](int k) {
         return filledWithComment("<PARAMS v=\"" + repeated("&amp;", k) + "\">", param + "</PARAMS>",
                                  megabyte);
     }},
    {"k quotes in one value, then a comment",
     [](int k)
     {
         return filledWithComment("<PARAMS v='" + std::string((size_t)k, '"') + "'>", param + "</PARAMS>",
                                  megabyte);
     }},
    {"k distinct attributes on one element, then a comment",
     [](int k) {
         return filledWithComment("<PARAMS" + numbered(" a", "=\"\"", k) + ">", param + "</PARAMS>",
                                  megabyte);
     }},
    {"k distinct element names, then a comment", [](int k)
     { return filledWithComment("<PARAMS>" + numbered("<a", "/>", k), param + "</PARAMS>", megabyte); }},
    {"'&' without ';' k times, then a comment", [](int k)
     { return filledWithComment("<PARAMS>" + param + std::string((size_t)k, '&'), "</PARAMS>", megabyte); }},
    {"a block of k bytes, then a comment",
     [](int k)
     {
         return filledWithComment("<PARAMS base64:b=\"" + std::to_string(k) + ".\">", param + "</PARAMS>",
                                  megabyte);
     }},
};

// Documents that are no attack: each should be read in well under the budget.
const std::pair<const char*, std::string> ordinaryKinds[] = {
    {"a comment of a megabyte", filledWithComment("<PARAMS>", param + "</PARAMS>", megabyte)},
    {"a megabyte of parameter children",
     "<PARAMS>" + repeated(param, (int)(megabyte / param.size())) + "</PARAMS>"},
    {"a megabyte of character data", "<PARAMS>" + std::string(megabyte, 'x') + param + "</PARAMS>"},
    {"a value of a megabyte", "<PARAMS note=\"" + std::string(megabyte, 'x') + "\">" + param + "</PARAMS>"},
    {"5,000 accented letters in a value",
     "<PARAMS note=\"" + repeated("\xc3\xa9", 5000) + "\">" + param + "</PARAMS>"},
    {"5,000 CJK characters in a value",
     "<PARAMS note=\"" + repeated("\xe4\xb8\xad", 5000) + "\">" + param + "</PARAMS>"},
    {"5,000 line breaks in a value",
     "<PARAMS note=\"" + std::string(5000, '\n') + "\">" + param + "</PARAMS>"},
    {"5,000 &quot; in a value", "<PARAMS note=\"" + repeated("&quot;", 5000) + "\">" + param + "</PARAMS>"},
};

void printHeader()
{
    std::printf("%-54s %9s %-18s %9s %9s %9s %10s %10s %8s\n", "document", "bytes", "verdict", "decided",
                "model", "round", "state", "preset", "peak");
    std::printf("%-54s %9s %-18s %9s %9s %9s %10s %10s %8s\n", "", "", "", "ms", "ms", "ms", "bytes", "bytes",
                "MB");
}

// One row: the guard's verdict and the time it takes through a host state; for an accepted
// document also the real round, the written forms and the peak memory of a round.
void printRow(const char* name, const std::string& bytes)
{
    const auto text = documentRound::textOf(bytes);
    const auto path = followXmlReader(text);
    const auto block = stateBlockOf(bytes);
    TK88Processor processor;
    const double decided = documentRound::millisecondsOf(
        [&] { processor.setStateInformation(block.getData(), (int)block.getSize()); });

    if (path.fault != ReaderFault::none)
    {
        std::printf("%-54s %9zu %-18s %9.2f %9s\n", name, bytes.size(), faultName(path.fault), decided, "-");
        std::fflush(stdout);
        return;
    }
    const auto round = documentRound::measureRound(text);
    const auto peak = documentRound::peakBytesOf(
        [&]
        {
            TK88Processor fresh;
            fresh.setStateInformation(block.getData(), (int)block.getSize());
            juce::MemoryBlock state;
            fresh.getStateInformation(state);
            presetFileText(*fresh.createStateXml());
        });
    std::printf("%-54s %9zu %-18s %9.2f %9.2f %9.2f %10zu %10zu %8.1f\n", name, bytes.size(), "read", decided,
                (double)path.work * 1e-9, round.total(), round.stateBytes, round.presetBytes,
                (double)peak / megabyte);
    std::fflush(stdout);
}

// The refused kinds of the tests' table, at two sizes: the framework's real round (its reader,
// and for what it reads the tree and the writer) grows faster than the text, or by far more than
// a pass over it for each byte.
void printGrowth()
{
    std::printf("%-54s %9s %9s %9s %9s %8s %9s\n", "refused kind", "bytes", "round ms", "bytes", "round ms",
                "growth", "ns/byte");
    const auto small = slowDocuments(12500);
    const auto large = slowDocuments(25000);
    for (size_t i = 0; i < small.size(); ++i)
    {
        const auto a = documentRound::measureRound(documentRound::textOf(small[i].text), 1);
        const auto b = documentRound::measureRound(documentRound::textOf(large[i].text), 1);
        const double sizes = (double)large[i].text.size() / (double)small[i].text.size();
        std::printf("%-54s %9zu %9.2f %9zu %9.2f %8.2f %9.1f\n", small[i].name, small[i].text.size(),
                    a.total(), large[i].text.size(), b.total(),
                    std::log(b.total() / a.total()) / std::log(sizes),
                    1e6 * b.total() / (double)large[i].text.size());
        std::fflush(stdout);
    }
}

void StateDocuments(benchmark::State& state)
{
    for (auto _ : state)
    {
    }
    std::printf(
        "\nThe refused kinds of the tests' table (growth: the exponent of the round's time in the size):\n");
    printGrowth();
    std::printf("\nHostile documents:\n");
    printHeader();
    for (const auto& [name, kind] : hostileKinds)
        for (size_t size : {250 * kilobyte, megabyte, 2 * megabyte})
            printRow((std::string(name) + ", " + std::to_string(size / kilobyte) + " KB").c_str(),
                     kind(size));

    std::printf("\nThe worst accepted document of each kind, about a megabyte:\n");
    printHeader();
    for (const auto& [name, kind] : slowKinds)
    {
        const int k = largestAccepted(kind);
        printRow((std::string(name) + ", k = " + std::to_string(k)).c_str(), kind(k));
        printRow((std::string(name) + ", k = " + std::to_string(k + 1 + k / 50)).c_str(),
                 kind(k + 1 + k / 50));
    }

    std::printf("\nOrdinary documents:\n");
    printHeader();
    for (const auto& [name, text] : ordinaryKinds)
        printRow(name, text);
}
BENCHMARK(StateDocuments)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
