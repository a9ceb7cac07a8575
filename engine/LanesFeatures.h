#pragma once

#include "engine/VoiceLanes.h"

#include <cstdint>

// What each vector kind is built for, and so what a processor needs to run it. The voice
// render and the lanes of a kind are compiled for its target; the C library's vector
// routines it calls are built for theirs (engine/VectorMaths.h). A kind runs only on a
// processor that has every feature of both.
#if defined(__x86_64__) && defined(__GNUC__)
#define TALVIK_X86_LANES 1
#endif
#define TALVIK_AVX2_TARGET "avx2,fma"
#define TALVIK_AVX512_TARGET "avx2,fma,avx512f"
// glibc builds its four-lane routines (_ZGVd) for AVX2 with FMA, its eight-lane ones
// (_ZGVe) for AVX-512F.
#define TALVIK_MVEC_FOUR_TARGET "avx2,fma"
#define TALVIK_MVEC_EIGHT_TARGET "avx512f"

// Processor features, one bit each.
using CpuFeatures = uint32_t;
inline constexpr CpuFeatures cpuAvx2 = 1u << 0;
inline constexpr CpuFeatures cpuFma = 1u << 1;
inline constexpr CpuFeatures cpuAvx512f = 1u << 2;
// A name in a target that the processor check does not look for.
inline constexpr CpuFeatures cpuUnknown = 1u << 31;

// The features a target such as "avx2,fma" names.
constexpr CpuFeatures featuresOf(const char* target)
{
    struct Named
    {
        const char* name;
        CpuFeatures bit;
    };
    constexpr Named known[] = {{"avx2", cpuAvx2}, {"fma", cpuFma}, {"avx512f", cpuAvx512f}};
    CpuFeatures features = 0;
    while (*target != '\0')
    {
        int length = 0;
        while (target[length] != '\0' && target[length] != ',')
            ++length;
        CpuFeatures bit = cpuUnknown;
        for (const Named& k : known)
        {
            int i = 0;
            while (i < length && k.name[i] == target[i])
                ++i;
            if (i == length && k.name[i] == '\0')
                bit = k.bit;
        }
        features |= bit;
        target += length;
        if (*target == ',')
            ++target;
    }
    return features;
}

// Everything the code of a kind and the routines it calls are built for.
constexpr CpuFeatures featuresFor(LanesKind kind)
{
    if (kind == LanesKind::avx512)
        return featuresOf(TALVIK_AVX512_TARGET) | featuresOf(TALVIK_MVEC_EIGHT_TARGET);
    if (kind == LanesKind::avx2)
        return featuresOf(TALVIK_AVX2_TARGET) | featuresOf(TALVIK_MVEC_FOUR_TARGET);
    return 0;
}
static_assert((featuresFor(LanesKind::avx2) & cpuUnknown) == 0 &&
                  (featuresFor(LanesKind::avx512) & cpuUnknown) == 0,
              "every feature a kind is built for is looked for in the processor");

// Whether a processor with these features runs every instruction of the kind.
constexpr bool lanesKindRunsOn(LanesKind kind, CpuFeatures processor)
{
    return (featuresFor(kind) & ~processor) == 0;
}

// The widest kind such a processor runs.
constexpr LanesKind widestLanesKindOn(CpuFeatures processor)
{
    if (lanesKindRunsOn(LanesKind::avx512, processor))
        return LanesKind::avx512;
    return lanesKindRunsOn(LanesKind::avx2, processor) ? LanesKind::avx2 : LanesKind::scalar;
}

// This processor's features; none where the vector kinds are not built.
CpuFeatures processorFeatures();
