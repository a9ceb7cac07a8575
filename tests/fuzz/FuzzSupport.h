#pragma once

#include "engine/PerformanceParameters.h"
#include "engine/TK88Processor.h"
#include "presets/DocumentAttributes.h"
#include "tests/support/TemporaryHome.h"

#include <juce_events/juce_events.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// Starts the framework's runtime once and points HOME at a fresh temporary folder first:
// constructing a processor unpacks the factory banks into the Documents folder.
inline void startFuzzingRuntime()
{
    static auto* home = new TemporaryHome();
    std::atexit([] { delete home; });

    static auto* runtime = new juce::ScopedJuceInitialiser_GUI();
    (void)runtime;
}

// The processor under test, and the one that reads back what it wrote.
inline TK88Processor* target = nullptr;
inline TK88Processor* mirror = nullptr;

inline void startFuzzing()
{
    startFuzzingRuntime();
    target = new TK88Processor();
    mirror = new TK88Processor();
}

// A broken promise of the state code: reported like a crash.
inline void require(bool condition, const char* what)
{
    if (!condition)
    {
        std::fprintf(stderr, "state invariant broken: %s\n", what);
        std::abort();
    }
}

// Every parameter holds a legal value of its range: finite, inside it, on its step.
inline void requireLegalState(TK88Processor& processor)
{
    for (auto* p : processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*>(p);
        const auto& range = ranged->getNormalisableRange();
        const float value = processor.paramRaw(ranged->paramID);
        require(std::isfinite(value), "parameter value is finite");
        require(value >= range.start && value <= range.end, "parameter value is inside its range");
        require(value == std::round(value), "parameter value is a whole number");
    }
    require(processor.uiScalePercent >= 50 && processor.uiScalePercent <= 200, "scale is 50 to 200");
}

inline void requireSameState(TK88Processor& a, TK88Processor& b)
{
    for (auto* p : a.getParameters())
    {
        const auto& id = dynamic_cast<juce::RangedAudioParameter*>(p)->paramID;
        if (a.paramRaw(id) != b.paramRaw(id))
            std::fprintf(stderr, "%s: saved %g, restored %g\n", id.toRawUTF8(), (double)a.paramRaw(id),
                         (double)b.paramRaw(id));
        require(a.paramRaw(id) == b.paramRaw(id), "restored parameter equals the saved one");
    }
    require(a.uiScalePercent == b.uiScalePercent, "restored scale equals the saved one");
    for (size_t i = 0; i < 12; ++i)
        require(a.latchMasks[i].load() == b.latchMasks[i].load(), "restored masks equal the saved ones");
}
