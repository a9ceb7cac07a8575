#include "engine/LanesFeatures.h"
#include "engine/VoiceRender.h"

#include "support/LanesKinds.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// A kind runs only on a processor with every feature its code and the C library's routines
// it calls are built for: a machine that reports AVX-512F with AVX2 or FMA masked runs the
// AVX2 kind at most.
TEST(LanesKind, RunsOnlyWhereEveryFeatureItIsBuiltForIsPresent)
{
    struct Case
    {
        const char* processor;
        CpuFeatures features;
        bool avx2;
        bool avx512;
        LanesKind widest;
    };
    const Case cases[] = {
        {"no vector features", 0, false, false, LanesKind::scalar},
        {"AVX2 without FMA", cpuAvx2, false, false, LanesKind::scalar},
        {"FMA alone", cpuFma, false, false, LanesKind::scalar},
        {"AVX2 and FMA", cpuAvx2 | cpuFma, true, false, LanesKind::avx2},
        {"AVX-512F alone", cpuAvx512f, false, false, LanesKind::scalar},
        {"AVX-512F and AVX2 without FMA", cpuAvx512f | cpuAvx2, false, false, LanesKind::scalar},
        {"AVX-512F and FMA without AVX2", cpuAvx512f | cpuFma, false, false, LanesKind::scalar},
        {"AVX-512F, AVX2 and FMA", cpuAvx512f | cpuAvx2 | cpuFma, true, true, LanesKind::avx512},
        {"all of them and more", ~CpuFeatures{0}, true, true, LanesKind::avx512},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.processor);
        EXPECT_TRUE(lanesKindRunsOn(LanesKind::scalar, c.features));
        EXPECT_EQ(lanesKindRunsOn(LanesKind::avx2, c.features), c.avx2);
        EXPECT_EQ(lanesKindRunsOn(LanesKind::avx512, c.features), c.avx512);
        EXPECT_EQ(widestLanesKindOn(c.features), c.widest);
    }
}

// A target reads as the features it names; a name the processor check does not look for
// shows as unknown, so that no kind can be built for more than the check asks.
TEST(LanesKind, TargetsReadAsTheFeaturesTheyName)
{
    struct Case
    {
        const char* target;
        CpuFeatures features;
    };
    const Case cases[] = {
        {"", 0},
        {"avx2", cpuAvx2},
        {"avx2,fma", cpuAvx2 | cpuFma},
        {"fma,avx512f,avx2", cpuAvx2 | cpuFma | cpuAvx512f},
        {"avx512", cpuUnknown},
        {"avx2,avx512bw", cpuAvx2 | cpuUnknown},
        {"avx", cpuUnknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(featuresOf(c.target), c.features) << '"' << c.target << '"';
}

// Every kind this processor runs has a build of the voice render of its own, and that is the
// one that renders while the kind is active: whatever the compiler, the tests (and the
// sanitizers) run the renders the instrument ships. The kinds this processor lacks show as
// skipped, once the others have been checked.
TEST(LanesKind, EveryKindThisProcessorRunsRendersWithItsOwnBuild)
{
    RestoreLanesKind restore;
    std::string lacking;
    for (LanesKind kind : allLanesKinds)
    {
        if (!useLanesKind(kind))
        {
            lacking += std::string(" ") + lanesKindName(kind);
            continue;
        }
        EXPECT_EQ(activeLanesKind(), kind);
        EXPECT_EQ(runningVoiceKernel(), kind) << lanesKindName(kind);
    }
    if (!lacking.empty())
        GTEST_SKIP() << "this processor does not run the" << lacking << " routines";
}
} // namespace
