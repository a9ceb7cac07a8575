// The time of a block through the built VST3 before, while and after a host sends a parameter a
// value that is no finite number, in the process call's queue and through the controller: once the
// value is gone, a block takes as long as before. A chord is held throughout, with the delay and
// the reverb in the mix. The median block of each stretch, on one core:
//   taskset -c 2 build/bench/talvik_vst3_value_bench
#include "host/RawVst3Host.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace
{
constexpr int32_t block = 512;
constexpr int measuredBlocks = 400;
constexpr int settleBlocks = 40;

double plainToNormalised(double plain)
{
    return plain / 127.0;
}

struct Bench
{
    RawVst3Host host{TALVIK_VST3_BUNDLE};

    RawVst3Host::ParamID id(const char* title) { return host.parameterId(title).value_or(0); }

    // The median time of a block over n blocks, in microseconds; the first block takes `changes`.
    double medianMicroseconds(int n, std::vector<RawVst3Host::ParameterChange> changes = {})
    {
        std::vector<double> times;
        for (int i = 0; i < n; ++i)
        {
            const auto start = std::chrono::steady_clock::now();
            host.process(block, changes);
            times.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
            changes.clear();
        }
        std::nth_element(times.begin(), times.begin() + n / 2, times.end());
        return times[(size_t)n / 2];
    }

    // A fresh activation with the chord held and the effects in the mix.
    void start()
    {
        host.stopProcessing();
        host.startProcessing(48000.0, block);
        host.setParamNormalized(id("Delay Mix"), plainToNormalised(40));
        host.setParamNormalized(id("Reverb Mix"), plainToNormalised(40));
        host.process(block, {}, {{0, 62, true}});
        medianMicroseconds(settleBlocks);
    }
};
} // namespace

int main()
{
    std::string home = "/tmp/talvik-vst3-value-bench-home-XXXXXX";
    if (mkdtemp(home.data()) == nullptr)
        return 1;
    setenv("HOME", home.c_str(), 1);

    Bench bench;
    if (!bench.host.loaded())
    {
        std::fprintf(stderr, "the plug-in does not load: %s\n", bench.host.error().c_str());
        return 1;
    }

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const char* titles[] = {"Delay Mix",      "VCA Level", "Master",  "Reverb Mix",
                            "Delay Feedback", "Satch",     "VCF Res", "Chorus"};
    std::printf("%-16s %-11s %11s %11s %11s %8s\n", "NaN into", "path", "before us", "while us", "after us",
                "after/before");
    bool within = true;
    for (const char* title : titles)
        for (const bool queue : {true, false})
        {
            bench.start();
            const auto id = bench.id(title);
            const double earlier = bench.host.getParamNormalized(id);
            const double before = bench.medianMicroseconds(measuredBlocks);
            if (!queue)
                bench.host.setParamNormalized(id, nan);
            const double during = bench.medianMicroseconds(
                measuredBlocks, queue ? std::vector<RawVst3Host::ParameterChange>{{id, nan}}
                                      : std::vector<RawVst3Host::ParameterChange>{});
            if (!queue)
                bench.host.setParamNormalized(id, earlier);
            bench.medianMicroseconds(settleBlocks,
                                     queue ? std::vector<RawVst3Host::ParameterChange>{{id, earlier}}
                                           : std::vector<RawVst3Host::ParameterChange>{});
            const double after = bench.medianMicroseconds(measuredBlocks);
            within = within && after <= 1.2 * before;
            std::printf("%-16s %-11s %11.1f %11.1f %11.1f %8.2f\n", title, queue ? "queue" : "controller",
                        before, during, after, after / before);
            std::fflush(stdout);
        }
    std::printf("%s\n", within ? "every block after within 1.2 times before"
                               : "SOME BLOCK AFTER OVER 1.2 TIMES BEFORE");
    std::filesystem::remove_all(home);
    return 0;
}
