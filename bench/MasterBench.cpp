#include "BenchInstrument.h"

namespace
{
// The whole instrument with everything on: six voices, chorus II, satch, delay and reverb.
void wholeInstrument(benchmark::State& state)
{
    const auto everythingOn = [](BenchInstrument& instrument)
    {
        instrument.set("chorus", 2);
        instrument.set("satch", 70);
        instrument.set("del_mix", 50);
        instrument.set("rev_mix", 50);
        instrument.holdSixNotes();
    };
    timeBlocks(state, everythingOn, BenchInstrument::nothing);
}
BENCHMARK(wholeInstrument)->Arg(32)->Arg(64)->Arg(256)->Arg(1024)->Apply(addBestStatistic);
} // namespace
