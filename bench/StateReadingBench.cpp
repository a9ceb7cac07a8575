#include "BenchInstrument.h"
#include "presets/StateBlock.h"
#include "presets/guard/ParserGuard.h"
#include "presets/guard/WrittenForm.h"
#include "tests/support/DocumentPieces.h"

#include <functional>
#include <string>

namespace
{
constexpr size_t megabyte = 1 << 20;

std::string filledTo(std::string text, size_t size, char filler = 'x')
{
    if (text.size() < size)
        text.append(size - text.size(), filler);
    return text;
}

const std::string param = "<PARAM id=\"vcf_freq\" value=\"12.0\"/>";

// Documents of about a megabyte in which the reader's slow paths take `k` turns: the more, the
// slower. The bench finds the largest k the guard lets through.
using SlowDocument = std::function<std::string(int k)>;

const std::pair<const char*, SlowDocument> slowDocuments[] = {
    {"ampersands before a long text", [](int k)
     { return "<PARAMS>" + param + filledTo(std::string((size_t)k, '&'), megabyte) + "</PARAMS>"; }},
    {"open comments among attributes",
     [](int k) { return filledTo("<PARAMS" + repeated(" <!--x=\"", k), megabyte) + "\"/>"; }},
    {"close tag without '>' under every ancestor",
     [](int k) { return filledTo("<PARAMS>" + param + repeated("<a>", k) + "</", megabyte); }},
    {"references searching a declaration",
     [](int k)
     {
         const std::string declaration =
             "<!DOCTYPE PARAMS [" + repeated("a ", 1000) + "<!ENTITY v \"12.0\">]>";
         return declaration + "<PARAMS>" + repeated("<PARAM id=\"vcf_freq\" value=\"&v;\"/>", k) + "<!--" +
                filledTo("", megabyte - declaration.size() - 40 * (size_t)k) + "--></PARAMS>";
     }},
    {"references in one value",
     [](int k)
     {
         return "<PARAMS note=\"" + repeated("&amp;", k) + "\">" + filledTo(param, megabyte - 5 * (size_t)k) +
                "</PARAMS>";
     }},
    {"distinct attribute names",
     [](int k)
     {
         return "<PARAMS" + numbered(" a", "=\"\"", k) + ">" + param + "<!--" + filledTo("", megabyte) +
                "--></PARAMS>";
     }},
    {"repeated and distinct attributes",
     [](int k)
     {
         return "<PARAMS><PARAM" + repeated(" a=\"\"", (int)(megabyte / 5)) + numbered(" b", "=\"\"", k) +
                "/></PARAMS>";
     }},
};

// The instrument spends all its work on the state: the guard lets the reader have it and, where
// the reader makes a document of it, its written form reads back.
bool accepted(const std::string& text)
{
    const auto document = juce::String::fromUTF8(text.data(), (int)text.size());
    if (!isSafeForXmlReader(document))
        return false;
    const auto read = juce::parseXML(document);
    return read == nullptr || readsBackWhenWritten(*read);
}

// The largest k of a document the guard still lets through.
int largestAccepted(const SlowDocument& document)
{
    int low = 0;
    int high = 1;
    while (accepted(document(high)))
        high *= 2;
    while (high - low > 1)
    {
        const int middle = (low + high) / 2;
        (accepted(document(middle)) ? low : high) = middle;
    }
    return low;
}

void applyState(benchmark::State& state, const std::string& text)
{
    TK88Processor processor;
    const auto block = stateBlockOf(text);
    for (auto _ : state)
        processor.setStateInformation(block.getData(), (int)block.getSize());
    state.counters["bytes"] = (double)text.size();
    state.counters["accepted"] = accepted(text);
}

// A host state's time to apply: a megabyte of the slowest kinds of document the guard accepts.
void worstAcceptedState(benchmark::State& state)
{
    const auto& [name, document] = slowDocuments[state.range(0)];
    const int k = largestAccepted(document);
    state.SetLabel(name);
    state.counters["k"] = k;
    applyState(state, document(k));
}
BENCHMARK(worstAcceptedState)
    ->DenseRange(0, (int)std::size(slowDocuments) - 1)
    ->Unit(benchmark::kMillisecond);

// Real states of a megabyte, for comparison: one long comment, and many children.
void plainState(benchmark::State& state)
{
    if (state.range(0) == 0)
    {
        state.SetLabel("a comment");
        applyState(state, "<PARAMS><!--" + filledTo("", megabyte) + "-->" + param + "</PARAMS>");
    }
    else
    {
        state.SetLabel("many children");
        applyState(state, "<PARAMS>" + repeated(param, (int)(megabyte / param.size())) + "</PARAMS>");
    }
}
BENCHMARK(plainState)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The states the guard refuses for their work, and a plain one of the same length: a refused
// one is decided in about the time of the plain one.
void refusedState(benchmark::State& state)
{
    switch (state.range(0))
    {
    case 0:
        state.SetLabel("160,000 '&'");
        applyState(state, "<PARAMS>" + std::string(160000, '&') + "</PARAMS>");
        break;
    case 1:
        state.SetLabel("80,000 '& '");
        applyState(state, "<PARAMS>" + repeated("& ", 80000) + "</PARAMS>");
        break;
    default:
        state.SetLabel("a comment of 160,000");
        applyState(state, "<PARAMS><!--" + std::string(160000, 'c') + "-->" + param + "</PARAMS>");
        break;
    }
}
BENCHMARK(refusedState)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
} // namespace
