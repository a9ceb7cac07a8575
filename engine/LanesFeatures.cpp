#include "engine/LanesFeatures.h"

CpuFeatures processorFeatures()
{
    CpuFeatures features = 0;
#ifdef TALVIK_X86_LANES
    // Each also asks whether the system keeps the wider registers across a task switch.
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2"))
        features |= cpuAvx2;
    if (__builtin_cpu_supports("fma"))
        features |= cpuFma;
    if (__builtin_cpu_supports("avx512f"))
        features |= cpuAvx512f;
#endif
    return features;
}
