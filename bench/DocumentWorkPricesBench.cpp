// The prices of the guard's units of work (presets/guard/DocumentWork.cpp), measured: documents in
// which one or two kinds of work stand out are timed stage by stage, and the prices are those
// that bring the counted work of every document closest to its time. Run on one quiet core:
//   taskset -c 2 build/bench/talvik_bench --benchmark_filter=DocumentWorkPrices
#include "DocumentRound.h"
#include "tests/support/DocumentPieces.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <functional>
#include <string>

namespace
{
// Names for the header of the printed price rows. The list must follow the order of WorkUnit,
// because the static_assert only checks that there is one name per unit.
const char* unitName(WorkUnit unit)
{
    static const char* const names[] = {"textByte",    "searchedByte",  "copiedByte", "append",
                                        "reference",   "characterByte", "nameStep",   "newName",
                                        "element",     "elementLevel",  "attribute",  "attributeLookup",
                                        "textElement", "entityStep",    "rootChild",  "idChild",
                                        "writtenByte", "escapedByte",   "binaryByte"};
    static_assert(std::size(names) == workUnits);
    return names[(size_t)unit];
}

// Indexed by WorkStage in the order reading, tree, writing. That is also the order in which
// Stages' fields are copied into Measured.
const char* stageName(WorkStage stage)
{
    static const char* const names[] = {"reading", "tree", "writing"};
    return names[(size_t)stage];
}

std::string inRoot(const std::string& content)
{
    return "<PARAMS>" + content + "</PARAMS>";
}

// The document filled up to a megabyte with a comment before its end.
std::string toAMegabyte(const std::string& head)
{
    const size_t size = 1 << 20;
    // The 16 bytes are "<!--", "-->" and "</PARAMS>". A 28-byte head gets 1,048,532 'c's, for
    // exactly 1,048,576 bytes in all. A head that already fills the megabyte gets no comment.
    const size_t used = head.size() + 16;
    return head + (used < size ? "<!--" + std::string(size - used, 'c') + "-->" : "") + "</PARAMS>";
}

// Leaves at `depth`, `leaves` of them, under one chain of elements.
std::string nestedLeaves(int depth, int leaves)
{
    // The root counts as the first level and each "<a>" as one more, so depth 3 puts the leaves
    // under a single "<a>".
    return "<PARAMS>" + repeated("<a>", depth - 2) + repeated("<b/>", leaves) + repeated("</a>", depth - 2) +
           "</PARAMS>";
}

// Five attributes with empty values, so that the count of attributes outweighs their bytes.
const std::string fiveAttributes = "<b u=\"\" v=\"\" w=\"\" x=\"\" y=\"\"/>";
const std::string param = "<PARAM id=\"vcf_freq\" value=\"12.0\"/>";

// Documents in which one or two kinds of work stand out, each at sizes far apart.
std::vector<std::pair<std::string, std::string>> calibrationDocuments()
{
    std::vector<std::pair<std::string, std::string>> documents;
    const auto add = [&](const std::string& kind, int k, const std::string& text) {
        // Each label is the kind followed by its size, so the two sizes of a kind show up as
        // separate rows in the printed table.
        documents.push_back({kind + " " + std::to_string(k), text});
    };

    for (int k : {1 << 18, 1 << 20})
    {
        add("a comment", k, inRoot("<!--" + std::string((size_t)k, 'c') + "-->"));
        add("character data", k, inRoot(std::string((size_t)k, 'x')));
        add("a long value", 2 * k, "<PARAMS v=\"" + std::string(2 * (size_t)k, 'x') + "\"/>");
    }
    for (int k : {20, 80})
        add("'&' without ';' before a comment", k, toAMegabyte("<PARAMS>" + std::string((size_t)k, '&')));
    // The document is padded to a megabyte by toAMegabyte, so the comment's bytes are read in
    // every size of this kind.
    for (int k : {20000, 60000})
        add("references in one value", k, toAMegabyte("<PARAMS v=\"" + repeated("&amp;", k) + "\">"));
    for (int k : {50000, 200000})
    {
        add("empty elements", k, inRoot(repeated("<b/>", k)));
        add("references in character data", k, inRoot(repeated("&amp;", k)));
        add("text between elements", k, inRoot(repeated("x<b/>", k)));
        add("leaves under one child", k, nestedLeaves(3, k));
    }
    for (int k : {2000, 10000, 30000})
        add("distinct element names", k, inRoot(numbered("<b", "/>", k)));
    for (int k : {20000, 80000})
    {
        add("elements of five attributes", k, inRoot(repeated(fiveAttributes, k)));
        add("elements of five attributes under one child", k,
            inRoot("<a>" + repeated(fiveAttributes, k) + "</a>"));
    }
    for (int k : {5000, 20000})
        add("values of 50 pieces", k, inRoot(repeated("<b v=\"" + repeated("a&amp;", 25) + "\"/>", k)));
    for (int k : {2000, 8000})
    {
        add("references searching a long declaration", k,
            "<!DOCTYPE r [" + repeated("a ", k) + "<!ENTITY e \"x\">]><r>" + repeated("&e;", k) + "</r>");
        add("distinct attributes of one element", k, inRoot("<a" + numbered(" b", "=\"\"", k) + "/>"));
    }
    for (const auto& [depth, leaves] : {std::pair{20, 20000}, std::pair{120, 20000}, std::pair{250, 5000}})
        add("leaves " + std::to_string(depth) + " deep", leaves, nestedLeaves(depth, leaves));
    for (int k : {10000, 30000})
        add("parameter children", k, inRoot(repeated(param, k)));
    for (int k : {1 << 18, 1 << 21})
        add("a block with its data", k,
            "<PARAMS base64:b=\"" + std::to_string(k) + "." + std::string((size_t)k * 4 / 3, 'A') + "\"/>");
    for (int k : {20, 100})
        add("an entity of 1,000 elements referenced", k,
            "<!DOCTYPE PARAMS [<!ENTITY e \"" + repeated("<a/>", 1000) + "\">]>" +
                inRoot(repeated("&e;", k)));
    return documents;
}

// One row of the fit: the guard's counts of a whole walk, indexed by stage and then by unit, and
// the median milliseconds of each stage.
struct Measured
{
    std::string kind;
    WorkCounts counts;
    double milliseconds[workStages];
};

using Prices = std::array<std::array<double, workUnits>, workStages>;

// Prices that are never negative and make the counted work of each document come closest to its
// measured time, each document's error taken relative to its time: coordinate descent.
std::array<double, workUnits> fitStage(const std::vector<Measured>& measured, size_t stage,
                                       std::array<double, workUnits> prices)
{
    // Only documents whose stage took over a millisecond enter the fit. A document that fails to
    // parse has zero tree and writing times, so it drops out of those two stages.
    std::vector<size_t> rows;
    for (size_t i = 0; i < measured.size(); ++i)
        if (measured[i].milliseconds[stage] > 1.0)
            rows.push_back(i);
    // Milliseconds × 1e9 are picoseconds, the unit of the prices. Weighting each residual by the
    // inverse of its time makes the fit minimise relative rather than absolute error.
    const auto weight = [&](size_t i) { return 1.0 / (1e9 * measured[i].milliseconds[stage]); };

    // Each step sets one price to its least-squares value with every other price held fixed, then
    // clamps it at zero. For example, a lone 2 ms document counting 1,000,000 of unit u and
    // nothing else gives 2e9 / 1e6 = 2,000 ps.
    for (int sweep = 0; sweep < 20000; ++sweep)
        for (size_t u = 0; u < workUnits; ++u)
        {
            double numerator = 0;
            double denominator = 0;
            for (const auto i : rows)
            {
                const auto& counts = measured[i].counts[stage];
                if (counts[u] == 0)
                    continue;
                double rest = 1e9 * measured[i].milliseconds[stage];
                for (size_t v = 0; v < workUnits; ++v)
                    if (v != u)
                        rest -= (double)counts[v] * prices[v];
                const double w = weight(i) * weight(i);
                numerator += w * (double)counts[u] * rest;
                denominator += w * (double)counts[u] * (double)counts[u];
            }
            // A unit that no row counts keeps its starting price.
            if (denominator > 0)
                prices[u] = std::max(0.0, numerator / denominator);
        }
    return prices;
}

void DocumentWorkPrices(benchmark::State& state)
{
    // The empty loop hands the single iteration back to the library, so the calibration below runs
    // outside what the library times.
    for (auto _ : state)
    {
    }

    std::vector<Measured> measured;
    for (const auto& [kind, bytes] : calibrationDocuments())
    {
        const auto text = documentRound::textOf(bytes);
        TK88Processor processor;
        bool parsed = false;
        // Each document gets a fresh processor, and each stage is the median of five runs.
        const auto stages = documentRound::measureStages(processor, text, 5, nullptr, nullptr, parsed);
        measured.push_back({kind,
                            followXmlReader(text, GuardWalk::whole).counts,
                            {stages.reading, stages.tree, stages.writing}});
    }

    Prices prices{};
    for (size_t s = 0; s < workStages; ++s)
    {
        for (size_t u = 0; u < workUnits; ++u)
            prices[s][u] = (double)picosecondsPer((WorkStage)s, (WorkUnit)u);
        prices[s] = fitStage(measured, s, prices[s]);
    }

    std::printf("%-52s %-8s %10s %10s\n", "document", "stage", "measured", "priced");
    for (const auto& m : measured)
        for (size_t s = 0; s < workStages; ++s)
        {
            double priced = 0;
            for (size_t u = 0; u < workUnits; ++u)
                priced += (double)m.counts[s][u] * prices[s][u];
            // Stages under 0.05 ms are left out of the table. Priced picoseconds × 1e-9 give
            // milliseconds.
            if (m.milliseconds[s] > 0.05)
                std::printf("%-52s %-8s %8.2f ms %8.2f ms\n", m.kind.c_str(), stageName((WorkStage)s),
                            m.milliseconds[s], priced * 1e-9);
        }

    std::printf("\nprices, as DocumentWork.cpp holds them (units:");
    for (size_t u = 0; u < workUnits; ++u)
        std::printf(" %s", unitName((WorkUnit)u));
    std::printf("):\n");
    for (size_t s = 0; s < workStages; ++s)
    {
        std::printf("    {");
        for (size_t u = 0; u < workUnits; ++u)
            std::printf("%s%lld", u == 0 ? "" : ", ", (long long)(prices[s][u] + 0.5));
        std::printf("}, // %s\n", stageName((WorkStage)s));
    }
    std::fflush(stdout);
}
BENCHMARK(DocumentWorkPrices)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
